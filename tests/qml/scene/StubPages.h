#pragma once

#include <QObject>
#include <QVariant>
#include <memory>

#include "AppSettingsPage.h"
#include "ButtonsPage.h"
#include "LightingPage.h"
#include "MacrosPage.h"
#include "PressGunPage.h"
#include "SensorPage.h"
#include "StubAppSettingsPort.h"
#include "StubButtonsPort.h"
#include "StubLightingPort.h"
#include "StubMacrosPort.h"
#include "StubPressGunPort.h"
#include "StubSensorPort.h"

// The program's own page objects over the stand-in backend, set as the stand-in's properties
// the way the window publishes them on ui_View. The ports outlive the objects, which the
// stand-in owns.
class StubPages {
public:
    explicit StubPages(QObject* view)
        : sensor_(view),
          lighting_(view),
          buttons_(view),
          appSettings_(view),
          pressGun_(view),
          macros_(view) {
        publish(view, "sensor", new SensorPage(sensor_, view));
        publish(view, "lighting", new LightingPage(lighting_, view));
        publish(view, "buttons", new ButtonsPage(buttons_, view));
        publish(view, "appSettings", new AppSettingsPage(appSettings_, view));
        publish(view, "pressGun", new PressGunPage(pressGun_, view));
        publish(view, "macroPage", new MacrosPage(macros_, view));
    }
    StubPages(const StubPages&) = delete;
    StubPages& operator=(const StubPages&) = delete;

private:
    static void publish(QObject* view, const char* name, QObject* page) {
        view->setProperty(name, QVariant::fromValue(page));
    }

    StubSensorPort sensor_;
    StubLightingPort lighting_;
    StubButtonsPort buttons_;
    StubAppSettingsPort appSettings_;
    StubPressGunPort pressGun_;
    StubMacrosPort macros_;
};
