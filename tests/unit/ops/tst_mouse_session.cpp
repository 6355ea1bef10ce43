// The mouse session putting a whole profile on the mouse, as ALL SAVE, x7ctl's profile switch
// and follow-apps do: checked by what the simulated mouse then holds (its DPI, rate, lighting,
// buttons, macros, press gun), the order of the frames, and what the computer remembers; and
// what it does when the mouse does not say what it is.
#include <QLockFile>
#include "FaultList.h"
#include "MacroDownloader.h"

#include "PressGunTables.h"
#include "SensorDpi.h"
#include "SessionFixture.h"

namespace {

struct Applier : SessionFixture {
    explicit Applier(int sensorType = 0, int stages = 8, const QString& factoryDir = QString())
        : SessionFixture(factoryDir) {
        link.dev->setSensorType(uint8_t(sensorType));
        link.dev->setSupportedStages(uint8_t(stages));
    }
    MacroDownloader downloader{macros};

    bool apply(int profile, QString* error = nullptr, QStringList* notes = nullptr) {
        return session.apply(profile, MouseSettings::All, error, notes);
    }
    void setFaults(const QString& faults) {
        VirtualDevice::Faults f;
        QString why;
        QVERIFY2(FaultList::parse(faults, &f, &why), qPrintable(why));
        link.dev->setFaults(f);
    }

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

class TestMouseSession : public QObject {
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
        QVERIFY2(a.apply(1, &error), qPrintable(error));
        QVERIFY(a.reg("dpi_codes") != fresh.reg("dpi_codes"));
        QVERIFY2(a.apply(0, &error), qPrintable(error));
        for (const char* key : {"rate", "dpi_codes", "stage", "rgb", "color/2", "matrix/1"})
            QVERIFY2(a.reg(key) == fresh.reg(key), key);
    }

    // Everything of the profile lands on the mouse, in ALL SAVE's order, and the computer
    // remembers that the mouse holds it.
    void theWholeProfileReachesTheMouse() {
        Applier a;
        fill(a, 2);
        QString error;
        QVERIFY2(a.apply(2, &error), qPrintable(error));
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
    }

    // A profile never written is the window's fresh pages: the sensor's own stages, 1000 Hz,
    // the page's light and the built-in buttons.
    void aNewProfileSendsWhatTheFreshPagesShow() {
        Applier a(3, 4);
        QVERIFY(a.apply(5));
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
        QVERIFY(a.apply(0));
        QCOMPARE(a.reg("dpi_codes"), bytesOf({0x0F, 0x09, 0x27, 0x80, 0x80, 0x80, 0x80, 0x80}));
        QCOMPARE(a.reg("stage"), Bytes{2});
        // Nothing of the profile was rewritten on the way.
        QCOMPARE(numbers(a.stores.stored(0, "sensor/dpi_X7")).first(), 1500);
    }

    void rgbIndicator() {
        Applier a;
        a.link.dev->setLogoLedKind(1);
        fill(a, 0);
        QVERIFY(a.apply(0));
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
        QVERIFY(a.apply(0));
        QStringList frames = a.frames();
        QCOMPARE(frames.mid(3, 3), QStringList({"93", "13", "12"}));
        QCOMPARE(a.reg("macro/3"), [&] {
            const QByteArray b = a.downloader.mouseBuffer(name);
            return Bytes(b.begin(), b.end());
        }());
        // The session asked what the mouse is once: the second apply starts with the macro.
        QVERIFY(a.apply(0));
        frames = a.frames();
        QCOMPARE(frames.mid(0, 2), QStringList({"93", "12"}));
    }

    // What the press-gun page last sent (its fire key and value source, kept in the gun
    // files), else what it opens with: fire key 1's gun with the first preset's offset.
    void pressGunParameters() {
        Applier a;
        a.stores.writeSelectedGuns({ints({0, 3, 40, 60}), ints({0, 5, 40, 60})});
        QVERIFY(a.apply(0));
        QCOMPARE(a.reg("sens/0"), bytesOf({1, 1, 0, 11}));
        a.stores.guns.saveChoice({1, static_cast<int>(pressgun::Source::User)});
        QVERIFY(a.apply(0));
        const pressgun::Gun user = pressgun::builtInTable(0)[5];
        QCOMPARE(a.reg("sens/1"),
                 bytesOf({user.cursorBack ? 1 : 0, user.times, user.xOffset, user.yOffset}));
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
        QVERIFY(!a.apply(2, &error));
        QVERIFY2(error.contains(QStringLiteral("profile 3")), qPrintable(error));
        // A mouse that got part of the profile holds none of them; one that got nothing still
        // holds the profile it had.
        const bool changed = a.reg("matrix/1") != before;
        QCOMPARE(changed, anythingSent && fault != "unplug=8");
        QCOMPARE(a.config.mouseHoldsNoProfile(), changed);
        QCOMPARE(a.config.appliedProfile(), changed ? std::nullopt : std::optional<int>(1));
    }

    // A sensor type the mouse did not give is asked again, never taken as type 0: on a type-3
    // sensor, 8000 DPI sent with type 0's table would be read as 1800.
    void aSensorTypeNotReadIsAskedAgain() {
        Applier a(3, 8);
        QVERIFY(sensor::codeFor(3, 8000));
        a.keep(0, "sensor/dpi_X7", ints({8000, 1000, 0, 0, 0, 0, 0, 0}));
        a.setFaults("failreport=1");  // the function options' read, as the sensor page opens
        QVERIFY(!a.session.facts().sensorType);
        QVERIFY(a.apply(0));
        const Bytes codes = a.reg("dpi_codes");
        QCOMPARE(sensor::dpiFor(3, codes[0]), std::optional<int>(8000));
        QCOMPARE(sensor::dpiFor(3, codes[1]), std::optional<int>(1000));
    }

