// The shared and keyboard operations against the simulated keyboard and mouse: the branches on
// the current device, the profile entries, and what the device received.
#include "KeyboardOps.h"
#include "OpsFixture.h"

using Kind = VirtualDevice::Kind;
// Registers Kind with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(Kind)

namespace {
// One simulated device of the given kind, with its own profile files and keyboard operations over
// both. Members are built in declaration order, so link and stores must stay above ops, which
// takes references to profiles and *link.hid.
struct Device {
    explicit Device(Kind kind) : link(kind) {}
    Link link;
    Stores stores;
    ProfileStore& profiles = stores.profiles;
    KeyboardOps ops{profiles, *link.hid};
    Bytes reg(const QString& key) { return link.dev->reg(key.toStdString()); }
};
// Faults under which opening the device fails, so every read finds no device to ask.
VirtualDevice::Faults deviceGone() {
    VirtualDevice::Faults f;
    f.failOpen = true;
    return f;
}
}  // namespace

class TestKeyboardOps : public QObject {
    Q_OBJECT
private slots:
    // The keyboard is told its rate and keeps it itself; the mouse's is the mouse session's.
    void reportRate() {
        Device keyboard(Kind::Keyboard);
        keyboard.ops.setReportRate(4);
        QVERIFY(keyboard.link.idle());
        // The rate goes to the device's register, and no key is written to profile 0.
        QCOMPARE(keyboard.reg("rate"), Bytes{4});
        QVERIFY(keyboard.stores.storedKeys(0).isEmpty());
        // Changing the register behind the operations' back shows reportRate reads the device each
        // time.
        keyboard.link.dev->setRegisters({{"rate", {1}}});
        QCOMPARE(keyboard.ops.reportRate(), std::optional<int>(1));
    }

    void keyMatrix() {
        Device d(Kind::Keyboard);
        // range(512) gives 0 to 511.
        d.ops.setKeyMatrix(range(512));
        QVERIFY(d.link.idle());
        // The profile keeps values in groups of four per keydefine key: keydefine/125 holds 500 to
        // 503. So 126 keys cover 504 values, and 504 to 511 are not stored.
        QCOMPARE(numbers(d.stores.stored(0, "keydefine/125")), QList<int>({500, 501, 502, 503}));
        QVERIFY(!d.stores.stored(0, "keydefine/126").isValid());
        QCOMPARE(d.stores.storedKeys(0).size(), 126);
        Bytes expected(512);
        for (int i = 0; i < 512; ++i)
            expected[i] = uint8_t(i % 256);
        QCOMPARE(d.reg("kmatrix"), expected);
    }

    // A short list is padded with zeros on the device: the key matrix to 512 bytes, on/off to 21
    // bytes, a picture to 512 bytes. In the profile, the fifth value alone fills keydefine/1, and
    // keydefine/2 holds nothing rather than zeros.
    void shortListsAreFilledWithZeros() {
        Device d(Kind::Keyboard);
        d.ops.setKeyMatrix(ints({1, 2, 3, 4, 5}));
        d.ops.setKeyOnOff(ints({9, 8}));
        d.ops.setUserPicture(1, 0, ints({7}));
        QVERIFY(d.link.idle());
        Bytes matrix(512, 0);
        std::copy_n(bytesOf({1, 2, 3, 4, 5}).begin(), 5, matrix.begin());
        QCOMPARE(d.reg("kmatrix"), matrix);
        Bytes onoff(21, 0);
        onoff[0] = 9;
        onoff[1] = 8;
        QCOMPARE(d.reg("onoff"), onoff);
        Bytes picture(512, 0);
        picture[0] = 7;
        QCOMPARE(d.reg("picture/1"), picture);
        QCOMPARE(numbers(d.stores.stored(0, "keydefine/1")), QList<int>({5}));
        QVERIFY(d.stores.stored(0, "keydefine/2").toList().isEmpty());
    }

    void userPicture() {
        Device d(Kind::Keyboard);
        // With kStoreOnlyPicture the picture goes only to the profile. Any other option, as with 1
        // below, also sends it and sets that picture's option register.
        d.ops.setUserPicture(2, KeyboardOps::kStoreOnlyPicture, range(512, 1));
        QVERIFY(d.link.idle());
        QVERIFY(d.link.commands().empty());  // stored only
        QCOMPARE(d.ops.userPicture(2).size(), 512);
        QCOMPARE(d.ops.userPicture(2).at(511).toInt(), 512);
        d.ops.setUserPicture(2, 1, range(512, 1));
        QVERIFY(d.link.idle());
        QCOMPARE(toHex(d.link.commands().front()), QStringLiteral("00 12 00 02 08 01 00 00 E2"));
        QCOMPARE(d.reg("picture_option/2"), Bytes{1});
        // A picture never set reads back as an empty list.
        QVERIFY(d.ops.userPicture(3).isEmpty());
    }

