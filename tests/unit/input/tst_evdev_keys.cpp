// The Linux side of the capture: Linux key codes (X key codes - 8) must reach the core in the
// words the Windows hook would use, so every key reports the same usage on both.
#include <QtTest>

#include "EvdevKeys.h"
#include "InputCore.h"
#include "MouseButtons.h"

using namespace x7input;

class TestEvdevKeys : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a Linux key code, the scan byte and extended flag it must become, and the
    // usage the core then reports, with 0 for none.
    void scanCodes_data() {
        QTest::addColumn<int>("evdev");
        QTest::addColumn<int>("scan");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("usage");  // what the core then reports
        QTest::newRow("reserved") << 0 << 0x00 << false << 0;
        QTest::newRow("Escape") << 1 << 0x01 << false << 0x29;
        QTest::newRow("A") << 30 << 0x1E << false << 0x04;
        QTest::newRow("1") << 2 << 0x02 << false << 0x1E;
        QTest::newRow("Enter") << 28 << 0x1C << false << 0x28;
        QTest::newRow("keypad Enter") << 96 << 0x1C << true << 0x58;
        QTest::newRow("Left Shift") << 42 << 0x2A << false << 0xE1;
        QTest::newRow("Right Shift") << 54 << 0x36 << true << 0xE5;
        QTest::newRow("Left Ctrl") << 29 << 0x1D << false << 0xE0;
        QTest::newRow("Right Ctrl") << 97 << 0x1D << true << 0xE4;
        QTest::newRow("Left Alt") << 56 << 0x38 << false << 0xE2;
        QTest::newRow("Right Alt") << 100 << 0x38 << true << 0xE6;
        QTest::newRow("Left Windows") << 125 << 0x5B << true << 0xE3;
        // Right Windows gets the scan code the hook would send, yet the core reports no usage for
        // it, as in the core's own table test.
        QTest::newRow("Right Windows") << 126 << 0x5C << true << 0;
        QTest::newRow("Menu") << 127 << 0x5D << true << 0x65;
        QTest::newRow("Pause") << 119 << 0x45 << false << 0x48;
        QTest::newRow("Num Lock") << 69 << 0x45 << true << 0x53;
        QTest::newRow("Scroll Lock") << 70 << 0x46 << false << 0x47;
        QTest::newRow("Print Screen") << 99 << 0x37 << true << 0x46;
        QTest::newRow("keypad *") << 55 << 0x37 << false << 0x55;
        QTest::newRow("keypad /") << 98 << 0x35 << true << 0x54;
        QTest::newRow("keypad 7") << 71 << 0x47 << false << 0x5F;
        QTest::newRow("keypad .") << 83 << 0x53 << false << 0x63;
        QTest::newRow("Home") << 102 << 0x47 << true << 0x4A;
        QTest::newRow("Up") << 103 << 0x48 << true << 0x52;
        QTest::newRow("Left") << 105 << 0x4B << true << 0x50;
        QTest::newRow("Right") << 106 << 0x4D << true << 0x4F;
        QTest::newRow("Down") << 108 << 0x50 << true << 0x51;
        QTest::newRow("Page Down") << 109 << 0x51 << true << 0x4E;
        QTest::newRow("Insert") << 110 << 0x52 << true << 0x49;
        QTest::newRow("Delete") << 111 << 0x53 << true << 0x4C;
        QTest::newRow("ISO key") << 86 << 0x56 << false << 0x64;
        QTest::newRow("F11") << 87 << 0x57 << false << 0x44;
        QTest::newRow("F12") << 88 << 0x58 << false << 0x45;
        // F13 and F24 get scan bytes but no usage, while F23 reaches 0x72: a scan byte alone does
        // not make the core report.
        QTest::newRow("F13") << 183 << 0x64 << false << 0;
        QTest::newRow("F23") << 193 << 0x6E << false << 0x72;
        QTest::newRow("F24") << 194 << 0x76 << false << 0;
        // Media keys share scan bytes with letters; only the flag keeps them from typing.
        QTest::newRow("Mute") << 113 << 0x20 << true << 0;
        QTest::newRow("Volume Up") << 115 << 0x30 << true << 0;
        QTest::newRow("Play/Pause") << 164 << 0x22 << true << 0;
        QTest::newRow("Previous Track") << 165 << 0x10 << true << 0;
        // A code with no key and a mouse button code both come out as scan 0 without the flag,
        // which the core ignores.
        QTest::newRow("unassigned 84") << 84 << 0x00 << false << 0;
        QTest::newRow("a button code") << 0x110 << 0x00 << false << 0;
    }
    void scanCodes() {
        QFETCH(int, evdev);
        QFETCH(int, scan);
        QFETCH(bool, extended);
        QFETCH(int, usage);
        // The table lookup is checked on its own first, before the translator and core are run.
        const ScanCode code = evdevToScan(static_cast<uint16_t>(evdev));
        QCOMPARE(int(code.scan), scan);
        QCOMPARE(code.extended, extended);

        EvdevKeyTranslator translator;
        InputCore core;
        // translateXKeycode takes X key codes, so 8 is added to the Linux code; 30 for A becomes
        // 38.
        const HookKeyEvent down = translator.translateXKeycode(evdev + 8, true);
        QCOMPARE(int(core.keyEvent(down.scanCode, down.flags, down.isDown)), usage);
        const HookKeyEvent up = translator.translateXKeycode(evdev + 8, false);
        // A release must carry kKeyFlagUp, so the core can tell it from a press of the same scan
        // code.
        QCOMPARE(up.flags & kKeyFlagUp, kKeyFlagUp);
        // The release reports the same usage as the press, so both land on one key state.
        QCOMPARE(int(core.keyEvent(up.scanCode, up.flags, up.isDown)), usage);
        // After the release the key must be up again; a row with usage 0 has no key state to
        // check.
        QVERIFY(!core.isKeyDown(static_cast<uint8_t>(usage)) || usage == 0);
    }

    // Keys 1 to 83 match their Linux codes one for one; only Right Shift (54) and Num Lock (69)
    // also carry the extended flag.
    void identityRangeCoversTheMainBlock() {
        // Escape to keypad Delete are their own scan codes, the two flagged keys aside.
        for (uint16_t k = 1; k <= 83; ++k) {
            const ScanCode code = evdevToScan(k);
            QCOMPARE(int(code.scan), int(k));
            QCOMPARE(code.extended, k == 54 || k == 69);
        }
    }

    // Sequences through translator and core: the modifiers held change the words, as on Windows.
    void modifierSequences_data() {
        QTest::addColumn<QList<int>>("events");   // Linux key code, negative for a release
        QTest::addColumn<QList<int>>("reports");  // usage, negative for a release
        // With Alt held the translator sends Print Screen as scan 0x54, which the core still
        // reports as 0x46.
        QTest::newRow("Alt+Print Screen")
            << QList<int>{56, 99, -99, -56} << QList<int>{0xE2, 0x46, -0x46, -0xE2};
        // Releasing Right Alt before Print Screen still yields one release each, in the order let
        // go.
        QTest::newRow("Right Alt+Print Screen, Alt let go first")
            << QList<int>{100, 99, -100, -99} << QList<int>{0xE6, 0x46, -0xE6, -0x46};
        // Pause pressed with Ctrl reports the Pause usage 0x48.
        QTest::newRow("Ctrl+Pause")
            << QList<int>{29, 119, -119, -29} << QList<int>{0xE0, 0x48, -0x48, -0xE0};
        QTest::newRow("Right Ctrl+Pause, Ctrl let go first")
            << QList<int>{97, 119, -97, -119} << QList<int>{0xE4, 0x48, -0xE4, -0x48};
        // The repeated presses of a held key report nothing, since the core reports only changes
        // of state.
        QTest::newRow("held A repeats") << QList<int>{30, 30, 30, -30} << QList<int>{0x04, -0x04};
        // Right Windows produces no report in either direction.
        QTest::newRow("Right Windows") << QList<int>{126, -126} << QList<int>{};
    }
    void modifierSequences() {
        QFETCH(QList<int>, events);
        QFETCH(QList<int>, reports);
        EvdevKeyTranslator translator;
        InputCore core;
        QList<int> seen;
        core.setKeyboardCallback(
            [](uint8_t usage, bool isDown, void* list) {
                static_cast<QList<int>*>(list)->append(isDown ? usage : -usage);
            },
            &seen);
        for (int e : events) {
            // translate takes Linux key codes directly, unlike translateXKeycode; the sign of the
            // entry picks press or release.
            const HookKeyEvent k = translator.translate(static_cast<uint16_t>(std::abs(e)), e > 0);
            core.keyEvent(k.scanCode, k.flags, k.isDown);
        }
        QCOMPARE(seen, reports);
    }

    void altSetsTheAltDownFlag() {
        EvdevKeyTranslator t;
        // The translator keeps Alt state across calls: A alone has no Alt flag, but after Right
        // Alt (100) goes down every key carries kKeyFlagAltDown.
        QCOMPARE(t.translate(30, true).flags & kKeyFlagAltDown, 0u);
        QCOMPARE(t.translate(100, true).flags & kKeyFlagAltDown, kKeyFlagAltDown);
        QCOMPARE(t.translate(30, true).flags & kKeyFlagAltDown, kKeyFlagAltDown);
        // While Alt is held, Print Screen (99) comes out as scan 0x54.
        QCOMPARE(t.translate(99, true).scanCode, 0x54u);
        QCOMPARE(t.translate(100, false).flags & kKeyFlagAltDown, 0u);
        // Once Alt is released, Print Screen goes back to scan 0x37.
        QCOMPARE(t.translate(99, true).scanCode, 0x37u);
    }

    void xKeycodesBelowEightHaveNoKey() {
        EvdevKeyTranslator t;
        // Codes below 8 and one far above any key code each give scan 0.
        for (int code : {-1, 0, 7, 0x10008})
            QCOMPARE(t.translateXKeycode(code, true).scanCode, 0u);
        // 38 minus 8 is 30, the Linux code for A, which becomes scan 0x1E.
        QCOMPARE(t.translateXKeycode(8 + 30, true).scanCode, 0x1Eu);
    }

    void xButtons_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("isDown");
        QTest::addColumn<uint>("message");
        // Only X buttons 1, 2 and 3 map to left, middle and right window messages; wheel steps,
        // back, forward and button 0 give message 0.
        QTest::newRow("left press") << 1 << true << kWmLButtonDown;
        QTest::newRow("left release") << 1 << false << kWmLButtonUp;
        QTest::newRow("middle press") << 2 << true << kWmMButtonDown;
        QTest::newRow("middle release") << 2 << false << kWmMButtonUp;
        QTest::newRow("right press") << 3 << true << kWmRButtonDown;
        QTest::newRow("right release") << 3 << false << kWmRButtonUp;
        QTest::newRow("wheel up") << 4 << true << 0u;
        QTest::newRow("wheel right") << 7 << true << 0u;
        QTest::newRow("back") << 8 << true << 0u;
        QTest::newRow("forward") << 9 << false << 0u;
        QTest::newRow("button 0") << 0 << true << 0u;
    }
    void xButtons() {
        QFETCH(int, button);
        QFETCH(bool, isDown);
        QFETCH(uint, message);
        QCOMPARE(xButtonMessage(button, isDown), message);
    }
};

QTEST_GUILESS_MAIN(TestEvdevKeys)
#include "tst_evdev_keys.moc"
