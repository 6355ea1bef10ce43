// The pointer settings of the sensor page: slider positions per profile, the values handed to
// the desktop (through a recording stand-in), what is reported when the desktop refuses or
// lacks a setting, and the mouse's scroll-swap option against the simulated mouse.
#include "OpsFixture.h"
#include "PointerOps.h"
#include "RecordingPointer.h"

using Result = PointerSettings::Result;
// Registers Result as a metatype so the data columns and QFETCH of
// refusalsAndMissingSettingsAreReported can carry it.
Q_DECLARE_METATYPE(Result)

namespace {
// Collects the debug lines written while it lives.
class DebugLines {
public:
    // The lambda captures nothing, so it converts to the plain function pointer
    // qInstallMessageHandler needs. That is why the lines live in a static list rather than a
    // member. Each construction empties that list, and messages of every type are appended with
    // the type dropped.
    DebugLines() {
        lines().clear();
        previous_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& m) { lines() << m; });
    }
    // Puts back whatever handler was installed before, so later tests log as usual.
    ~DebugLines() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList l;
        return l;
    }

private:
    QtMessageHandler previous_;
};

// Members are built in declaration order: profiles refers into stores, and ops takes profiles,
// desktop and link.hid, so these must all be declared above ops.
struct Pointer {
    Link link;
    Stores stores;
    ProfileStore& profiles = stores.profiles;
    RecordingPointer desktop;
    PointerOps ops{profiles, desktop, *link.hid};
};

// Builds a fault that fails the n-th report the simulated mouse handles; every other fault field
// keeps its default.
VirtualDevice::Faults failingReport(int n) {
    VirtualDevice::Faults f;
    f.failReport = n;
    return f;
}
}  // namespace

class TestPointerOps : public QObject {
    Q_OBJECT
private slots:
    // The debug lines these tests check are off unless asked for.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("x7.*.debug=true")); }

