/*
 * Tests InputCore, which turns hook-style key events (scan code plus flags) and mouse messages
 * into usages and button codes. Key events go through KeyTables: scan code to virtual key, then
 * virtual key to usage, with a layout flag choosing the backslash row. For keys the core keeps a
 * down or up state per usage and calls the keyboard callback only when that state changes. Mouse
 * messages are reported each time they arrive. The Recorder registers both callbacks with itself
 * as context and keeps the reports in order, so each test compares whole sequences.
 */
#include <QtTest>
#include <set>
#include <vector>

#include "InputCore.h"
#include "MouseButtons.h"

using namespace x7input;

namespace {

// Short names for the two flag bits the table rows combine.
constexpr uint32_t E = kKeyFlagExtended;
constexpr uint32_t ALT = kKeyFlagAltDown;

// One callback report: a usage for keys, a button code for the mouse; key reports always carry x
// and y of 0.
struct Report {
    uint8_t code;
    bool isDown;
    int x, y;
    bool operator==(const Report& o) const {
        return code == o.code && isDown == o.isDown && x == o.x && y == o.y;
    }
};

// Registers itself with a core and keeps every report in order.
struct Recorder {
    std::vector<Report> reports;
    // Captureless lambdas convert to the plain function pointers the core takes. Since this is
    // passed as context, the Recorder must stay in place for as long as the core may call back.
    explicit Recorder(InputCore& core) {
        core.setKeyboardCallback(
            [](uint8_t usage, bool isDown, void* self) {
                static_cast<Recorder*>(self)->reports.push_back({usage, isDown, 0, 0});
            },
            this);
        core.setMouseCallback(
            [](uint8_t button, bool isDown, int x, int y, void* self) {
                static_cast<Recorder*>(self)->reports.push_back({button, isDown, x, y});
            },
            this);
    }
};

}  // namespace

class TestInputCore : public QObject {
    Q_OBJECT
private slots:
    // 105 scan-to-virtual-key rows and 121 virtual-key-to-usage rows.
    void tablesHaveTheirSizes() {
        const KeyTables tables;
        QCOMPARE(tables.scanToVkSize(), size_t(105));
        QCOMPARE(tables.vkToUsageSize(), size_t(121));
    }

    void everyScanRowReachesAUsageAndOnlyTheListedVkRowsAreUnreachable() {
        const KeyTables tables;
        std::set<uint8_t> reached;
        // Every scan row must map to its virtual key, and that virtual key must have a non-zero
        // usage; each key reached this way is noted.
        for (const ScanToVkRow& row : kScanToVkRows) {
            QCOMPARE(tables.scanToVk(row.key), row.vk);
            QVERIFY2(tables.vkToUsage(row.vk) != 0, qPrintable(QString::number(row.key, 16)));
            reached.insert(row.vk);
        }
        std::set<uint8_t> unreachable;
        for (const VkToUsageRow& row : kVkToUsageRows)
            if (!reached.count(row.vk))
                unreachable.insert(row.vk);
        // Virtual keys with a usage row that no scan row reaches. Adding a scan row to one of
        // these, or a usage row no scan code reaches, changes the set and fails the test.
        const std::set<uint8_t> expected{0x5C, 0x7C, 0x7D, 0x7E, 0x7F, 0x80, 0x81, 0x82,
                                         0x83, 0x84, 0x85, 0x87, 0xC1, 0xC2, 0xEB, 0xFF};
        QVERIFY(unreachable == expected);
    }

