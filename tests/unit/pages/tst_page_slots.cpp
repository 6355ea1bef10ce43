// The device slots of ui_View and the page objects called the way the scene calls them,
// from QML with JavaScript numbers and arrays, against the simulated mouse: every slot the scene
// calls exists, and each group reaches the device, the profile, the dialogs and the desktop's
// pointer settings.
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "ButtonsPage.h"
#include "ButtonsPort.h"
#include "FakeDialogs.h"
#include "IniValues.h"
#include "LinkFixture.h"
#include "PointerSettings.h"
#include "ProfileKeys.h"
#include "ProfileStore.h"
#include "RecordingPointer.h"
#include "SensorPage.h"
#include "SensorPort.h"
#include "myQQuickView.h"

namespace {
// A sensor page port with a factory list of the test's choosing and nothing else.
struct FactoryOnly final : SensorPort {
    QVariantList factory;
    int type = 0;
    std::optional<int> sensorType() override { return type; }
    std::optional<bool> indicatorUsesPalette() override { return false; }
    std::optional<int> reportedStageCount() override { return 8; }
    QVariantList storedDpi() override { return {}; }
    int storedStage() override { return 0; }
    int storedRateCode() override { return 0; }
    int storedCursorSpeed() override { return 0; }
    int storedScrollLines() override { return 0; }
    int storedDoubleClickSpeed() override { return 0; }
    QVariantList storedStageColors(int) override { return {}; }
    QVariantList factoryList() override { return factory; }
    void sendDpiSet(const QVariantList&) override {}
    void sendStageColors(int, const QVariantList&) override {}
    void sendRateCode(int) override {}
    void sendCursorSpeed(int) override {}
    void sendScrollLines(int) override {}
    void sendDoubleClickSpeed(int) override {}
    void sendCurrentStage(int) override {}
    void storePage(int, int, int, int, int) override {}
};

// A key page port with a factory list and stored buttons of the test's choosing.
struct StoredButtons final : ButtonsPort {
    QVariantList factory;
    QMap<int, QVariantList> stored;
    QVariantList storedButton(int button) override { return stored.value(button); }
    QVariantList factoryList() override { return factory; }
    void sendMatrix(const QVariantList&) override {}
    void storeMatrix(const QVariantList&) override {}
};

QVariantList strings(const QVariantList& values) {
    QVariantList out;
    for (const QVariant& v : values)
        out << v.toString();
    return out;
}

// The shipped factory profile in a fresh data folder.
bool copyShippedFactory(const QString& modules) {
    return QDir(modules).mkpath(QStringLiteral("setting")) &&
           QFile::copy(QStringLiteral(X7_SHIPPED_FACTORY_PROFILE),
                       modules + QStringLiteral("/setting/pD.bin"));
}

struct Page {
    QTemporaryDir modules;
    Link link;
    FakeDialogs dialogs;
    QStringList pointerCalls;
    bool shippedFactory = false;
    myQQuickView view{dialogs, link.hid.get(), modules.path()};

    explicit Page(bool withShippedFactory = false)
        : shippedFactory(withShippedFactory && copyShippedFactory(modules.path())) {
        view.setPointerSettings(std::make_unique<RecordingPointer>(&pointerCalls));
        view.rootContext()->setContextProperty(QStringLiteral("ui_View"), &view);
    }
    // Runs JavaScript in the scene's context, as the pages do; answers its last value.
    QVariant run(const QString& script) {
        QQmlComponent c(view.engine());
        c.setData(("import QtQuick\nItem { function run() { return " + script + "; } }").toUtf8(),
                  QUrl());
        std::unique_ptr<QObject> item(c.create(view.rootContext()));
        if (!item) {
            qWarning() << c.errors();
            return {};
        }
        QVariant result;
        QMetaObject::invokeMethod(item.get(), "run", Q_RETURN_ARG(QVariant, result));
        return result;
    }
};
}  // namespace

