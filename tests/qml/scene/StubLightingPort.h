#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariant>

#include "LightingPort.h"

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
    void storeLighting(const QVariantList& stored) override { call("storeLighting", {stored}); }

private:
    QVariant call(const char* function, const QVariantList& args = {}) {
        QVariant result;
        QGenericArgument a[4];
        for (int i = 0; i < args.size() && i < 4; ++i)
            a[i] = Q_ARG(QVariant, args[i]);
        QMetaObject::invokeMethod(stub_, function, Q_RETURN_ARG(QVariant, result), a[0], a[1], a[2],
                                  a[3]);
        // A JavaScript array comes back wrapped.
        if (result.metaType() == QMetaType::fromType<QJSValue>())
            return result.value<QJSValue>().toVariant();
        return result;
    }

    QObject* stub_;
};
