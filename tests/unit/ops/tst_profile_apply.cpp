// Putting a whole profile on the mouse, as ALL SAVE, x7ctl's profile switch and follow-apps
// do: checked by what the simulated mouse then holds (its DPI, rate, lighting, buttons, macros,
// press gun), the order of the frames, and what the computer remembers.
#include "ApConfig.h"
#include "FaultList.h"
#include "MacroDownloader.h"
#include "MacroLibrary.h"
#include "OpsFixture.h"
#include "PointerOps.h"
#include "ProfileApply.h"
#include "RecordingPointer.h"

namespace {

struct Applier {
    explicit Applier(int sensorType = 0, int stages = 8, const QString& factoryDir = QString())
        : stores(factoryDir) {
        link.dev->setSensorType(uint8_t(sensorType));
        link.dev->setSupportedStages(uint8_t(stages));
    }
    Link link;
    Stores stores;
    ProfileStore& profiles = stores.profiles;
    QTemporaryDir dir;
    ApConfig config{dir.path()};
    MacroLibrary macros{dir.path(), nullptr, [] { return 1; }};
    MacroDownloader downloader{link.hid.get(), macros, nullptr, [] { return QStringList(); }};
    RecordingPointer desktop;
    PointerOps pointer{profiles, desktop, *link.hid};
    ProfileApply apply{profiles,   stores.guns, macros,
                       downloader, *link.hid,   [this]() -> PointerOps& { return pointer; },
                       config};

    void keep(int profile, const QString& key, const QVariant& value) {
        profiles.settings(profile)->setValue(key, value);
    }
    // The command byte of every frame since the last call.
    QStringList frames() {
        QStringList out;
        for (const Bytes& c : link.commands())
            out << QStringLiteral("%1").arg(c[1], 2, 16, QLatin1Char('0')).toUpper();
        link.dev->clearLog();
        return out;
    }
    Bytes reg(const char* key) { return link.dev->reg(key); }
};

// A profile holding every kind of setting.
void fill(Applier& a, int profile) {
    a.keep(profile, "sensor/reportRate_X7", 8);
    a.keep(profile, "sensor/dpi_X7", ints({750, 1500, 3000, 0, 0, 0, 0, 0}));
    a.keep(profile, "sensor/stage_X7", 2);
    a.keep(profile, "sensor/cursorSpeed_X7", 7);
    QVariantList rgb;
    for (int i = 0; i < 8; ++i)
        rgb << 10 * i << 100 << 200;
    a.keep(profile, "color_X7/type1", rgb);
    a.keep(profile, "color_X7/type2", ints({7, 6, 5, 4, 3, 2, 1, 0}));
    a.keep(profile, "color_X7/ledEffect", ints({2, 7, 6}));
    const QList<QVariantList> buttons = {
        ints({1, 0, 0xF0, 0}),       ints({0, 1, 6, 0}),    ints({3, 0, 0xCD, 0}),
        ints({0x0A, 0xF1, 0x23, 5}), ints({8, 0, 1, 6}),    ints({7, 0, 1, 0}),
        ints({0x0B, 0, 0, 0}),       ints({0, 0, 0x3E, 0}), ints({4, 0, 1, 0}),
        ints({0, 0, 0, 0}),          ints({1, 0, 0xF1, 0}), ints({1, 0, 0xF2, 0}),
        ints({1, 0, 0xF3, 0}),       ints({1, 0, 0xF4, 0}), ints({7, 0, 3, 0}),
        ints({0, 0, 0, 0})};
    for (int b = 0; b < 16; ++b)
        a.keep(profile, QStringLiteral("keydefine_X7/%1").arg(b), buttons[b]);
}

}  // namespace

class TestProfileApply : public QObject {
    Q_OBJECT
private slots:
    // A simulated mouse fresh from the box holds what putting the shipped factory profile on a
    // mouse leaves there, so a first start shows what the mouse has.
    void aFreshMouseHoldsTheFactoryProfile() {
        Applier fresh;
        Applier a(0, 8, QStringLiteral(X7_DATA_DIR));
        // Written over with something else first, so each register is checked, not kept.
        fill(a, 1);
        QString error;
        QVERIFY2(a.apply.apply(1, {}, &error), qPrintable(error));
        QVERIFY(a.reg("dpi_codes") != fresh.reg("dpi_codes"));
        QVERIFY2(a.apply.apply(0, {}, &error), qPrintable(error));
        for (const char* key : {"rate", "dpi_codes", "stage", "rgb", "color/2", "matrix/1"})
            QVERIFY2(a.reg(key) == fresh.reg(key), key);
    }