class TestPageSlots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // Backend.qml is the scene's only caller of ui_View (`v.name(...)` after `const v =
    // view()`): each name it calls is a slot or a property of the view, so no slot the scene
    // still needs can go unnoticed.
    void everySlotTheSceneCallsExists() {
        QFile backend(QStringLiteral(X7_SCENE_BACKEND));
        QVERIFY(backend.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(backend.readAll());
        QSet<QString> called;
        const QRegularExpression call(QStringLiteral("\\bv\\.([A-Za-z_0-9]+)\\b"));
        for (auto it = call.globalMatch(source); it.hasNext();)
            called.insert(it.next().captured(1));
        QVERIFY2(called.size() > 10, "the scene's calls were not found");
        QSet<QString> offered;
        const QMetaObject* mo = &myQQuickView::staticMetaObject;
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
            if (mo->method(i).methodType() == QMetaMethod::Slot)
                offered.insert(QString::fromLatin1(mo->method(i).name()));
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
            offered.insert(QString::fromLatin1(mo->property(i).name()));
        offered.insert(QStringLiteral("setEnabled"));  // QWidget's own slot
        for (const QString& name : called)
            QVERIFY2(offered.contains(name), qPrintable(name));
    }

    // The sensor page's object: the profile and the mouse in units, and what each call puts on
    // the wire, in the profile and on the desktop.
    void sensorObjectAtTheWire() {
        Page p;
        p.link.dev->setSensorType(3);
        p.link.dev->setSupportedStages(4);
        p.link.dev->setLogoLedKind(1);  // an RGB indicator
        ProfileStore& profile = p.view.profiles();
        profile.setValue(ProfileKeys::kDpiValues.path(),
                         QVariantList{800, 1500, 3200, 10000, 0, 0, 0, 0});
        profile.setValue(ProfileKeys::kDpiStage.path(), 3);
        profile.setValue(ProfileKeys::kReportRate.path(), 4);
        profile.setValue(ProfileKeys::kCursorSpeed.path(), 7);
        p.run("ui_View.sensor.refresh()");
        QCOMPARE(p.run("ui_View.sensor.sensorType").toInt(), 3);
        QCOMPARE(p.run("ui_View.sensor.stageCount").toInt(), 4);
        QVERIFY(!p.run("ui_View.sensor.indicatorUsesPalette").toBool());
        // 1500 is no value of this sensor: the stage shows (and will send) the nearest, 1600.
        QCOMPARE(p.run("ui_View.sensor.dpi").toList(),
                 QVariantList({800, 1600, 3200, 10000, 0, 0, 0, 0}));
        QCOMPARE(p.run("ui_View.sensor.currentStage").toInt(), 2);
        QCOMPARE(p.run("ui_View.sensor.rateHz").toInt(), 250);
        QCOMPARE(p.run("ui_View.sensor.cursorSpeed").toInt(), 7);
        QCOMPARE(p.run("ui_View.sensor.dpiChoices.length").toInt(), 18);
        QCOMPARE(p.run("ui_View.sensor.dpiChoices[17]").toInt(), 10000);
        QVERIFY(p.run("ui_View.sensor.stageColors === null || "
                      "ui_View.sensor.stageColors === undefined")
                    .toBool());
        // Stage 2 turned off was current: the one below takes its place.
        QCOMPARE(p.run("ui_View.sensor.stageAfter(1, [800, 0, 3200, 10000, 0, 0, 0, 0])").toInt(),
                 0);
        QCOMPARE(
            p.run("ui_View.sensor.stageAfter(4, [800, 0, 3200, 10000, 5000, 0, 0, 0])").toInt(), 3);

        p.run("ui_View.sensor.sendStages([800, 0, 3200, 10000, 0, 0, 0, 0])");
        p.run(
            "ui_View.sensor.sendIndicatorColors([[255, 0, 0], [0, 255, 0], [0, 0, 255], "
            "[1, 2, 3], [4, 5, 6], [7, 8, 9], [10, 11, 12], [13, 14, 15]], [0, 1, 2, 3, 4, 5, "
            "6, 7])");
        p.run("ui_View.sensor.apply(125, 10, 3, 1, 3)");
        QVERIFY(p.link.idle());
        QCOMPARE(p.link.dev->reg("dpi_codes"), hex("07 80 1F 71 80 80 80 80"));
        QCOMPARE(p.link.dev->reg("dpi_count"), Bytes{4});
        QCOMPARE(p.link.dev->reg("color/1").at(1), uint8_t(255));  // B, R, G
        QCOMPARE(p.link.dev->reg("rate"), Bytes{8});
        QCOMPARE(p.link.dev->reg("stage"), Bytes{4});
        QCOMPARE(p.pointerCalls, QStringList({"speed 20", "lines 4", "double-click 830"}));
        QCOMPARE(iniListItems(profile.value(ProfileKeys::kDpiValues.path())).value(1).toInt(), 0);
        QCOMPARE(profile.value(ProfileKeys::kReportRate.path()).toInt(), 8);
        QCOMPARE(profile.value(ProfileKeys::kDpiStage.path()).toInt(), 4);
        QCOMPARE(p.run("ui_View.sensor.rateHz").toInt(), 125);

        // ALL SAVE's part: the profile only.
        const size_t sent = p.link.commands().size();
        p.run("ui_View.sensor.store(1000, 2, 4, 6, 0)");
        QCOMPARE(p.link.commands().size(), sent);
        QCOMPARE(profile.value(ProfileKeys::kReportRate.path()).toInt(), 1);
        QCOMPARE(profile.value(ProfileKeys::kDpiStage.path()).toInt(), 1);
        QCOMPARE(profile.value(ProfileKeys::kScrollLines.path()).toInt(), 4);
        QCOMPARE(p.pointerCalls.size(), 3);
    }

    // An indicator that takes palette ids gets the ids, not the colours.
    void sensorObjectSendsPaletteIds() {
        Page p;
        p.link.dev->setLogoLedKind(0);  // a fixed palette
        p.run("ui_View.sensor.refresh()");
        QVERIFY(p.run("ui_View.sensor.indicatorUsesPalette").toBool());
        p.run("ui_View.sensor.sendIndicatorColors([], [7, 6, 5, 4, 3, 2, 1, 0])");
        QVERIFY(p.link.idle());
        QCOMPARE(p.link.dev->reg("color/1"), Bytes{});
        QCOMPARE(iniListItems(p.view.profiles().value(ProfileKeys::mouseColor(2))).size(), 8);
        QVERIFY(!p.link.dev->reg("color/2").empty());
    }

    // The lighting page's object: the profile read as an effect name and slider positions,
    // Apply's option byte on the wire and its list in the profile, ALL SAVE's part in the
    // profile only.
    void lightingObjectAtTheWire() {
        Page p;
        ProfileStore& profile = p.view.profiles();
        profile.setValue(ProfileKeys::kLedEffect.path(), QVariantList{"3", "2", "6"});
        QVERIFY(p.run("ui_View.lighting.refresh()").toBool());
        QCOMPARE(p.run("ui_View.lighting.effect").toString(), QStringLiteral("neon"));
        QCOMPARE(p.run("ui_View.lighting.brightness").toInt(), 2);
        QCOMPARE(p.run("ui_View.lighting.speed").toInt(), 6);
        QCOMPARE(p.run("ui_View.lighting.effects.map(e => e.name).join()").toString(),
                 QStringLiteral("power-on,static,breathing,neon"));

        // Each effect's option byte from the positions it reads; positions past the slider are
        // its ends; an effect the mouse has no name for sends nothing.
        const struct {
            const char* call;
            Bytes wire;
            QVariantList stored;
        } applies[] = {
            {"apply('static', 3, 0)", {1, 5, 2}, {1, 3, 0}},     // 1 + 27/7 rounded
            {"apply('breathing', 7, 6)", {2, 2, 2}, {2, 7, 6}},  // 1 + 4/7 rounded
            {"apply('NEON', 0, 12)", {3, 30, 2}, {3, 0, 7}},     // names in any case
            {"apply('power-on', -1, 4)", {0, 0, 2}, {0, 0, 4}},  // the position as it is
            {"apply('rainbow', 5, 5)", {0, 0, 2}, {0, 0, 4}},    // nothing sent or kept
        };
        for (const auto& a : applies) {
            p.run(QStringLiteral("ui_View.lighting.") + QLatin1String(a.call));
            QVERIFY(p.link.idle());
            QCOMPARE(p.link.dev->reg("rgb"), a.wire);
            QCOMPARE(strings(iniListItems(profile.value(ProfileKeys::kLedEffect.path()))),
                     strings(a.stored));
        }
        QCOMPARE(p.run("ui_View.lighting.effect").toString(), QStringLiteral("power-on"));

        // ALL SAVE's part: the profile only.
        const size_t sent = p.link.commands().size();
        p.run("ui_View.lighting.store('breathing', 1, 5)");
        QCOMPARE(p.link.commands().size(), sent);
        QCOMPARE(strings(iniListItems(profile.value(ProfileKeys::kLedEffect.path()))),
                 strings({2, 1, 5}));
        QCOMPARE(p.run("ui_View.lighting.effect").toString(), QStringLiteral("breathing"));
    }

    // A profile read the way a profile switch reads it: what the page then shows is what the
    // mouse gets; a list that holds no lighting leaves the page as it is.
    void lightingObjectReadsTheProfile_data() {
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QVariantList>("shown");  // effect number, brightness, speed
        QTest::newRow("as stored") << QVariantList{"1", "4", "0"} << true << QVariantList{1, 4, 0};
        QTest::newRow("positions past the slider")
            << QVariantList{"2", "12", "-1"} << true << QVariantList{2, 7, 0};
        QTest::newRow("no such effect")
            << QVariantList{"9", "2", "2"} << false << QVariantList{3, 1, 1};
        QTest::newRow("short") << QVariantList{"1", "2"} << false << QVariantList{3, 1, 1};
        QTest::newRow("none") << QVariantList{} << false << QVariantList{3, 1, 1};
    }
    void lightingObjectReadsTheProfile() {
        QFETCH(QVariantList, stored);
        QFETCH(bool, read);
        QFETCH(QVariantList, shown);
        Page p;
        p.run("ui_View.lighting.store('neon', 1, 1)");
        ProfileStore& profile = p.view.profiles();
        profile.setValue(ProfileKeys::kLedEffect.path(), stored);
        QCOMPARE(p.run("ui_View.lighting.refresh()").toBool(), read);
        const QVariantList effects = p.run("ui_View.lighting.effects.map(e => e.name)").toList();
        QCOMPARE(effects.indexOf(p.run("ui_View.lighting.effect")), shown[0].toInt());
        QCOMPARE(p.run("ui_View.lighting.brightness").toInt(), shown[1].toInt());
        QCOMPARE(p.run("ui_View.lighting.speed").toInt(), shown[2].toInt());
    }

    // The key page's object: the profile read as assignments by name, and each assignment's
    // four bytes in the key matrix the mouse holds and in the profile; ALL SAVE's part in the
    // profile only.
    void buttonsObjectAtTheWire() {
        Page p;
        ProfileStore& profile = p.view.profiles();
        profile.setValue(ProfileKeys::mouseButton(3), QVariantList{"3", "0", "226", "0"});
        // A fire speed the page never writes: kept as it is, shown at the nearest position.
        profile.setValue(ProfileKeys::mouseButton(5), QVariantList{"10", "241", "5", "32"});
        p.run("ui_View.buttons.refresh()");
        const QVariantMap mute = p.run("ui_View.buttons.assignment(3)").toMap();
        QCOMPARE(mute.value("kind").toString(), QStringLiteral("media"));
        QCOMPARE(mute.value("media").toString(), QStringLiteral("Mute"));
        const QVariantMap fire = p.run("ui_View.buttons.assignment(5)").toMap();
        QCOMPARE(fire.value("kind").toString(), QStringLiteral("fire"));
        QCOMPARE(fire.value("fireButton").toString(), QStringLiteral("right"));
        QCOMPARE(fire.value("fireSpeed").toInt(), 7);
        QCOMPARE(fire.value("fireShots").toInt(), 32);
        QCOMPARE(p.run("ui_View.buttons.codeText(5)").toString(), QStringLiteral("0A F1 05 20"));
        // Buttons the profile lacks take their defaults.
        QCOMPARE(p.run("ui_View.buttons.text(0)").toString(), QStringLiteral("mouse left"));
        QCOMPARE(p.run("ui_View.buttons.text(6)").toString(), QStringLiteral("light"));

        const struct {
            const char* assignment;
            bool taken;
            const char* stored;  // button 7's entry in the profile
            const char* kind;    // as the page then shows it
            // In the matrix the mouse holds, where it differs: a gun switch there is the first
            // step of its loop.
            const char* wire = nullptr;
        } assigns[] = {
            {"{ kind: 'key', key: 'F5' }", true, "00 00 3E 00", "key"},
            {"{ kind: 'combo', modifier: 'L Shift', key: 'A', key2: 'B' }", true, "00 02 04 05",
             "combo"},
            {"{ kind: 'combo', modifier: 'R Win' }", true, "00 80 00 00", "combo"},
            {"{ kind: 'mouse', mouse: '+' }", true, "07 00 01 00", "mouse"},
            {"{ kind: 'mouse', mouse: 'triple-click' }", true, "0A F0 21 03", "mouse"},
            {"{ kind: 'media', media: 'WWW Home' }", true, "03 00 23 02", "media"},
            {"{ kind: 'macro', macroSlot: 12, macroMode: 'held' }", true, "09 02 0C 00", "macro"},
            {"{ kind: 'fire', fireButton: 'right', fireSpeed: 0, fireShots: 300 }", true,
             "0A F1 FF FF", "fire"},
            // A key without a name by its usage; the speed past the slider is its end.
            {"{ kind: 'fire', fireKey: '0x32', fireSpeed: 9 }", true, "0A 32 0A 0A", "fire"},
            {"{ kind: 'gun', gun: 'three' }", true, "08 00 01 06", "gun", "08 00 01 00"},
            {"{ kind: 'gun', gun: 'light' }", true, "0B 00 00 00", "gun"},
            {"{ kind: 'off' }", true, "00 00 00 00", "off"},
            // Refused: nothing changes.
            {"{ kind: 'key', key: 'MS-L' }", false, "00 00 00 00", "off"},
            {"{ kind: 'key', key: 'a' }", false, "00 00 00 00", "off"},
            {"{ kind: 'combo', modifier: 'Ctrl', key: 'A' }", false, "00 00 00 00", "off"},
            {"{ kind: 'media', media: 'Volume' }", false, "00 00 00 00", "off"},
            {"{ kind: 'macro', macroSlot: 13 }", false, "00 00 00 00", "off"},
            {"{ kind: 'mouse', mouse: 'LEFT' }", false, "00 00 00 00", "off"},
            {"{ kind: 'fire', fireKey: '' }", false, "00 00 00 00", "off"},
            {"{ kind: 'raw' }", false, "00 00 00 00", "off"},
        };
        for (const auto& a : assigns) {
            const QString what = QString::fromLatin1(a.assignment);
            QCOMPARE(p.run(QStringLiteral("ui_View.buttons.assign(7, %1)").arg(what)).toBool(),
                     a.taken);
            p.run("ui_View.buttons.apply()");
            QVERIFY(p.link.idle());
            const Bytes matrix = p.link.dev->reg("matrix/1");
            QCOMPARE(matrix.size(), size_t(64));
            QVERIFY2(
                Bytes(matrix.begin() + 28, matrix.begin() + 32) == hex(a.wire ? a.wire : a.stored),
                qPrintable(what));
            QCOMPARE(Bytes(matrix.begin() + 12, matrix.begin() + 16), hex("03 00 E2 00"));
            QVariantList stored;
            for (const QString& b : QString::fromLatin1(a.stored).split(u' '))
                stored << QString::number(b.toInt(nullptr, 16));
            QCOMPARE(strings(iniListItems(profile.value(ProfileKeys::mouseButton(7)))), stored);
            QCOMPARE(p.run("ui_View.buttons.assignment(7).kind").toString(),
                     QString::fromLatin1(a.kind));
        }

        // ALL SAVE's part: the profile only.
        const size_t sent = p.link.commands().size();
        p.run("ui_View.buttons.assign(7, { kind: 'gun', gun: 'two' })");
        p.run("ui_View.buttons.store()");
        QCOMPARE(p.link.commands().size(), sent);
        QCOMPARE(strings(iniListItems(profile.value(ProfileKeys::mouseButton(7)))),
                 strings({8, 0, 1, 5}));
    }

    // The factory list counts only whole, as the profile layer lists it (strings); a button's
    // own values read byte by byte. Default and ALL RESET give what was read.
    void buttonsObjectReadsTheFactoryList_data() {
        QTest::addColumn<QVariantList>("factory");
        QTest::addColumn<QVariantList>("button2");  // the profile's values of button 2
        QTest::addColumn<QString>("default12");
        QTest::addColumn<QString>("shown2");
        // The built-in defaults but button 2 (mute) and button 12 (space).
        QVariantList whole;
        for (const buttons::KeyCode& c : buttons::builtInDefaults())
            whole << QString::number(c.type) << QString::number(c.p1) << QString::number(c.p2)
                  << QString::number(c.p3);
        whole[8] = QStringLiteral("3");
        whole[10] = QStringLiteral("226");
        whole[48 + 2] = QStringLiteral("44");
        QTest::newRow("whole") << whole << QVariantList{} << "key Space"
                               << "media Mute";
        QVariantList outOfRange = whole;
        outOfRange[63] = QStringLiteral("256");
        QTest::newRow("a value out of range") << outOfRange << QVariantList{} << "off"
                                              << "mouse middle";
        QTest::newRow("short") << whole.mid(0, 60) << QVariantList{} << "off"
                               << "mouse middle";
        QTest::newRow("a button of three values")
            << whole << QVariantList{"0", "0", "4"} << "key Space"
            << "media Mute";
        QTest::newRow("a value that is no byte reads as 0")
            << QVariantList{} << QVariantList{"0", "x", "5", "1.5"} << "off"
            << "key B";
    }
    void buttonsObjectReadsTheFactoryList() {
        QFETCH(QVariantList, factory);
        QFETCH(QVariantList, button2);
        QFETCH(QString, default12);
        QFETCH(QString, shown2);
        StoredButtons port;
        port.factory = factory;
        port.stored.insert(2, button2);
        ButtonsPage page(port);
        page.refresh();
        QCOMPARE(page.text(2), shown2);
        page.assign(12, {{"kind", "off"}});
        page.resetButton(12);
        QCOMPARE(page.text(12), default12);
        page.assign(12, {{"kind", "gun"}, {"gun", "loop"}});
        page.resetAll();
        QCOMPARE(page.text(12), default12);
    }

    // Key names both ways, as the key fields and the macro lines use them.
    void buttonsObjectNamesKeys() {
        StoredButtons port;
        ButtonsPage page(port);
        QCOMPARE(page.keyName(0x04), QStringLiteral("A"));
        QCOMPARE(page.keyName(0x32), QString());
        QCOMPARE(page.keyName(0xF0), QString());
        QCOMPARE(page.keyWord(0x32), QStringLiteral("0x32"));
        QCOMPARE(page.keyWord(0), QString());
        QCOMPARE(page.keyUsage(QStringLiteral("0x32")), 0x32);
        QCOMPARE(page.keyUsage(QStringLiteral("KP 7 ")), 0x5F);
        QCOMPARE(page.keyUsage(QStringLiteral("MS-L")), 0);
        QCOMPARE(page.keyUsage(QStringLiteral("0x")), 0);
        QCOMPARE(page.mouseButtonName(0xF4), QStringLiteral("MS-B5"));
        QCOMPARE(page.mouseButtonCode(QStringLiteral("MS-R")), 0xF1);
        QCOMPARE(page.mouseButtonCode(QStringLiteral("A")), 0);
    }

    void pressGunAndProfileSlots() {
        Page p;
        p.run(
            "ui_View.pressGun.send({ xOffset: 3, yOffset: 5, times: 30, enable: true, "
            "cursorBack: true, slot: 2 })");
        QVERIFY(p.link.idle());
        QCOMPARE(p.link.dev->reg("sens/2"), hex("01 1E 03 05"));
        p.run("ui_View.ui_02H_SetCurrentProfile(5)");
        QCOMPARE(p.view.profiles().currentProfile(), 5);
        QCOMPARE(p.run("ui_View.getCurrentProfile()").toInt(), 5);
    }

    // A fresh data folder: every profile shows the shipped factory profile, and putting one on
    // the mouse sends those values, the desktop's pointer settings included.
    void aFreshFolderIsTheFactoryProfileEverywhere() {
        Page p(true);
        QVERIFY(p.shippedFactory);
        for (int i = 0; i < ProfileStore::kProfileCount; ++i) {
            p.run(QStringLiteral("ui_View.ui_02H_SetCurrentProfile(%1)").arg(i));
            p.run("ui_View.sensor.refresh()");
            QCOMPARE(p.run("ui_View.sensor.cursorSpeed").toInt(), 5);
            QCOMPARE(p.run("ui_View.sensor.scrollLines").toInt(), 2);
            QCOMPARE(p.run("ui_View.sensor.doubleClickSpeed").toInt(), 5);
            QVERIFY(p.run("ui_View.lighting.refresh()").toBool());
            QCOMPARE(p.run("ui_View.lighting.effect").toString(), QStringLiteral("breathing"));
        }
        QVERIFY(p.run("ui_View.applyProfile({})").toBool());
        QVERIFY(p.link.idle());
        QCOMPARE(p.pointerCalls, QStringList({"speed 10", "lines 3", "double-click 550"}));
        QCOMPARE(p.link.dev->reg("rate"), Bytes{2});
        QCOMPARE(p.link.dev->reg("stage"), Bytes{2});
        QCOMPARE(p.link.dev->reg("dpi_codes"), hex("02 04 06 08 80 80 80 80"));
        QVERIFY(!QFile::exists(p.modules.filePath(QStringLiteral("setting/p10.bin"))));
    }

    // The factory list as the profile layer lists it (strings, as read from the file), also
    // from a file that lacks some keys: what it holds is taken by its length, what it lacks is
    // left as the page shows it (colours null) or takes the page's defaults.
    void sensorObjectReadsTheFactoryList_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantList>("list");
        QTest::addColumn<QVariantList>("expect");  // rate, cursor, scroll, double-click, stage
        QTest::addColumn<QVariantList>("dpi");
        QTest::addColumn<bool>("colours");
        QVariantList rgb, ids;
        for (int i = 0; i < 24; ++i)
            rgb << 10 * i;
        for (int i = 0; i < 8; ++i)
            ids << 7 - i;
        const QVariantList dpi{500, 1000, 0, 0, 0, 0, 0, 0};
        QTest::newRow("complete (45 values)")
            << 0 << strings(QVariantList{4, 3, 2, 6} + dpi + QVariantList{2} + rgb + ids)
            << QVariantList{250, 3, 2, 6, 1} << dpi << true;
        QTest::newRow("without the DPI values (37)")
            << 0 << strings(QVariantList{2, 5, 2, 5, 3} + rgb + ids)
            << QVariantList{500, 5, 2, 5, 2} << QVariantList{500, 1000, 1500, 2000, 0, 0, 0, 0}
            << true;
        QTest::newRow("no factory file")
            << 0 << QVariantList{} << QVariantList{500, 5, 2, 5, 0}
            << QVariantList{500, 1000, 1500, 2000, 0, 0, 0, 0} << false;
        QTest::newRow("values out of range take the defaults")
            << 0 << strings(QVariantList{"x", 11, -1, 2.5} + dpi + QVariantList{9} + rgb + ids)
            << QVariantList{500, 5, 2, 5, 0} << dpi << true;
        QTest::newRow("another sensor's values become this one's")
            << 3
            << strings(QVariantList{8, 5, 2, 5, 500, 1000, 1500, 2000, 0, 0, 0, 0, 2} + rgb + ids)
            << QVariantList{125, 5, 2, 5, 1} << QVariantList{600, 1000, 1600, 2000, 0, 0, 0, 0}
            << true;
    }
    void sensorObjectReadsTheFactoryList() {
        QFETCH(int, type);
        QFETCH(QVariantList, list);
        QFETCH(QVariantList, expect);
        QFETCH(QVariantList, dpi);
        QFETCH(bool, colours);
        FactoryOnly port;
        port.type = type;
        port.factory = list;
        SensorPage page(port);
        page.refresh();
        page.loadFactory();
        QCOMPARE((QVariantList{page.rateHz(), page.cursorSpeed(), page.scrollLines(),
                               page.doubleClickSpeed(), page.currentStage()}),
                 expect);
        QCOMPARE(page.dpi(), dpi);
        QCOMPARE(page.stageColors().isValid(), colours);
        QCOMPARE(page.stageColorIds().isValid(), colours);
        if (colours) {
            QCOMPARE(page.stageColors().toList().value(1).toList(), QVariantList({30, 40, 50}));
            QCOMPARE(page.stageColorIds().toList().value(0).toInt(), 7);
        }
    }

    void foolProofingAsksTheUser() {
        Page p;
        p.dialogs.questionAnswer = false;
        QVERIFY(!p.run("ui_View.getMsgAns_FoolProofing()").toBool());
        p.dialogs.questionAnswer = true;
        QVERIFY(p.run("ui_View.getMsgAns_FoolProofing()").toBool());
        QCOMPARE(p.dialogs.questions.size(), 2);
        QCOMPARE(p.dialogs.questions[0].title, QStringLiteral("WARNING"));
        QCOMPARE(p.dialogs.questions[1].title, QStringLiteral("WARNING"));
        QVERIFY(p.dialogs.warnings.isEmpty());
    }
};

QTEST_MAIN(TestPageSlots)
#include "tst_page_slots.moc"
