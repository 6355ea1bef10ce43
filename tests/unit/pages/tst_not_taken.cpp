// A change the mouse does not take is never silent: under each fault that loses a write, each
// action that writes names the setting that did not arrive, and the profile keeps the value so
// ALL SAVE can send it again.
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "ButtonsPage.h"
#include "FakeDialogs.h"
#include "FaultList.h"
#include "IniValues.h"
#include "LightingPage.h"
#include "LinkFixture.h"
#include "MacroLibrary.h"
#include "MacrosPage.h"
#include "ProfileKeys.h"
#include "ProfileStore.h"
#include "RecordingPointer.h"
#include "SensorPage.h"
#include "myQQuickView.h"

namespace {

// One window's objects over one simulated mouse.
struct Window {
    QTemporaryDir modules;
    bool folders = QDir(modules.path()).mkpath(QStringLiteral("setting")) &&
                   QDir(modules.path()).mkpath(QStringLiteral("macro"));
    Link link;
    FakeDialogs dialogs;
    QStringList pointerCalls;
    myQQuickView view{dialogs, link.hid.get(), modules.path()};
    SensorPage& sensor = *qobject_cast<SensorPage*>(view.sensor());
    LightingPage& lighting = *qobject_cast<LightingPage*>(view.lighting());
    ButtonsPage& buttons = *qobject_cast<ButtonsPage*>(view.buttons());

    Window() {
        view.setPointerSettings(std::make_unique<RecordingPointer>(&pointerCalls));
        link.hid->watchCurrentDevice();
        sensor.refresh();
    }
    ~Window() { link.hid->stopWatch(); }

    void replug() {
        link.dev->setFaults({});
        link.hid->readDeviceTable();
        QVERIFY(link.hid->chkDeviceIsEnCode());
    }
};

QVariantList stagesFrom(const SensorPage& sensor) {
    // Two stages on, taken from the far end of what this sensor offers, the rest off.
    const QVariantList choices = sensor.property("dpiChoices").toList();
    QVariantList dpi;
    dpi << choices.value(choices.size() - 1) << choices.value(choices.size() - 2);
    while (dpi.size() < 8)
        dpi << 0;
    return dpi;
}

QVariantList colors() {
    QVariantList rgb;
    for (int i = 0; i < 8; ++i)
        rgb << QVariant(QVariantList{10 * i, 200 - 10 * i, 77});
    return rgb;
}

QVariantList paletteIds() {
    QVariantList ids;
    for (int i = 0; i < 8; ++i)
        ids << 7 - i;
    return ids;
}

// Button b gives the key A + b.
QVariantList keys() {
    QVariantList src64;
    for (int b = 0; b < 16; ++b)
        src64 << 0x00 << 0x00 << 0x04 + b << 0x00;
    return src64;
}
void assignKeys(ButtonsPage& buttons) {
    for (int b = 0; b < 16; ++b)
        buttons.assign(b, {{QStringLiteral("kind"), QStringLiteral("key")},
                           {QStringLiteral("key"), buttons.keyWord(0x04 + b)}});
}

struct Action {
    const char* name;
    const char* setting;  // what the window names; null: the operation itself says it failed
    std::function<bool(Window&)> run;   // false when the operation said it failed
    std::function<bool(Window&)> kept;  // the profile holds the value afterwards
};

const std::vector<Action>& actions() {
    static const std::vector<Action> all = {
        {"sensor apply", "reportRate",
         [](Window& w) {
             w.sensor.apply(1000, 3, 4, 6, 0);
             return true;
         },
         [](Window& w) {
             w.sensor.refresh();
             return w.sensor.property("rateHz").toInt() == 1000;
         }},
        {"dpi stages at once", "dpiStages",
         [](Window& w) {
             w.sensor.sendStages(stagesFrom(w.sensor));
             return true;
         },
         [](Window& w) {
             const QVariantList want = stagesFrom(w.sensor);
             w.sensor.refresh();
             return w.sensor.property("dpi").toList() == want;
         }},
        {"indicator colours at once", "indicatorColors",
         [](Window& w) {
             w.sensor.sendIndicatorColors(colors(), paletteIds());
             return true;
         },
         [](Window& w) {
             w.sensor.refresh();
             // The simulated indicator takes palette ids, and keeps only those.
             return w.sensor.property("stageColorIds").toList() == paletteIds();
         }},
        {"lighting apply", "lighting",
         [](Window& w) {
             w.lighting.apply(QStringLiteral("breathing"), 2, 5);
             return true;
         },
         [](Window& w) {
             return w.lighting.refresh() &&
                    w.lighting.property("effect").toString() == QLatin1String("breathing");
         }},
        {"key apply", "buttons",
         [](Window& w) {
             assignKeys(w.buttons);
             w.buttons.apply();
             return true;
         },
         [](Window& w) {
             w.view.profiles().sync();
             return iniListItems(w.view.profiles().value(ProfileKeys::mouseButton(3))) ==
                    keys().mid(12, 4);
         }},
        {"macro download", "macro",
         [](Window& w) {
             qobject_cast<MacrosPage*>(w.view.macroPage())
                 ->download(1, QStringLiteral("Macro. 001"));
             return true;
         },
         [](Window& w) {
             return w.view.macros().getMacroIniNames().contains(QStringLiteral("Macro. 001.bin"));
         }},
        {"all save", nullptr,
         [](Window& w) {
             assignKeys(w.buttons);
             w.buttons.store();
             return w.view.applyProfile({});
         },
         [](Window& w) {
             w.view.profiles().sync();
             return iniListItems(w.view.profiles().value(ProfileKeys::mouseButton(3))) ==
                    keys().mid(12, 4);
         }},
    };
    return all;
}

// The faults of the simulated mouse under which a write does not arrive. (`late` loses one
// only past the kernel's five seconds, through the same failed transfer as `failreport`.)
const QStringList kLosingFaults = {"gone", "failopen", "unplug=1", "failreport=1"};

}  // namespace

