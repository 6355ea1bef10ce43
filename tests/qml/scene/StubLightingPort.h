#pragma once

#include <QObject>
#include <QVariant>

#include "LightingPort.h"
#include "StubCall.h"

// The lighting page's object over the stand-in backend: every read and send goes to the
// function of StubView.qml named after the window's slot it used to be, so the tests set the
// profile's answers and read what the page sent there.
class StubLightingPort final : public LightingPort {
public:
    explicit StubLightingPort(QObject* stub) : stub_(stub) {}

    QVariantList storedLighting() override { return call("ui_8DH_GetRGBLedEffect").toList(); }
    void sendLighting(int effect, int option1, int option2, const QVariantList& stored) override {
        call("ui_0DH_SetRGBLedEffect", {effect, option1, option2, stored});
    }
    void storeLighting(const QVariantList& stored) override {
        call("storeLighting", {QVariant(stored)});
    }

private:
    QVariant call(const char* function, const QVariantList& args = {}) {
        return stubCall(stub_, function, args);
    }

    QObject* stub_;
};
