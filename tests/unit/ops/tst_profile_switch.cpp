// Switching profiles as the profile menu, x7ctl and follow-apps do: the host's index, the
// command the device receives, the pointer settings the new profile keeps, and reading back
// the device's profile.
#include "OpsFixture.h"
#include "PointerOps.h"
#include "ProfileSwitch.h"
#include "RecordingPointer.h"

using Kind = VirtualDevice::Kind;
Q_DECLARE_METATYPE(Kind)

namespace {
struct Switcher {
    explicit Switcher(Kind kind = Kind::Mouse) : link(kind) {}
    Link link;
    Stores stores;
    ProfileStore& profiles = stores.profiles;
    RecordingPointer desktop;
    PointerOps pointer{profiles, desktop, *link.hid};
    ProfileSwitch profileSwitch{profiles, *link.hid, pointer};

    // Stores slider positions in `profile` as the sensor page would, without the desktop
    // seeing them.
    void keep(int profile, std::initializer_list<std::pair<const char*, int>> positions) {
        QSettings* s = profiles.settings(profile);
        for (const auto& [key, value] : positions)
            s->setValue(QString::fromLatin1(key), value);
    }
};
VirtualDevice::Faults gone() {
    VirtualDevice::Faults f;
    f.disappeared = true;
    return f;
}
}  // namespace

class TestProfileSwitch : public QObject {
    Q_OBJECT
private slots:
    void menuChoice_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("index");     // afterwards
        QTest::addColumn<QString>("sent");  // command frame, or empty for none
        QTest::newRow("mouse, new profile")
            << Kind::Mouse << 3 << 3 << "00 02 03 00 00 00 00 00 FA";
        QTest::newRow("keyboard, new profile")
            << Kind::Keyboard << 3 << 3 << "00 02 03 00 00 00 00 00 FA";
        QTest::newRow("mouse, same profile") << Kind::Mouse << 0 << 0 << "";
        QTest::newRow("mouse, no such profile") << Kind::Mouse << 10 << 0 << "";
        QTest::newRow("keyboard, no such profile") << Kind::Keyboard << -1 << 0 << "";
    }
    void menuChoice() {
        QFETCH(Kind, kind);
        QFETCH(int, profile);
        QFETCH(int, index);
        QFETCH(QString, sent);
        Switcher s(kind);
        s.profileSwitch.choose(profile);
        QVERIFY(s.link.idle());
        QCOMPARE(s.profiles.currentProfile(), index);
        const auto cmds = s.link.commands();
        QCOMPARE(cmds.empty(), sent.isEmpty());
        if (!sent.isEmpty()) {
            QCOMPARE(int(cmds.size()), 1);
            QCOMPARE(toHex(cmds.front()), sent);
            QCOMPARE(s.link.dev->reg("profile"), Bytes{3});
        }
        QVERIFY(s.stores.storedKeys(0).isEmpty());
    }

    void theNewProfilesPointerSettingsReachTheDesktop() {
        Switcher s;
        s.keep(4, {{"sensor/cursorSpeed_X7", 7},
                   {"sensor/verticalScrollLines_X7", 2},
                   {"sensor/doubleClickSpeed_X7", 5}});
        s.keep(5, {{"sensor/cursorSpeed_X7", 3}});
        QVERIFY(s.profileSwitch.switchTo(4));
        QCOMPARE(s.desktop.calls, QStringList({"speed 14", "lines 3", "double-click 550"}));
        // A setting the profile never stored stays as the desktop has it.
        s.desktop.calls.clear();
        QVERIFY(s.profileSwitch.switchTo(5));
        QCOMPARE(s.desktop.calls, QStringList({"speed 6"}));
        s.desktop.calls.clear();
        QVERIFY(s.profileSwitch.switchTo(6));
        QVERIFY(s.desktop.calls.isEmpty());
        // Nothing of the profiles was rewritten on the way.
        QCOMPARE(s.stores.storedKeys(6), QStringList());
        QCOMPARE(s.stores.storedKeys(5), QStringList({"sensor/cursorSpeed_X7"}));
    }

    void switchingAgainResendsAndReapplies() {
        // x7ctl and follow-apps start from an index that says nothing about the device.
        Switcher s;
        s.keep(0, {{"sensor/cursorSpeed_X7", 5}});
        QVERIFY(s.profileSwitch.switchTo(0));
        QVERIFY(s.link.idle());
        QCOMPARE(int(s.link.commands().size()), 1);
        QCOMPARE(s.desktop.calls, QStringList({"speed 10"}));
        QVERIFY(!s.profileSwitch.switchTo(10));
        QVERIFY(s.link.idle());
        QCOMPARE(int(s.link.commands().size()), 1);
    }

    void deviceProfileIsReadBack() {
        Switcher s;
        QVERIFY(s.profileSwitch.switchTo(8));
        QVERIFY(s.profileSwitch.deviceIsOn(8, 5000));
        QCOMPARE(s.profileSwitch.deviceProfile(), std::optional<int>(8));
        // The window at start takes the device's profile without sending or applying anything.
        s.profiles.setCurrentProfile(0);
        s.link.dev->clearLog();
        s.desktop.calls.clear();
        QVERIFY(s.profileSwitch.adoptDeviceProfile());
        QCOMPARE(s.profiles.currentProfile(), 8);
        QVERIFY(s.desktop.calls.isEmpty());
        QCOMPARE(toHex(s.link.commands().at(0)).left(5), QStringLiteral("00 82"));
        QCOMPARE(int(s.link.commands().size()), 1);
    }

    // Adopting the device's profile at start applies nothing, so it does not even ask for the
    // desktop's pointer settings; a switch does.
    void pointerSettingsAreMadeByTheFirstSwitch() {
        Switcher s;
        int asked = 0;
        ProfileSwitch lazy(s.profiles, *s.link.hid, [&]() -> PointerOps& {
            ++asked;
            return s.pointer;
        });
        QVERIFY(lazy.adoptDeviceProfile());
        QCOMPARE(asked, 0);
        QVERIFY(lazy.switchTo(2));
        QCOMPARE(asked, 1);
    }

    void aDeviceThatDoesNotAnswerHasNoProfile() {
        Switcher s;
        s.profiles.setCurrentProfile(2);
        s.link.dev->setFaults(gone());
        QCOMPARE(s.profileSwitch.deviceProfile(), std::nullopt);
        QVERIFY(!s.profileSwitch.adoptDeviceProfile());
        QCOMPARE(s.profiles.currentProfile(), 2);
        QVERIFY(s.profileSwitch.switchTo(4));
        QVERIFY(!s.profileSwitch.deviceIsOn(4, 5000));
    }

    void aProfileByteOutsideTheSlotsIsNoProfile() {
        Switcher s;
        auto regs = s.link.dev->registers();
        regs["profile"] = {10};
        s.link.dev->setRegisters(regs);
        QCOMPARE(s.profileSwitch.deviceProfile(), std::nullopt);
        QVERIFY(!s.profileSwitch.adoptDeviceProfile());
        QCOMPARE(s.profiles.currentProfile(), 0);
    }
};

QTEST_GUILESS_MAIN(TestProfileSwitch)
#include "tst_profile_switch.moc"