    // Everything of the profile lands on the mouse, in ALL SAVE's order, and the computer
    // remembers that the mouse holds it.
    void theWholeProfileReachesTheMouse() {
        Applier a;
        fill(a, 2);
        QString error;
        QVERIFY2(a.apply.apply(2, {}, &error), qPrintable(error));
        QCOMPARE(a.frames(), QStringList({"83", "87", "91",        // what the mouse is
                                          "12", "12", "12", "12",  // keys, gun switch
                                          "0D",                    // lighting
                                          "11", "10", "01", "0B",  // sensor
                                          "12", "12", "12", "12",  // press gun: keys
                                          "83", "03", "04"}));     // and its parameters
        QCOMPARE(a.reg("rate"), Bytes{8});
        QCOMPARE(a.reg("dpi_codes"), bytesOf({0x03, 0x06, 0x46, 0x80, 0x80, 0x80, 0x80, 0x80}));
        QCOMPARE(a.reg("stage"), Bytes{2});
        QCOMPARE(a.reg("rgb"), bytesOf({2, 2, 2}));  // breathing, speed 6
        // This mouse's indicator takes palette ids: stage 2k+1 high, 2k low.
        QCOMPARE(a.reg("color/2"), bytesOf({0x67, 0x45, 0x23, 0x01}));
        const Bytes matrix = a.reg("matrix/1");
        QCOMPARE(Bytes(matrix.begin() + 4, matrix.begin() + 16),
                 bytesOf({0, 1, 6, 0, 3, 0, 0xCD, 0, 0x0A, 0xF1, 0x23, 5}));
        QCOMPARE(a.reg("matrix/4").size(), size_t(64));
        QCOMPARE(a.desktop.calls, QStringList({"speed 14"}));
        QCOMPARE(a.profiles.currentProfile(), 2);
        QCOMPARE(a.config.appliedProfile(), std::optional<int>(2));
        QCOMPARE(a.apply.appliedProfile(), std::optional<int>(2));
    }

    // A profile never written is the window's fresh pages: the sensor's own stages, 1000 Hz,
    // the page's light and the built-in buttons.
    void aNewProfileSendsWhatTheFreshPagesShow() {
        Applier a(3, 4);
        QVERIFY(a.apply.apply(5, {}, nullptr));
        QCOMPARE(a.reg("rate"), Bytes{1});
        QCOMPARE(a.reg("dpi_count"), Bytes{4});
        QCOMPARE(a.reg("dpi_codes"), bytesOf({0x09, 0x13, 0x27, 0x67, 0x80, 0x80, 0x80, 0x80}));
        QCOMPARE(a.reg("stage"), Bytes{1});
        QCOMPARE(a.reg("rgb"), bytesOf({0, 7, 2}));
        const Bytes matrix = a.reg("matrix/1");
        QCOMPARE(Bytes(matrix.begin(), matrix.begin() + 8),
                 bytesOf({1, 0, 0xF0, 0, 1, 0, 0xF1, 0}));
        QVERIFY(a.desktop.calls.isEmpty());
        QVERIFY(a.stores.storedKeys(5).isEmpty());
    }

    // Stored DPI values the sensor cannot take go as the nearest it can; a stored current
    // stage beyond the mouse's stages moves to one it has.
    void dpiAsStoredOrNearest() {
        Applier a(3, 2);
        a.keep(0, "sensor/dpi_X7", ints({1500, 1000, 4000, 0, 0, 0, 0, 0}));
        a.keep(0, "sensor/stage_X7", 3);
        QVERIFY(a.apply.apply(0, {}, nullptr));
        QCOMPARE(a.reg("dpi_codes"), bytesOf({0x0F, 0x09, 0x27, 0x80, 0x80, 0x80, 0x80, 0x80}));
        QCOMPARE(a.reg("stage"), Bytes{2});
        // Nothing of the profile was rewritten on the way.
        QCOMPARE(numbers(a.stores.stored(0, "sensor/dpi_X7")).first(), 1500);
    }