class TestNotTaken : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void notTaken_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("action");
        for (const QString& fault : kLosingFaults)
            for (int a = 0; a < int(actions().size()); ++a)
                QTest::addRow("%s under %s", actions()[size_t(a)].name, qPrintable(fault))
                    << fault << a;
    }
    void notTaken() {
        QFETCH(QString, fault);
        QFETCH(int, action);
        const Action& act = actions()[size_t(action)];
        Window w;
        QCOMPARE(w.view.macros().createMacroIni().toString(), QStringLiteral("Macro. 001"));
        QSignalSpy told(&w.view, &myQQuickView::settingNotTaken);
        VirtualDevice::Faults f;
        QVERIFY(FaultList::parse(fault, &f, nullptr));
        w.link.dev->setFaults(f);

        const bool ok = act.run(w);
        QVERIFY(w.link.hid->waitIdle(8000));
        if (act.setting) {
            QTRY_VERIFY_WITH_TIMEOUT(told.count() > 0, 5000);
            QCOMPARE(told.first().first().toString(), QString::fromLatin1(act.setting));
        } else {
            // The profile as a whole: the operation answers false, which the scene says.
            QVERIFY(!ok);
        }

        w.replug();
        QVERIFY2(act.kept(w), "the profile lost the value the mouse did not take");
    }

    // Without a fault nothing is said.
    void takenIsQuiet() {
        Window w;
        QCOMPARE(w.view.macros().createMacroIni().toString(), QStringLiteral("Macro. 001"));
        QSignalSpy told(&w.view, &myQQuickView::settingNotTaken);
        for (const Action& act : actions())
            QVERIFY2(act.run(w), act.name);
        QVERIFY(w.link.hid->waitIdle(8000));
        QCoreApplication::processEvents();
        QCOMPARE(told.count(), 0);
    }
};

QTEST_MAIN(TestNotTaken)
#include "tst_not_taken.moc"