    // The rows fix the mapping. Speed doubles the position, except that 0 goes as 1. Lines adds
    // one. Double-click falls 70 per step from 900, so 5 gives 550. A speed of 15, past the
    // slider's 10, is still doubled to 30.
    void positionsMapToDesktopValues_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<uint>("position");
        QTest::addColumn<QString>("call");
        QTest::newRow("speed 0") << "speed" << 0u << "speed 1";
        QTest::newRow("speed 1") << "speed" << 1u << "speed 2";
        QTest::newRow("speed 5") << "speed" << 5u << "speed 10";
        QTest::newRow("speed 10") << "speed" << 10u << "speed 20";
        QTest::newRow("lines 0") << "lines" << 0u << "lines 1";
        QTest::newRow("lines 2") << "lines" << 2u << "lines 3";
        QTest::newRow("lines 10") << "lines" << 10u << "lines 11";
        QTest::newRow("double-click 0") << "double-click" << 0u << "double-click 900";
        QTest::newRow("double-click 5") << "double-click" << 5u << "double-click 550";
        QTest::newRow("double-click 10") << "double-click" << 10u << "double-click 200";
        QTest::newRow("speed beyond the slider") << "speed" << 15u << "speed 30";
    }
    void positionsMapToDesktopValues() {
        QFETCH(QString, setting);
        QFETCH(uint, position);
        QFETCH(QString, call);
        // A fresh Pointer per row leaves exactly one desktop call to compare.
        Pointer p;
        if (setting == "speed")
            p.ops.setCursorSpeed(position);
        if (setting == "lines")
            p.ops.setVerticalScrollLines(position);
        if (setting == "double-click")
            p.ops.setDoubleClickSpeed(position);
        QCOMPARE(p.desktop.calls, QStringList{call});
        // The getter for the same setting must return the slider position, not the value the
        // desktop was given.
        const unsigned stored = setting == "speed"   ? p.ops.cursorSpeed()
                                : setting == "lines" ? p.ops.verticalScrollLines()
                                                     : p.ops.doubleClickSpeed();
        QCOMPARE(stored, position);
        // The pointer setters reach only the desktop and never send anything to the mouse.
        QVERIFY(p.link.dev->log().empty());
    }

    void gettersFollowTheProfile() {
        Pointer p;
        p.ops.setCursorSpeed(7);
        p.ops.setVerticalScrollLines(4);
        p.ops.setDoubleClickSpeed(2);
        // Positions are kept in profile 0 under the sensor/..._X7 keys.
        QCOMPARE(p.stores.stored(0, "sensor/cursorSpeed_X7").toUInt(), 7u);
        QCOMPARE(p.stores.stored(0, "sensor/verticalScrollLines_X7").toUInt(), 4u);
        QCOMPARE(p.stores.stored(0, "sensor/doubleClickSpeed_X7").toUInt(), 2u);
        // Cleared here so that the final check covers only the profile change and the getters.
        p.desktop.calls.clear();
        // Profile 6 was never written, so every getter falls back to 0.
        p.profiles.setCurrentProfile(6);
        QCOMPARE(p.ops.cursorSpeed(), 0u);
        QCOMPARE(p.ops.verticalScrollLines(), 0u);
        QCOMPARE(p.ops.doubleClickSpeed(), 0u);
        p.profiles.setCurrentProfile(0);
        QCOMPARE(p.ops.cursorSpeed(), 7u);
        QVERIFY(p.desktop.calls.isEmpty());  // the getters never ask the desktop
    }

    void refusalsAndMissingSettingsAreReported_data() {
        QTest::addColumn<Result>("answer");
        QTest::addColumn<QStringList>("lines");  // after two rounds of the three setters
        QTest::newRow("applied") << Result::Applied << QStringList{};
        const QStringList failed = {"setCursorSpeed Failed", "setVerticalScrollLines Failed",
                                    "setDoubleClickSpeed Failed"};
        // A Failed answer is logged on every call, so two rounds give each line twice.
        QTest::newRow("failed, each time") << Result::Failed << failed + failed;
        // Unsupported is said once per setting: the second round adds no lines.
        QTest::newRow("unsupported, once")
            << Result::Unsupported
            << QStringList{"cursor speed: not supported on this desktop, kept in the profile only",
                           "wheel scroll lines: not supported on this desktop, kept in the "
                           "profile only",
                           "double-click time: not supported on this desktop, kept in the "
                           "profile only"};
    }
    void refusalsAndMissingSettingsAreReported() {
        QFETCH(Result, answer);
        QFETCH(QStringList, lines);
        Pointer p;
        p.desktop.answer = answer;
        // Built after the Pointer, so only the lines from the setter rounds are collected.
        DebugLines debug;
        for (int round = 0; round < 2; ++round) {
            p.ops.setCursorSpeed(3);
            p.ops.setVerticalScrollLines(3);
            p.ops.setDoubleClickSpeed(3);
        }
        QCOMPARE(DebugLines::lines(), lines);
        QCOMPARE(p.ops.cursorSpeed(), 3u);  // stored whatever the desktop did
    }

    // Acceleration goes straight to the desktop both ways: the setter sends 0 or 1, and the getter
    // reports the desktop's state.
    void acceleration() {
        Pointer p;
        p.ops.setAcceleration(false);
        QCOMPARE(p.desktop.calls, QStringList{"acceleration 0"});
        p.desktop.accelerationOn = true;
        QVERIFY(p.ops.acceleration());
        QVERIFY(p.stores.storedKeys(0).isEmpty());  // the desktop's, not the profile's

        // With a Failed desktop the getter answers false and logs, and the setter logs too.
        p.desktop.answer = Result::Failed;
        DebugLines debug;
        QVERIFY(!p.ops.acceleration());
        p.ops.setAcceleration(true);
        QCOMPARE(DebugLines::lines(),
                 QStringList({"getAcceleration Failed", "setAcceleration Failed"}));
    }

    void scrollSwapChangesOnlyItsBit_data() {
        QTest::addColumn<bool>("swap");
        QTest::addColumn<Bytes>("before");  // type, rate, option 1, option 2
        QTest::addColumn<Bytes>("after");
        // Only bit 0x40 of option 1 (the third byte) follows the swap: 0x05 becomes 0x45 and 0xFF
        // becomes 0xBF. The type, the rate and option 2 come back unchanged, and a bit already set
        // stays set.
        QTest::newRow("on") << true << bytesOf({3, 4, 0x05, 0x87}) << bytesOf({3, 4, 0x45, 0x87});
        QTest::newRow("off") << false << bytesOf({1, 8, 0xFF, 0x10}) << bytesOf({1, 8, 0xBF, 0x10});
        QTest::newRow("on when on") << true << bytesOf({0, 1, 0x40, 0}) << bytesOf({0, 1, 0x40, 0});
    }
    void scrollSwapChangesOnlyItsBit() {
        QFETCH(bool, swap);
        QFETCH(Bytes, before);
        QFETCH(Bytes, after);
        Pointer p;
        // The rate register is seeded with the same rate byte as the options, so the command can
        // read both and write them back unchanged.
        p.link.dev->setRegisters({{"options", before}, {"rate", {before[1]}}});
        p.ops.setScrollPinSwap(swap);
        // Waits for the link to finish before the registers and frames are read.
        QVERIFY(p.link.idle());
        QCOMPARE(p.link.dev->reg("options"), after);
        QCOMPARE(p.link.dev->reg("rate"), Bytes{before[1]});
        const auto cmds = p.link.commands();
        QCOMPARE(int(cmds.size()), 3);  // 83H, 81H, 03H
        // The command byte sits at index 1 of each frame, and the write is the last of the three.
        QCOMPARE(int(cmds[2][1]), 0x03);
        QCOMPARE(p.ops.scrollPinSwap(), swap);
        // The choice is also stored in profile 0 under keydefine_X7/scrollswap.
        QCOMPARE(p.stores.stored(0, "keydefine_X7/scrollswap").toBool(), swap);
    }

    void scrollSwapSendsNothingWhenTheOptionsCannotBeRead_data() {
        QTest::addColumn<int>("report");  // counted over every report the mouse handles
        // A failure at either read must stop the write.
        QTest::newRow("options read fails") << 1;
        QTest::newRow("rate read fails") << 3;
    }
    void scrollSwapSendsNothingWhenTheOptionsCannotBeRead() {
        QFETCH(int, report);
        Pointer p;
        // Taken before the fault is set, as the baseline the options must still equal afterwards.
        const Bytes options = p.link.dev->reg("options");
        p.link.dev->setFaults(failingReport(report));
        DebugLines debug;
        p.ops.setScrollPinSwap(true);
        QVERIFY(p.link.idle());
        // The aborted write is logged with this text, and no frame carrying command 0x03 appears.
        QVERIFY(DebugLines::lines().contains("cmd Failed 03"));
        for (const Bytes& c : p.link.commands())
            QVERIFY(c[1] != 0x03);
        QCOMPARE(p.link.dev->reg("options"), options);
        QVERIFY(p.stores.stored(0, "keydefine_X7/scrollswap").toBool());  // the choice is kept
    }
};

QTEST_GUILESS_MAIN(TestPointerOps)
#include "tst_pointer_ops.moc"
