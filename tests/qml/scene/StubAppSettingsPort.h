#pragma once

#include <QObject>
#include <QVariant>

#include "AppSettingsPort.h"
#include "StubCall.h"

// The options panel's object over the stand-in backend: the configuration's list is the
// stand-in's `apConfig`, and what the panel keeps arrives at its saveApConfig().
class StubAppSettingsPort final : public AppSettingsPort {
public:
    explicit StubAppSettingsPort(QObject* stub) : stub_(stub) {}

    QVariantList storedSettings() override { return stubCall(stub_, "loadApConfig").toList(); }
    void storeSettings(const QVariantList& list) override {
        stubCall(stub_, "saveApConfig", {QVariant(list)});
    }
    bool restoreFactorySettings() override {
        stubCall(stub_, "resetApconfig");
        return true;
    }

private:
    QObject* stub_;
};