    // A sensor this program has no table for keeps the stages it holds; everything else of
    // the profile goes, and the user is told once.
    void anUnknownSensorKeepsItsStages() {
        Applier a(7, 8);
        fill(a, 0);
        const Bytes before = a.reg("dpi_codes");
        QStringList notes;
        QVERIFY(a.apply(0, nullptr, &notes));
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().contains(QStringLiteral("type 7")), qPrintable(notes.first()));
        QVERIFY(!a.frames().contains(QStringLiteral("11")));
        QCOMPARE(a.reg("dpi_codes"), before);
        QCOMPARE(a.reg("rate"), Bytes{8});
        QCOMPARE(a.reg("stage"), Bytes{2});
        notes.clear();
        QVERIFY(a.apply(0, nullptr, &notes));
        QVERIFY(notes.isEmpty());
    }

    // An indicator kind the mouse did not give stops the switch before its first frame: RGB
    // colours sent to a palette indicator would show other colours, and report success.
    void anIndicatorNotReadStopsTheSwitch() {
        Applier a;
        a.config.setAppliedProfile(1);
        fill(a, 2);
        a.setFaults("failreport=3");  // the indicator's read (after the options' two reports)
        QString error;
        QVERIFY(!a.apply(2, &error));
        QVERIFY2(error.contains(QStringLiteral("DPI indicator")), qPrintable(error));
        for (const QString& frame : a.frames())  // reads alone: nothing was written
            QVERIFY2(frame.toInt(nullptr, 16) >= 0x80, qPrintable(frame));
        QCOMPARE(a.config.appliedProfile(), std::optional<int>(1));
        // Asked again on the next try, which goes through.
        QVERIFY(a.apply(2, &error));
        QCOMPARE(a.reg("color/2"), bytesOf({0x67, 0x45, 0x23, 0x01}));
        QCOMPARE(a.config.appliedProfile(), std::optional<int>(2));
    }

    // ALL SAVE (the window's session, which has asked the mouse before) and a switch (a session
    // of its own, as x7ctl and follow-apps make) put the same profile on the mouse alike: the
    // played macro it lacks, and the press gun with the page's user value.
    void allSaveAndASwitchSendTheSame() {
        Applier a;
        fill(a, 0);
        const QString name = a.macros.createMacroIni().toString();
        QVERIFY(a.macros.saveMacroIni(name, {"A    [Down]", "A      [Up]"}).toBool());
        a.macros.setMacroIniConfig(name, {2, 1});
        a.keep(0, "keydefine_X7/9", ints({9, 0, 3, 0}));
        a.stores.writeSelectedGuns({ints({0, 3, 40, 60}), ints({0, 5, 40, 60})});
        a.stores.guns.saveChoice({1, static_cast<int>(pressgun::Source::User)});
        QVERIFY(a.session.facts().complete());
        a.frames();
        QVERIFY(a.apply(0));
        const auto window = a.link.commands();
        a.link.dev->clearLog();
        a.link.dev->setRegisters({});
        MouseSession x7ctl{*a.link.hid, a.profiles, a.stores.guns,
                           a.macros,    a.config,   [&a]() -> PointerOps& { return a.pointer; },
                           QString()};
        QString error;
        QVERIFY2(x7ctl.apply(0, MouseSettings::All, &error), qPrintable(error));
        auto switched = a.link.commands();
        // Only the switch's session asks what the mouse is first.
        QCOMPARE(int(switched.size()), int(window.size()) + 3);
        switched.erase(switched.begin(), switched.begin() + 3);
        QVERIFY(switched == window);
        QVERIFY(a.reg("macro/3").size() == 128);
        const pressgun::Gun user = pressgun::builtInTable(0)[5];
        QCOMPARE(a.reg("sens/1"),
                 bytesOf({user.cursorBack ? 1 : 0, user.times, user.xOffset, user.yOffset}));
    }

    // While another program sends a sequence, an apply waits for it, and gives up (sending
    // nothing, and saying so) when that takes too long; the frames of two never interleave.
    void oneSequenceAtATime() {
        Applier a;
        fill(a, 2);
        const QString lock = MouseSession::sequenceLockIn(a.dir.path());
        MouseSession waiting{*a.link.hid, a.profiles, a.stores.guns,
                             a.macros,    a.config,   [&a]() -> PointerOps& { return a.pointer; },
                             lock};
        waiting.setSequenceWait(100);
        QLockFile other(lock);
        QVERIFY(other.tryLock());
        QString error;
        QVERIFY(!waiting.apply(2, MouseSettings::All, &error));
        QVERIFY2(error.contains(QStringLiteral("busy")), qPrintable(error));
        QVERIFY(a.link.commands().empty());
        other.unlock();
        QVERIFY2(waiting.apply(2, MouseSettings::All, &error), qPrintable(error));
        QCOMPARE(a.reg("rate"), Bytes{8});
    }
};

QTEST_GUILESS_MAIN(TestMouseSession)
#include "tst_mouse_session.moc"