    void layoutFlagChoosesTheBackslashRow_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("usage");
        // Flag 0 gives usage 0x31 and any other value gives 0x32; the table size stays 121, so the
        // flag changes a row's value rather than adding a row.
        QTest::newRow("flag 0") << 0 << 0x31;
        QTest::newRow("flag 1") << 1 << 0x32;
        QTest::newRow("flag FF") << 0xFF << 0x32;
    }
    void layoutFlagChoosesTheBackslashRow() {
        QFETCH(int, flag);
        QFETCH(int, usage);
        InputCore core(static_cast<uint8_t>(flag));
        QCOMPARE(int(core.tables().vkToUsage(0xDC)), usage);
        // Scan 0x2B reaches virtual key 0xDC, so the full key path must agree with the table
        // lookup.
        QCOMPARE(int(core.usageForKey(0x2B, 0)), usage);
        QCOMPARE(core.tables().vkToUsageSize(), size_t(121));
    }

    // A key pressed under layout 0 stays down under its old usage 0x31; pressing it again after
    // the switch reports 0x32, which was still up.
    void setLayoutKeepsKeyStates() {
        InputCore core;
        core.keyEvent(0x2B, 0, true);
        core.setLayout(1);
        QVERIFY(core.isKeyDown(0x31));
        QCOMPARE(int(core.keyEvent(0x2B, 0, true)), 0x32);
    }

    // One key event each, from a fresh core: the usage reported, or 0 for nothing.
    void keyUsage_data() {
        QTest::addColumn<uint>("scan");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<int>("usage");
        QTest::newRow("A") << 0x1Eu << 0u << 0x04;
        QTest::newRow("Escape") << 0x01u << 0u << 0x29;
        QTest::newRow("1") << 0x02u << 0u << 0x1E;
        QTest::newRow("0") << 0x0Bu << 0u << 0x27;
        QTest::newRow("Enter") << 0x1Cu << 0u << 0x28;
        QTest::newRow("keypad Enter") << 0x1Cu << E << 0x58;
        QTest::newRow("Print Screen") << 0x37u << E << 0x46;
        QTest::newRow("keypad *") << 0x37u << 0u << 0x55;
        // Scan 0x54 counts as Print Screen only with the Alt flag, with or without the extended
        // flag.
        QTest::newRow("Alt+Print Screen") << 0x54u << ALT << 0x46;
        QTest::newRow("Alt+Print Screen, extended") << 0x54u << (ALT | E) << 0x46;
        QTest::newRow("scan 54 without Alt") << 0x54u << 0u << 0;
        QTest::newRow("Pause") << 0x45u << 0u << 0x48;
        QTest::newRow("Num Lock") << 0x45u << E << 0x53;
        QTest::newRow("Ctrl+Break") << 0x46u << E << 0x48;
        QTest::newRow("Scroll Lock") << 0x46u << 0u << 0x47;
        QTest::newRow("Right Shift") << 0x36u << E << 0xE5;
        // Scan 0x36 is Right Shift only when it carries the extended flag, which is how the evdev
        // translator sends it.
        QTest::newRow("36 without the flag") << 0x36u << 0u << 0;
        QTest::newRow("Left Shift") << 0x2Au << 0u << 0xE1;
        QTest::newRow("Right Ctrl") << 0x1Du << E << 0xE4;
        QTest::newRow("Right Alt") << 0x38u << E << 0xE6;
        QTest::newRow("Left Windows") << 0x5Bu << E << 0xE3;
        QTest::newRow("Right Windows") << 0x5Cu << E << 0;
        QTest::newRow("Menu") << 0x5Du << E << 0x65;
        QTest::newRow("keypad /") << 0x35u << E << 0x54;
        QTest::newRow("/") << 0x35u << 0u << 0x38;
        QTest::newRow("Up") << 0x48u << E << 0x52;
        QTest::newRow("keypad 8") << 0x48u << 0u << 0x60;
        QTest::newRow("Delete") << 0x53u << E << 0x4C;
        QTest::newRow("ISO key") << 0x56u << 0u << 0x64;
        QTest::newRow("F12") << 0x58u << 0u << 0x45;
        QTest::newRow("F23") << 0x6Eu << 0u << 0x72;
        QTest::newRow("mute (20 extended)") << 0x20u << E << 0;
        QTest::newRow("D (20)") << 0x20u << 0u << 0x07;
        QTest::newRow("scan 0") << 0x00u << 0u << 0;
        // Above 0xFF the scan code counts as 0 and only the extended flag is left.
        QTest::newRow("scan 11E") << 0x11Eu << 0u << 0;
        // Scan 0x146 counts as scan 0 with the extended flag, which maps to no key.
        QTest::newRow("scan 146, extended") << 0x146u << E << 0;
        // Setting every bit of the upper flag word still leaves A at usage 0x04.
        QTest::newRow("other flag bits") << 0x1Eu << 0xFFFFFF00u << 0x04;
    }
    void keyUsage() {
        QFETCH(uint, scan);
        QFETCH(uint, flags);
        QFETCH(int, usage);
        InputCore core;
        Recorder rec(core);
        QCOMPARE(int(core.keyEvent(scan, flags, true)), usage);
        // A result of 0 means the callback was not called at all.
        if (usage == 0) {
            QVERIFY(rec.reports.empty());
        } else {
            QCOMPARE(rec.reports.size(), size_t(1));
            QCOMPARE(int(rec.reports[0].code), usage);
            QVERIFY(rec.reports[0].isDown);
        }
    }

    void onlyChangesOfStateAreReported() {
        InputCore core;
        Recorder rec(core);
        // The release comes before any press, so no report is made for it.
        core.keyEvent(0x1E, 0, false);  // a release never seen pressed: already up
        // Five presses make one report; the later four find the key already down.
        for (int repeat = 0; repeat < 5; ++repeat)
            core.keyEvent(0x1E, 0, true);
        QVERIFY(core.isKeyDown(0x04));
        core.keyEvent(0x1E, 0, false);
        core.keyEvent(0x1E, 0, false);
        const std::vector<Report> expected{{0x04, true, 0, 0}, {0x04, false, 0, 0}};
        QVERIFY(rec.reports == expected);
        QVERIFY(!core.isKeyDown(0x04));
    }

    void keysThatShareAUsageShareItsState() {
        // Print Screen pressed with Alt (54) and released without it (37 extended), and
        // Ctrl+Break against Pause: one key each, one state.
        InputCore core;
        Recorder rec(core);
        // Print Screen goes down as 0x54 with Alt and again as 0x37 extended; the second finds
        // 0x46 already down and makes no report. Ctrl+Break (0x46 extended) and Pause (0x45) both
        // map to 0x48, so Pause's release ends the press.
        core.keyEvent(0x54, ALT, true);
        core.keyEvent(0x37, E, true);
        core.keyEvent(0x37, E, false);
        core.keyEvent(0x46, E, true);
        core.keyEvent(0x45, 0, false);
        const std::vector<Report> expected{
            {0x46, true, 0, 0}, {0x46, false, 0, 0}, {0x48, true, 0, 0}, {0x48, false, 0, 0}};
        QVERIFY(rec.reports == expected);
    }

    void noCallbackStillTracksState() {
        InputCore core;
        // With no callback the state is still kept: the second press returns 0 because the key is
        // already down.
        QCOMPARE(int(core.keyEvent(0x1E, 0, true)), 0x04);
        QCOMPARE(int(core.keyEvent(0x1E, 0, true)), 0);
        QCOMPARE(int(core.mouseMessage(kWmLButtonDown, 1, 2)), 0xF0);
    }

    void keyDownMessages_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("message");
        QTest::addColumn<bool>("isDown");
        // Only code 0 with a key-down or system-key-down message counts as a press; any other code
        // gives false, even for WM_KEYDOWN.
        QTest::newRow("WM_KEYDOWN") << 0 << 0x100u << true;
        QTest::newRow("WM_SYSKEYDOWN") << 0 << 0x104u << true;
        QTest::newRow("WM_KEYUP") << 0 << 0x101u << false;
        QTest::newRow("WM_SYSKEYUP") << 0 << 0x105u << false;
        QTest::newRow("WM_KEYDOWN, code 3") << 3 << 0x100u << false;
        QTest::newRow("WM_KEYDOWN, code -1") << -1 << 0x100u << false;
    }
    void keyDownMessages() {
        QFETCH(int, code);
        QFETCH(uint, message);
        QFETCH(bool, isDown);
        QCOMPARE(isKeyDownMessage(code, message), isDown);
    }

    void mouseMessages_data() {
        QTest::addColumn<uint>("message");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("isDown");
        // Left, right and middle down and up map to 0xF0, 0xF1 and 0xF2. Double clicks, moves,
        // wheels and extra buttons give 0 and no report.
        QTest::newRow("left down") << 0x201u << 0xF0 << true;
        QTest::newRow("left up") << 0x202u << 0xF0 << false;
        QTest::newRow("left double click") << 0x203u << 0 << false;
        QTest::newRow("right down") << 0x204u << 0xF1 << true;
        QTest::newRow("right up") << 0x205u << 0xF1 << false;
        QTest::newRow("right double click") << 0x206u << 0 << false;
        QTest::newRow("middle down") << 0x207u << 0xF2 << true;
        QTest::newRow("middle up") << 0x208u << 0xF2 << false;
        QTest::newRow("middle double click") << 0x209u << 0 << false;
        QTest::newRow("move") << 0x200u << 0 << false;
        QTest::newRow("wheel") << 0x20Au << 0 << false;
        QTest::newRow("extra button down") << 0x20Bu << 0 << false;
        QTest::newRow("extra button up") << 0x20Cu << 0 << false;
        QTest::newRow("horizontal wheel") << 0x20Eu << 0 << false;
    }
    void mouseMessages() {
        QFETCH(uint, message);
        QFETCH(int, button);
        QFETCH(bool, isDown);
        InputCore core;
        Recorder rec(core);
        // The coordinates are passed to the callback unchanged, including a negative x.
        QCOMPARE(int(core.mouseMessage(message, -5, 1200)), button);
        if (button == 0) {
            QVERIFY(rec.reports.empty());
        } else {
            QCOMPARE(rec.reports.size(), size_t(1));
            QVERIFY((rec.reports[0] == Report{uint8_t(button), isDown, -5, 1200}));
        }
    }

    void fastClicksAreEachReported() {
        // A double click as the hook sees it: down, up, double-click message, up. No filtering.
        InputCore core;
        Recorder rec(core);
        // The double-click message makes no report, but the second up and both later downs are
        // each reported: mouse buttons keep no state.
        for (uint32_t m : {kWmLButtonDown, kWmLButtonUp, kWmLButtonDblClk, kWmLButtonUp,
                           kWmLButtonDown, kWmLButtonDown})
            core.mouseMessage(m, 10, 20);
        const std::vector<Report> expected{{0xF0, true, 10, 20},
                                           {0xF0, false, 10, 20},
                                           {0xF0, false, 10, 20},
                                           {0xF0, true, 10, 20},
                                           {0xF0, true, 10, 20}};
        QVERIFY(rec.reports == expected);
    }

    void callbacksCanBeCleared() {
        InputCore core;
        Recorder rec(core);
        // Null function and context clear both callbacks; key state is still kept, as the final
        // check shows.
        core.setKeyboardCallback(nullptr, nullptr);
        core.setMouseCallback(nullptr, nullptr);
        core.keyEvent(0x1E, 0, true);
        core.mouseMessage(kWmLButtonDown, 0, 0);
        QVERIFY(rec.reports.empty());
        QVERIFY(core.isKeyDown(0x04));
    }
};

QTEST_GUILESS_MAIN(TestInputCore)
#include "tst_input_core.moc"
