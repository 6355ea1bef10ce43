// The press-gun command against the simulated mouse: the option bytes written back with the
// enable bit, the slot's parameters with the y offset's sign, and nothing when the options
// cannot be read.
#include "PressGun.h"
#include "SessionFixture.h"

namespace {
// Each argument is cut to its low 8 bits, so a negative value wraps, for example -5 to 0xFB.
PressGunParams params(int x, int y, int steps, int enable, int back, int slot) {
    PressGunParams p;
    p.xOffset = uint8_t(x);
    p.yOffset = uint8_t(y);
    p.steps = uint8_t(steps);
    p.enable = uint8_t(enable);
    p.cursorBack = uint8_t(back);
    p.slot = uint8_t(slot);
    return p;
}
}  // namespace

class TestPressGun : public QObject {
    Q_OBJECT
private slots:
    // The debug lines these tests check are off unless asked for.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("x7.*.debug=true")); }

    void sendsOptionsThenSlotParameters_data() {
        QTest::addColumn<Bytes>("options");  // as the mouse holds them before
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("enable");
        QTest::addColumn<Bytes>("optionsAfter");
        QTest::addColumn<int>("ySent");
        // Enabling sets bit 0x08 of the fourth option byte, and disabling clears only that bit, so
        // 0xFF becomes 0xF7. Any non-zero enable counts, so 7 turns 0x21 into 0x29. When the third
        // option byte is non-zero, y is sent negated in two's complement: 5 goes as 0xFB and 1 as
        // 0xFF, while 0 stays 0.
        QTest::newRow("y as given when option 3 is 0")
            << bytesOf({0, 2, 0, 0}) << 5 << 1 << bytesOf({0, 2, 0, 0x08}) << 5;
        QTest::newRow("y negated when option 3 is set")
            << bytesOf({0, 2, 1, 0}) << 5 << 1 << bytesOf({0, 2, 1, 0x08}) << 0xFB;
        QTest::newRow("zero stays zero")
            << bytesOf({0, 2, 0x40, 0}) << 0 << 1 << bytesOf({0, 2, 0x40, 0x08}) << 0;
        QTest::newRow("disable clears only bit 3")
            << bytesOf({0x12, 4, 0, 0xFF}) << 127 << 0 << bytesOf({0x12, 4, 0, 0xF7}) << 127;
        QTest::newRow("any non-zero flag enables")
            << bytesOf({3, 8, 0x80, 0x21}) << 1 << 7 << bytesOf({3, 8, 0x80, 0x29}) << 0xFF;
    }
    void sendsOptionsThenSlotParameters() {
        QFETCH(Bytes, options);
        QFETCH(int, y);
        QFETCH(int, enable);
        QFETCH(Bytes, optionsAfter);
        QFETCH(int, ySent);
        SessionFixture f;
        Link& link = f.link;
        link.dev->setRegisters({{"options", options}, {"rate", {options[1]}}});
        // The parameters are x 3, 30 steps, cursor back 1 and slot 2, so the slot 2 register is
        // the one checked.
        QVERIFY(f.session.sendPressGun(params(3, y, 30, enable, 1, 2)).ok());
        QVERIFY(link.idle());
        QCOMPARE(link.dev->reg("options"), optionsAfter);
        QCOMPARE(link.dev->reg("rate"), Bytes{options[1]});
        // Slot 2's register ends in the steps, the x offset and the y as sent.
        QCOMPARE(link.dev->reg("sens/2"), bytesOf({1, 30, 3, ySent}));
        const auto cmds = link.commands();
        // One read, then the options write (0x03), then the parameters write (0x04), always in
        // that order.
        QCOMPARE(int(cmds.size()), 3);
        QCOMPARE(int(cmds[1][1]), 0x03);
        QCOMPARE(int(cmds[2][1]), 0x04);
    }

    void sendsNothingWhenTheOptionsCannotBeRead() {
        SessionFixture s;
        Link& link = s.link;
        const Bytes options = link.dev->reg("options");
        VirtualDevice::Faults f;
        f.failReport = 2;  // the options reply
        link.dev->setFaults(f);
        // The failed read must print this line, and ignoreMessage fails the test if it does not
        // appear.
        QTest::ignoreMessage(QtDebugMsg, "cmd Failed 0C");
        QVERIFY(!s.session.sendPressGun(params(3, 5, 30, 1, 1, 0)).ok());
        QVERIFY(link.idle());
        QCOMPARE(int(link.commands().size()), 1);  // only the read
        QCOMPARE(link.dev->reg("options"), options);
        // Slot 0's register stays empty, so no parameters went out after the failed read.
        QVERIFY(link.dev->reg("sens/0").empty());
    }
};

QTEST_GUILESS_MAIN(TestPressGun)
#include "tst_press_gun.moc"