    void rgbIndicator() {
        Applier a;
        a.link.dev->setLogoLedKind(1);
        fill(a, 0);
        QVERIFY(a.apply.apply(0, {}, nullptr));
        const Bytes colours = a.reg("color/1");
        QCOMPARE(colours.size(), size_t(24));
        QCOMPARE(Bytes(colours.begin(), colours.begin() + 6),
                 bytesOf({200, 0, 100, 200, 10, 100}));  // B, R, G per stage
    }

    // A macro a button plays is sent first when the mouse does not hold it, and only then.
    void macrosTheMouseLacksAreSentFirst() {
        Applier a;
        const QString name = a.macros.createMacroIni().toString();
        QVERIFY(a.macros.saveMacroIni(name, {"A    [Down]", "A      [Up]"}).toBool());
        a.macros.setMacroIniConfig(name, {2, 1});
        a.keep(0, "keydefine_X7/4", ints({9, 0, 3, 0}));
        QVERIFY(a.apply.apply(0, {}, nullptr));
        QStringList frames = a.frames();
        QCOMPARE(frames.mid(3, 3), QStringList({"93", "13", "12"}));
        QCOMPARE(a.reg("macro/3"), [&] {
            const QByteArray b = a.downloader.mouseBuffer(name);
            return Bytes(b.begin(), b.end());
        }());
        QVERIFY(a.apply.apply(0, {}, nullptr));
        frames = a.frames();
        QCOMPARE(frames.mid(3, 2), QStringList({"93", "12"}));
        // The window sends macros as they change, and does not ask.
        ProfileApply::Options window;
        window.checkMacros = false;
        window.facts = MouseFacts{0, false, 8};
        QVERIFY(a.apply.apply(0, window, nullptr));
        QCOMPARE(a.frames().first(), QStringLiteral("12"));
    }

    // The press-gun page's own values when it is given, else those it opens with: fire key 1's
    // gun with the first preset's offset.
    void pressGunParameters() {
        Applier a;
        a.stores.writeSelectedGuns({ints({0, 3, 40, 60})});
        QVERIFY(a.apply.apply(0, {}, nullptr));
        QCOMPARE(a.reg("sens/0"), bytesOf({1, 1, 0, 11}));
        ProfileApply::Options page;
        page.pressGun = PressGunParams{0, 23, 2, 1, 0, 1};
        QVERIFY(a.apply.apply(0, page, nullptr));
        QCOMPARE(a.reg("sens/1"), bytesOf({0, 2, 0, 23}));
    }

    // A mouse that does not answer gets nothing; one that fails midway is not taken to hold
    // the profile, and the caller is told.
    void failuresAreSaid_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("anythingSent");
        QTest::newRow("gone") << "gone" << false;
        QTest::newRow("unplugged midway") << "unplug=8" << true;
        QTest::newRow("a report fails") << "failreport=9" << true;
    }
    void failuresAreSaid() {
        QFETCH(QString, fault);
        QFETCH(bool, anythingSent);
        Applier a;
        a.config.setAppliedProfile(1);
        fill(a, 2);
        QString why;
        VirtualDevice::Faults f;
        QVERIFY2(FaultList::parse(fault, &f, &why), qPrintable(why));
        const Bytes before = a.reg("matrix/1");
        a.link.dev->setFaults(f);
        a.link.hid->setLockPollLimit(40);
        a.link.hid->setBulkReadTimeout(100);
        QString error;
        QVERIFY(!a.apply.apply(2, {}, &error));
        QVERIFY2(error.contains(QStringLiteral("profile 3")), qPrintable(error));
        QCOMPARE(a.config.appliedProfile(), std::optional<int>(1));
        QCOMPARE(a.reg("matrix/1") != before, anythingSent && fault != "unplug=8");
    }
};

QTEST_GUILESS_MAIN(TestProfileApply)
#include "tst_profile_apply.moc"
