#pragma once

#include <functional>

#include "ApConfig.h"
#include "LinkOwner.h"

// The link's owner for the window: device names and secrecy codes come from the live
// application configuration; a missing device goes to the window's callback (a warning box,
// then the end of the program).
class ApConfigLinkOwner final : public LinkOwner {
public:
    ApConfigLinkOwner(const ApConfig& config, std::function<void(const QString&)> onMissing)
        : config_(config), onMissing_(std::move(onMissing)) {}

    QStringList productNames() const override { return config_.productNames(); }
    QString secrecyCodeText(int row) const override { return config_.secrecyCodeText(row); }
    void reportDeviceMissing(const QString& message) override {
        if (onMissing_)
            onMissing_(message);
    }

private:
    const ApConfig& config_;
    std::function<void(const QString&)> onMissing_;
};
