#pragma once

#include <QString>
#include <functional>

#include "LinkOwner.h"

// A LinkOwner that reads the device names and secrecy codes from an application
// configuration file and hands the missing-device message to a callback. Used where no
// window owns the link (x7ctl, tests).
class IniLinkOwner final : public LinkOwner {
public:
    explicit IniLinkOwner(QString configPath,
                          std::function<void(const QString&)> onMissing = nullptr);
    QStringList productNames() const override;
    QString secrecyCodeText(int row) const override;
    void reportDeviceMissing(const QString& message) override;
    QString lastMissingMessage() const { return lastMissing_; }

private:
    QString path_;
    std::function<void(const QString&)> onMissing_;
    QString lastMissing_;
};
