#pragma once

#include <QObject>
#include <QVariant>

#include "ButtonsPort.h"
#include "StubCall.h"

// The key page's object over the stand-in backend: every read and send goes to the function of
// StubView.qml named after the window's slot it used to be, so the tests set the profile's
// answers and read what the page sent there.
class StubButtonsPort final : public ButtonsPort {
public:
    explicit StubButtonsPort(QObject* stub) : stub_(stub) {}

    QVariantList storedButton(int button) override { return call("getKeydefine", button).toList(); }
    QVariantList factoryList() override { return call("loadDefaultProfile", 0).toList(); }
    void sendMatrix(const QVariantList& values) override { call("ui_12H_SetKeyMatrix", values); }
    void storeMatrix(const QVariantList& values) override { call("storeKeyMatrix", values); }

private:
    // Each of these functions takes one argument: a number or a list.
    QVariant call(const char* function, const QVariant& argument) {
        return stubCall(stub_, function, {argument});
    }

    QObject* stub_;
};