    void profileOnlyGetters() {
        Device d(Kind::Keyboard);
        // The device gets all six LED bytes.
        d.ops.setLEDType(1, 2, 3, 4, 5, 6);
        d.ops.setColor(3, 255, 128, 0);
        QVERIFY(d.link.idle());
        QCOMPARE(d.reg("led_type"), bytesOf({1, 2, 3, 4, 5, 6}));
        QCOMPARE(d.reg("color/3"), bytesOf({255, 128, 0}));
        QCOMPARE(numbers(d.stores.stored(0, "color/3")), QList<int>({255, 128, 0}));
        d.link.dev->clearLog();
        // The getters answer from profile 0 without touching the device, as the empty log shows.
        // ledType gives back only the last five values passed.
        QCOMPARE(numbers(d.ops.ledType()), QList<int>({2, 3, 4, 5, 6}));
        QCOMPARE(numbers(d.ops.color(3)), QList<int>({255, 128, 0}));
        QVERIFY(d.ops.color(4).isEmpty());
        QVERIFY(d.link.dev->log().empty());
        d.profiles.setCurrentProfile(1);
        // Profile 1 was never written, so nothing is found once it is current.
        QVERIFY(d.ops.ledType().isEmpty());
    }

    void plainCommands() {
        Device d(Kind::Keyboard);
        d.ops.setKeyboardOption(1, 2, 3, 4);
        d.ops.setButtonSensitivity(5, 6, 7, 8, 2);
        d.ops.setControlIndicatorLight(3, 9);
        d.ops.setKeyboardMode(2);
        // setRecoveryData runs last because it puts registers back to their defaults. That is why
        // sens/2 and mode no longer hold what was just sent.
        d.ops.setRecoveryData();
        QVERIFY(d.link.idle());
        const auto cmds = d.link.commands();
        QCOMPARE(int(cmds.size()), 5);
        QCOMPARE(toHex(cmds[0]), QStringLiteral("00 03 01 02 03 04 00 00 F2"));
        QCOMPARE(toHex(cmds[1]), QStringLiteral("00 04 05 06 07 08 02 00 DF"));
        QCOMPARE(toHex(cmds[4]), QStringLiteral("00 13 FF 00 00 00 00 00 ED"));
        QCOMPARE(d.reg("sens/2"), Bytes{});  // recovery restored the defaults
        QCOMPARE(d.reg("mode"), Bytes{0});
    }

    void deviceReads() {
        Device d(Kind::Keyboard);
        // The firmware bytes print as two lowercase hex digits each, joined by a dot.
        d.link.dev->setFirmwareVersion(0x1A, 0x05);
        // The existing registers are copied and only these entries are replaced, so the rest of
        // the device's state is kept.
        d.link.dev->setRegisters([&] {
            auto r = d.link.dev->registers();
            r["options"] = {1, 2, 3, 4};
            r["sens/0"] = {5, 6, 7, 8};
            r["mode"] = {2};
            r["profile"] = {7};
            r["kmatrix"] = Bytes(512, 0x33);
            r["onoff"] = Bytes(21, 0x44);
            r["kmacro/5"] = Bytes(192, 0x55);
            return r;
        }());
        QCOMPARE(d.ops.fwVersion(), std::optional<QString>(QStringLiteral("1a.05")));
        QCOMPARE(d.ops.keyboardOption(), std::optional<QVariantList>(ints({1, 2, 3, 4})));
        QCOMPARE(d.ops.buttonSensitivity(), std::optional<QVariantList>(ints({5, 6, 7, 8})));
        QCOMPARE(d.ops.keyboardMode(), std::optional<int>(2));
        QCOMPARE(d.ops.currentProfile(), std::optional<int>(7));
        QCOMPARE(d.ops.keyMatrix(), std::optional<QVariantList>(QVariantList(512, 0x33)));
        QCOMPARE(d.ops.keyOnOff(), std::optional<QVariantList>(QVariantList(21, 0x44)));
        QCOMPARE(d.ops.macroKey(5), std::optional<QVariantList>(QVariantList(192, 0x55)));
    }

    // A read that got no answer answers nothing, never zeros that look like settings.
    void deviceReadsWithoutADeviceAnswerNothing() {
        // With opening failing, every getter must return an empty optional.
        Device d(Kind::Keyboard);
        d.link.dev->setFaults(deviceGone());
        QVERIFY(!d.ops.fwVersion());
        QVERIFY(!d.ops.keyboardOption());
        QVERIFY(!d.ops.buttonSensitivity());
        QVERIFY(!d.ops.keyboardMode());
        QVERIFY(!d.ops.currentProfile());
        QVERIFY(!d.ops.reportRate());
        QVERIFY(!d.ops.keyMatrix());
        QVERIFY(!d.ops.keyOnOff());
        QVERIFY(!d.ops.macroKey(1));
    }
};

QTEST_GUILESS_MAIN(TestKeyboardOps)
#include "tst_keyboard_ops.moc"
