// Every device command, checked by the frame and reports that reached the simulated device
// and by the registers it changed or answered from.
#include <functional>

#include "FaultList.h"
#include "LinkFixture.h"

using Kind = VirtualDevice::Kind;
using Call = std::function<bool(Link&)>;
// Lets QTest data columns hold these types, so each row can carry its own command call, device
// kind and byte values.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Bytes)

namespace {
// Consecutive bytes from `from`, wrapping past 255: ramp(4, 40) is 40..43, and ramp(512, 0) runs
// 0..255 twice.
Bytes ramp(int n, int from = 1) {
    Bytes b(n);
    for (int i = 0; i < n; ++i)
        b[i] = uint8_t(from + i);
    return b;
}
// Copies at most N bytes and leaves the rest zero, so a shorter vector is zero-filled and a longer
// one is cut off.
template <size_t N>
std::array<uint8_t, N> block(const Bytes& b) {
    std::array<uint8_t, N> out{};
    std::copy_n(b.begin(), std::min(b.size(), N), out.begin());
    return out;
}
template <size_t N>
Bytes bytes(const std::array<uint8_t, N>& a) {
    return Bytes(a.begin(), a.end());
}
// Zero-fills b up to size; it never shrinks b, because resize to a larger size only appends.
Bytes padded(Bytes b, size_t size) {
    b.resize(size, 0);
    return b;
}
// The first frame that reached the device with command `code`, or an empty text.
QString frameOf(const Link& link, uint8_t code) {
    // Byte 0 of each logged frame is the report id, so byte 1 is the command code that is matched.
    for (const Bytes& c : link.commands())
        if (c.size() > 1 && c[1] == code)
            return toHex(c);
    return {};
}
}  // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    // In every expected frame the last byte is 0xFF minus the low byte of the sum of bytes 1 to 7.
    // For "00 03 02 03 40 05 00 00 B2", 03+02+03+40+05 = 4D, and FF-4D = B2.
    void writes_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("frame");  // the frame before scrambling
        QTest::addColumn<int>("reports");    // bulk output reports
        QTest::addColumn<QString>("reg");    // register the device changed
        QTest::addColumn<Bytes>("value");
        const Kind M = Kind::Mouse, K = Kind::Keyboard;
        QTest::newRow("03 function options") << M << Call([](Link& l) {
            return l.mouse().setFunctionOptions({2, 3, 0x40, 5});
        }) << "00 03 02 03 40 05 00 00 B2" << 0
                                             << "options" << Bytes{2, 3, 0x40, 5};
        // Sends the same frame and sets the same register as setFunctionOptions.
        QTest::newRow("03 option bytes, no settle") << M << Call([](Link& l) {
            return l.mouse().setOptionBytes({2, 3, 0x40, 5});
        }) << "00 03 02 03 40 05 00 00 B2" << 0 << "options"
                                                    << Bytes{2, 3, 0x40, 5};
        QTest::newRow("07 LED instruct") << M << Call([](Link& l) {
            return l.mouse().setLedInstruct(0, {1, 2, 3});
        }) << "00 07 00 01 02 03 00 00 F2"
                                         << 0 << "led_instruct/0" << Bytes{1, 2, 3};
        QTest::newRow("0B stage") << M
                                  << Call([](Link& l) { return l.mouse().setCurrentDpiStage(4); })
                                  << "00 0B 04 00 00 00 00 00 F0" << 0 << "stage" << Bytes{4};
        QTest::newRow("0D lighting") << M << Call([](Link& l) {
            return l.mouse().setLighting({1, 2, 3});
        }) << "00 0D 01 02 03 00 00 00 EC"
                                     << 0 << "rgb" << Bytes{1, 2, 3};
        // For the mouse bulk commands, byte 3 of the frame is the payload length: 04 here, 18 (24)
        // for type 1, 08 for DPI codes, 40 (64) for the key matrix and 80 (128) for a macro.
        QTest::newRow("10 colours type 2")
            << M
            << Call([](Link& l) { return l.mouse().setIndicatorColors(2, block<24>(ramp(24))); })
            << "00 10 02 04 00 00 00 00 E9" << 1 << "color/2" << ramp(4);
        QTest::newRow("10 colours type 1")
            << M
            << Call([](Link& l) { return l.mouse().setIndicatorColors(1, block<24>(ramp(24))); })
            << "00 10 01 18 00 00 00 00 D6" << 1 << "color/1" << ramp(24);
        QTest::newRow("11 DPI stages") << M << Call([](Link& l) {
            return l.mouse().setDpiStages({6, block<8>(ramp(8))});
        }) << "00 11 06 08 00 00 00 00 E0"
                                       << 1 << "dpi_codes" << ramp(8);
        // 64 payload bytes in 2 reports and 128 in 4 show that each mouse output report carries 32
        // bytes.
        QTest::newRow("12 key matrix")
            << M << Call([](Link& l) { return l.mouse().setKeyMatrix(1, block<64>(ramp(64))); })
            << "00 12 01 40 08 00 00 00 A4" << 2 << "matrix/1" << ramp(64);
        QTest::newRow("13 macro") << M << Call([](Link& l) {
            return l.mouse().setMacro(12, block<128>(ramp(128)));
        }) << "00 13 0C 80 00 00 00 00 60"
                                  << 4 << "macro/12" << ramp(128);
        QTest::newRow("01 rate") << M << Call([](Link& l) { return l.mouse().setReportRate(3); })
                                 << "00 01 03 00 00 00 00 00 FB" << 0 << "rate" << Bytes{3};
        QTest::newRow("02 mouse profile")
            << M << Call([](Link& l) { return l.mouse().setCurrentProfile(3); })
            << "00 02 03 00 00 00 00 00 FA" << 0 << "profile" << Bytes{3};
        // The fifth byte travels in the frame and picks the register sens/5; only the first four
        // bytes are stored there.
        QTest::newRow("04 press-gun sensitivity") << M << Call([](Link& l) {
            return l.mouse().setSensitivity({1, 2, 3, 4, 5});
        }) << "00 04 01 02 03 04 05 00 EC" << 0 << "sens/5"
                                                  << Bytes{1, 2, 3, 4};
        QTest::newRow("01 keyboard rate")
            << K << Call([](Link& l) { return l.keyboard().setReportRate(1); })
            << "00 01 01 00 00 00 00 00 FD" << 0 << "rate" << Bytes{1};
        QTest::newRow("02 keyboard profile")
            << K << Call([](Link& l) { return l.keyboard().setCurrentProfile(3); })
            << "00 02 03 00 00 00 00 00 FA" << 0 << "profile" << Bytes{3};
        QTest::newRow("03 keyboard options") << K << Call([](Link& l) {
            return l.keyboard().setOptions({1, 2, 3, 8});
        }) << "00 03 01 02 03 08 00 00 EE" << 0
                                             << "options" << Bytes{1, 2, 3, 8};
        QTest::newRow("04 keyboard sensitivity") << K << Call([](Link& l) {
            return l.keyboard().setSensitivity({1, 2, 3, 4}, 5);
        }) << "00 04 01 02 03 04 05 00 EC" << 0 << "sens/5"
                                                 << Bytes{1, 2, 3, 4};
        QTest::newRow("07 indicator")
            << K << Call([](Link& l) { return l.keyboard().setControlIndicatorLight(2, 9); })
            << "00 07 02 09 00 00 00 00 ED" << 0 << "indicator" << Bytes{2, 9};
        // The register keeps all six values, including the leading option byte that readLedType
        // does not return.
        QTest::newRow("08 LED type") << K << Call([](Link& l) {
            return l.keyboard().setLedType(1, {2, 3, 4, 5, 6});
        }) << "00 08 01 02 03 04 05 06 E2"
                                     << 0 << "led_type" << Bytes{1, 2, 3, 4, 5, 6};
        QTest::newRow("09 mode") << K << Call([](Link& l) { return l.keyboard().setMode(2); })
                                 << "00 09 02 00 00 00 00 00 F4" << 0 << "mode" << Bytes{2};
        // Keyboard reports carry 64 bytes, so 512 bytes take 8 reports and 192 bytes take 3.
        QTest::newRow("0D key matrix")
            << K << Call([](Link& l) { return l.keyboard().setKeyMatrix(ramp(512, 0)); })
            << "00 0D 00 00 08 00 00 00 EA" << 8 << "kmatrix" << ramp(512, 0);
        QTest::newRow("0E key on/off")
            << K << Call([](Link& l) { return l.keyboard().setKeysOnOff(ramp(21)); })
            << "00 0E 00 00 15 00 00 00 DC" << 1 << "onoff" << ramp(21);
        // A block shorter than the command carries goes out zero-filled to its length.
        QTest::newRow("0E short table")
            << K << Call([](Link& l) { return l.keyboard().setKeysOnOff(ramp(10)); })
            << "00 0E 00 00 15 00 00 00 DC" << 1 << "onoff" << padded(ramp(10), 21);
        QTest::newRow("11 keyboard macro")
            << K << Call([](Link& l) { return l.keyboard().setMacro(4, ramp(192)); })
            << "00 11 00 04 03 00 00 00 E7" << 3 << "kmacro/4" << ramp(192);
        // Picture index 2 goes in byte 3 and names the register; the second argument, 1, lands in
        // byte 5.
        QTest::newRow("12 user picture")
            << K << Call([](Link& l) { return l.keyboard().setUserPicture(2, 1, ramp(512, 3)); })
            << "00 12 00 02 08 01 00 00 E2" << 8 << "picture/2" << ramp(512, 3);
        QTest::newRow("14 colour") << K << Call([](Link& l) {
            return l.keyboard().setColor(3, {10, 20, 30});
        }) << "00 14 00 03 0A 14 1E 00 AC"
                                   << 0 << "color/3" << Bytes{10, 20, 30};
    }
    // Each row must send exactly one feature command. Its plain frame must match the row, the
    // number of output reports must match, and the register must end up equal to value.
    void writes() {
        QFETCH(Kind, kind);
        QFETCH(Call, call);
        QFETCH(QString, frame);
        QFETCH(int, reports);
        QFETCH(QString, reg);
        QFETCH(Bytes, value);
        Link link(kind);
        QVERIFY(call(link));
        QVERIFY(link.idle());
        // A write can return true and still fail later in the link, so the link's failure counter
        // is checked as well.
        QCOMPARE(link.hid->writeFailures(), 0);
        QCOMPARE(link.commands().size(), size_t(1));
        QCOMPARE(toHex(link.commands()[0]), frame);
        const auto out = link.outputs();
        QCOMPARE(int(out.size()), reports);
        // Every output report is one report-length block plus a leading report-id byte.
        for (const Bytes& r : out)
            QCOMPARE(int(r.size()), link.dev->reportLength() + 1);
        if (!out.empty()) {
            // The reports carry exactly the payload, zero-padded after it.
            Bytes carried;
            // Dropping each report's first byte joins the payload back in order, so a payload that
            // spans several reports is compared as one block.
            for (const Bytes& r : out)
                carried.insert(carried.end(), r.begin() + 1, r.end());
            QCOMPARE(Bytes(carried.begin(), carried.begin() + value.size()), value);
            QVERIFY(std::all_of(carried.begin() + value.size(), carried.end(),
                                [](uint8_t b) { return b == 0; }));
        }
        // For "0E short table" this compares against the 21-byte zero-padded block, not against
        // the 10 bytes that were passed in.
        QCOMPARE(link.dev->reg(reg.toStdString()), value);
    }

    // Command 13 with FF in byte 2 sends no output reports, and it sets the mode register from 3
    // back to 0.
    void factoryResetHasNoPayload() {
        Link link(Kind::Keyboard);
        link.dev->setRegisters({{"mode", {3}}, {"fw", {1, 2}}});
        QVERIFY(link.keyboard().restoreFactorySettings());
        QVERIFY(link.idle());
        QCOMPARE(toHex(link.commands()[0]), QStringLiteral("00 13 FF 00 00 00 00 00 ED"));
        QVERIFY(link.outputs().empty());
        QCOMPARE(link.dev->reg("mode"), Bytes{0});
    }

    // Every mouse read is answered from a register set here, so each value can be traced to its
    // source. The stage count checked below is the one given to setSupportedStages, not a register
    // value.
    void mouseReads() {
        Link link;
        link.dev->setSupportedStages(6);
        link.dev->setRegisters({{"options", {3, 2, 0x40, 7}},
                                {"rate", {2}},
                                {"stage", {5}},
                                {"rgb", {4, 5, 6}},
                                {"sens/0", {9, 8, 7, 6}},
                                {"led_instruct/0", {0, 9, 8}},
                                {"color/1", ramp(24)},
                                {"color/2", ramp(4, 40)},
                                {"dpi_codes", ramp(8, 20)},
                                {"matrix/1", ramp(64)},
                                {"macro/2", ramp(128, 9)},
                                {"profile", {4}}});
        MouseCommands mouse = link.mouse();
        const auto options = mouse.readFunctionOptions();
        QVERIFY(options.ok());
        QCOMPARE(Bytes({options->sensorType, options->rate, options->option1, options->option2}),
                 (Bytes{3, 2, 0x40, 7}));
        const auto rate = mouse.readReportRate();
        QVERIFY(rate.ok());
        QCOMPARE(*rate, uint8_t(2));
        const auto instruct = mouse.readLedInstruct(0);
        QVERIFY(instruct.ok());
        QCOMPARE(Bytes({instruct->option1, instruct->option2, instruct->option3}),
                 (Bytes{0, 9, 8}));
        const auto stage = mouse.readCurrentDpiStage();
        QVERIFY(stage.ok());
        QCOMPARE(*stage, uint8_t(5));
        const auto lighting = mouse.readLighting();
        QVERIFY(lighting.ok());
        QCOMPARE(Bytes({lighting->effect, lighting->option1, lighting->option2}), (Bytes{4, 5, 6}));
        const auto sensitivity = mouse.readSensitivity();
        QVERIFY(sensitivity.ok());
        QCOMPARE(Bytes({sensitivity->cursorBack, sensitivity->steps, sensitivity->xOffset,
                        sensitivity->yOffset}),
                 (Bytes{9, 8, 7, 6}));
        const auto profile = mouse.readCurrentProfile();
        QVERIFY(profile.ok());
        QCOMPARE(*profile, uint8_t(4));
        // RGB triples for types 0 and 1, four palette bytes for type 2.
        const auto rgb = mouse.readIndicatorColors(1);
        QVERIFY(rgb.ok());
        QCOMPARE(*rgb, ramp(24));
        const auto palette = mouse.readIndicatorColors(2);
        QVERIFY(palette.ok());
        QCOMPARE(*palette, ramp(4, 40));
        const auto stages = mouse.readDpiStages();
        QVERIFY(stages.ok());
        QCOMPARE(int(stages->stageCount), 6);
        QCOMPARE(bytes(stages->codes), ramp(8, 20));
        const auto matrix = mouse.readKeyMatrix();
        QVERIFY(matrix.ok());
        QCOMPARE(bytes(*matrix), ramp(64));
        const auto macro = mouse.readMacro(2);
        QVERIFY(macro.ok());
        QCOMPARE(bytes(*macro), ramp(128, 9));
        // Reads announce no payload length; 92H always asks for matrix 1.
        QCOMPARE(frameOf(link, 0x92), QStringLiteral("00 92 01 00 00 00 00 00 6C"));
        // In the frames checked here, a read uses the write code with its high bit set (03 to 83,
        // 12 to 92, 13 to 93). The index, when there is one, goes in byte 2.
        QCOMPARE(frameOf(link, 0x83), QStringLiteral("00 83 00 00 00 00 00 00 7C"));
        QCOMPARE(frameOf(link, 0x93), QStringLiteral("00 93 02 00 00 00 00 00 6A"));
    }

    // Keyboard reads come from registers set the same way. Reads of indexed data use the register
    // named by the index that was passed: sens/0, kmacro/3, picture/4, color/6.
    void keyboardReads() {
        Link link(Kind::Keyboard);
        link.dev->setRegisters({{"sens/0", {1, 2, 3, 4}},
                                {"options", {5, 6, 7, 8}},
                                {"rate", {3}},
                                {"profile", {7}},
                                {"led_type", {9, 8, 7, 6, 5, 4}},
                                {"mode", {2}},
                                {"kmatrix", ramp(512, 5)},
                                {"onoff", ramp(21)},
                                {"kmacro/3", ramp(192)},
                                {"picture/4", ramp(512, 1)},
                                {"color/6", {11, 22, 33}}});
        KeyboardCommands keyboard = link.keyboard();
        const auto sensitivity = keyboard.readSensitivity();
        QVERIFY(sensitivity.ok());
        QCOMPARE(bytes(*sensitivity), (Bytes{1, 2, 3, 4}));
        const auto options = keyboard.readOptions();
        QVERIFY(options.ok());
        QCOMPARE(bytes(*options), (Bytes{5, 6, 7, 8}));
        const auto rate = keyboard.readReportRate();
        QVERIFY(rate.ok());
        QCOMPARE(*rate, uint8_t(3));
        const auto profile = keyboard.readCurrentProfile();
        QVERIFY(profile.ok());
        QCOMPARE(*profile, uint8_t(7));
        // R1 (the option of 08H) is not part of the answer.
        const auto led = keyboard.readLedType();
        QVERIFY(led.ok());
        QCOMPARE(Bytes({led->effect, led->speed, led->light, led->color, led->direction}),
                 (Bytes{8, 7, 6, 5, 4}));
        const auto mode = keyboard.readMode();
        QVERIFY(mode.ok());
        QCOMPARE(*mode, uint8_t(2));
        const auto matrix = keyboard.readKeyMatrix();
        const auto onoff = keyboard.readKeysOnOff();
        const auto macro = keyboard.readMacro(3);
        const auto picture = keyboard.readUserPicture(4);
        QVERIFY(matrix.ok() && onoff.ok() && macro.ok() && picture.ok());
        QCOMPARE(*matrix, ramp(512, 5));
        QCOMPARE(*onoff, ramp(21));
        QCOMPARE(*macro, ramp(192));
        QCOMPARE(*picture, ramp(512, 1));
        const auto color = keyboard.readColor(6);
        QVERIFY(color.ok());
        QCOMPARE(Bytes({color->r, color->g, color->b}), (Bytes{11, 22, 33}));
        QCOMPARE(frameOf(link, 0x8D), QStringLiteral("00 8D 00 00 00 00 00 00 72"));
        QCOMPARE(frameOf(link, 0x8E), QStringLiteral("00 8E 00 00 00 00 00 00 71"));
        // The macro index sits in byte 3 here, just as setMacro places it in byte 3 of 11H.
        QCOMPARE(frameOf(link, 0x91), QStringLiteral("00 91 00 03 00 00 00 00 6B"));
        // 8EH's one input report carries the 21 bytes and padding the caller never sees.
        QCOMPARE(int(onoff->size()), 21);
    }

    // The major byte is printed as lower-case hex with no padding, and the minor byte as two
    // upper-case hex digits: 0x1A, 0x05 gives "1a.05".
    void firmwareVersionText_data() {
        QTest::addColumn<Bytes>("fw");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.0A") << Bytes{0x01, 0x0A} << "1.0A";
        QTest::newRow("major in lower case") << Bytes{0x1A, 0x05} << "1a.05";
        QTest::newRow("zeros") << Bytes{0x00, 0x00} << "0.00";
    }
    void firmwareVersionText() {
        QFETCH(Bytes, fw);
        QFETCH(QString, text);
        Link link(Kind::Keyboard);
        link.dev->setFirmwareVersion(fw[0], fw[1]);
        const Expected<QString> version = link.keyboard().readFirmwareVersion();
        QVERIFY(version.ok());
        QCOMPARE(*version, text);
    }

    // Nothing on the bus: every read says it failed, the firmware version included (no
    // "unknown" text that could pass for a version).
    void readsOfAMissingKeyboardFail() {
        // No device is attached, so every exchange finds nothing on the bus. cmdDone is checked
        // afterwards to see that the link is not left mid-command.
        Link link(Kind::Keyboard, /*attach=*/false);
        KeyboardCommands keyboard = link.keyboard();
        QVERIFY(failedWith(keyboard.readFirmwareVersion(), ReadError::Failed));
        QVERIFY(failedWith(keyboard.readMode(), ReadError::Failed));
        QVERIFY(failedWith(keyboard.readSensitivity(), ReadError::Failed));
        QVERIFY(failedWith(keyboard.readColor(1), ReadError::Failed));
        QVERIFY(failedWith(keyboard.readKeyMatrix(), ReadError::Failed));
        QVERIFY(link.hid->cmdDone.load());
    }

    // The echo must come back byte for byte. Once the device holds another secrecy code, both
    // runEchoTest and echo fail.
    void echoNeedsTheSameCode() {
        Link link;
        const auto answer = link.hid->echo({0x12, 0x34, 0x56, 0x78});
        QVERIFY(answer.ok());
        QCOMPARE(bytes(*answer), (Bytes{0x12, 0x34, 0x56, 0x78}));
        HidLink::EchoResult r = link.hid->runEchoTest();
        QVERIFY(r.good());
        // At least one of the four sent bytes is non-zero, so a reply of all zeros cannot pass as
        // an echo.
        QVERIFY(r.sent[0] | r.sent[1] | r.sent[2] | r.sent[3]);
        link.dev->setSecrecyCode("123456");
        r = link.hid->runEchoTest();
        QVERIFY(!r.exchanged);  // its reply does not check out
        QVERIFY(!r.good());
        QVERIFY(failedWith(link.hid->echo({1, 2, 3, 4}), ReadError::Failed));
    }

    // A reply whose command byte or checksum does not match, or that arrives short, is a
    // failed exchange, with or without a bulk phase; the link works again once it ends.
    void repliesThatDoNotCheckOutFail_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("another secrecy code") << "code=999999";
        QTest::newRow("wrong checksum") << "badsum";
        QTest::newRow("short reply") << "short";
    }
    // readDpiStages adds a bulk read to the single-frame reads. openHandles being 0 shows that the
    // failed exchanges closed their handles.
    void repliesThatDoNotCheckOutFail() {
        QFETCH(QString, fault);
        Link link;
        VirtualDevice::Faults f;
        // The fault text is parsed into the device's fault set; parse has to succeed, or the row
        // would test nothing.
        QVERIFY(FaultList::parse(fault, &f, nullptr));
        link.dev->setFaults(f);
        MouseCommands mouse = link.mouse();
        QVERIFY(failedWith(mouse.readReportRate(), ReadError::Failed));
        QVERIFY(failedWith(mouse.readFunctionOptions(), ReadError::Failed));
        QVERIFY(failedWith(mouse.readDpiStages(), ReadError::Failed));
        QCOMPARE(link.bus->openHandles(), 0);

        // With the faults cleared, the same MouseCommands reads the rate again.
        link.dev->setFaults({});
        const auto again = mouse.readReportRate();
        QVERIFY(again.ok());
        QCOMPARE(*again, uint8_t(2));
    }
};

QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
