// Every device command, checked by the frame and reports that reached the simulated device
// and by the registers it changed or answered from.
#include <functional>

#include "FaultList.h"
#include "LinkFixture.h"

using Kind = VirtualDevice::Kind;
using Call = std::function<void(HidLink&)>;
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Bytes)

namespace {
Bytes ramp(int n, int from = 1) {
    Bytes b(n);
    for (int i = 0; i < n; ++i)
        b[i] = uint8_t(from + i);
    return b;
}
// The static buffers outlive the calls that hand them over.
uchar* buf(const Bytes& b) {
    static std::vector<Bytes> keep;
    keep.push_back(b);
    return keep.back().data();
}
}  // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void writes_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("frame");  // outReport before scrambling
        QTest::addColumn<int>("reports");    // bulk output reports
        QTest::addColumn<QString>("reg");    // register the device changed
        QTest::addColumn<Bytes>("value");
        const Kind M = Kind::Mouse, K = Kind::Keyboard;
        QTest::newRow("03 function option")
            << M << Call([](HidLink& h) { h.hid_03H_SetFunctionOption(2, 3, 0x40, 5); })
            << "00 03 02 03 40 05 00 00 B2" << 0 << "options" << Bytes{2, 3, 0x40, 5};
        QTest::newRow("07 LED instruct")
            << M << Call([](HidLink& h) { h.hid_07H_SetLEDInstructFunction(0, 1, 2, 3); })
            << "00 07 00 01 02 03 00 00 F2" << 0 << "led_instruct/0" << Bytes{1, 2, 3};
        QTest::newRow("0B stage") << M << Call([](HidLink& h) { h.hid_0BH_SetCurrentDPIStage(4); })
                                  << "00 0B 04 00 00 00 00 00 F0" << 0 << "stage" << Bytes{4};
        QTest::newRow("0D RGB effect")
            << M << Call([](HidLink& h) { h.hid_0DH_SetRGBLedEffect(1, 2, 3); })
            << "00 0D 01 02 03 00 00 00 EC" << 0 << "rgb" << Bytes{1, 2, 3};
        QTest::newRow("10 colours type 2")
            << M << Call([](HidLink& h) { h.hid_10H_SetLED8StageColor(2, buf(ramp(24))); })
            << "00 10 02 04 00 00 00 00 E9" << 1 << "color/2" << ramp(4);
        QTest::newRow("10 colours type 1")
            << M << Call([](HidLink& h) { h.hid_10H_SetLED8StageColor(1, buf(ramp(24))); })
            << "00 10 01 18 00 00 00 00 D6" << 1 << "color/1" << ramp(24);
        QTest::newRow("11 DPI set")
            << M << Call([](HidLink& h) { h.hid_11H_SetDPISet(6, buf(ramp(8))); })
            << "00 11 06 08 00 00 00 00 E0" << 1 << "dpi_codes" << ramp(8);
        QTest::newRow("12 key matrix")
            << M << Call([](HidLink& h) { h.hid_12H_SetKeyMatrix(buf(ramp(64)), 1); })
            << "00 12 01 40 08 00 00 00 A4" << 2 << "matrix/1" << ramp(64);
        QTest::newRow("13 macro") << M << Call([](HidLink& h) {
            h.hid_13H_SetMacroKey(12, buf(ramp(128)));
        }) << "00 13 0C 80 00 00 00 00 60"
                                  << 4 << "macro/12" << ramp(128);
        QTest::newRow("01 rate") << M << Call([](HidLink& h) { h.hid_01H_SetReportRate(3); })
                                 << "00 01 03 00 00 00 00 00 FB" << 0 << "rate" << Bytes{3};
        QTest::newRow("02 profile") << K << Call([](HidLink& h) { h.hid_02H_SetCurrentProfile(3); })
                                    << "00 02 03 00 00 00 00 00 FA" << 0 << "profile" << Bytes{3};
        QTest::newRow("03 keyboard option")
            << M << Call([](HidLink& h) { h.hid_03H_SetKeyboardoption(1, 2, 3, 8); })
            << "00 03 01 02 03 08 00 00 EE" << 0 << "options" << Bytes{1, 2, 3, 8};
        QTest::newRow("04 sensitivity")
            << M << Call([](HidLink& h) { h.hid_04H_SetButtonSensitivity(1, 2, 3, 4, 5); })
            << "00 04 01 02 03 04 05 00 EC" << 0 << "sens/5" << Bytes{1, 2, 3, 4};
        QTest::newRow("07 indicator")
            << K << Call([](HidLink& h) { h.hid_07H_SetControlIndicatorLight(2, 9); })
            << "00 07 02 09 00 00 00 00 ED" << 0 << "indicator" << Bytes{2, 9};
        QTest::newRow("08 LED type")
            << K << Call([](HidLink& h) { h.hid_08H_SetLEDType(1, 2, 3, 4, 5, 6); })
            << "00 08 01 02 03 04 05 06 E2" << 0 << "led_type" << Bytes{1, 2, 3, 4, 5, 6};
        QTest::newRow("09 mode") << K << Call([](HidLink& h) { h.hid_09H_SetKeyboardMode(2); })
                                 << "00 09 02 00 00 00 00 00 F4" << 0 << "mode" << Bytes{2};
        QTest::newRow("0D key matrix")
            << K << Call([](HidLink& h) { h.hid_0DH_SetKeyMatrix(buf(ramp(512, 0))); })
            << "00 0D 00 00 08 00 00 00 EA" << 8 << "kmatrix" << ramp(512, 0);
        QTest::newRow("0E key on/off")
            << K << Call([](HidLink& h) { h.hid_0EH_SetKeyOnOff(buf(ramp(21))); })
            << "00 0E 00 00 15 00 00 00 DC" << 1 << "onoff" << ramp(21);
        QTest::newRow("11 keyboard macro")
            << K << Call([](HidLink& h) { h.hid_11H_SetMacroKey(4, buf(ramp(192))); })
            << "00 11 00 04 03 00 00 00 E7" << 3 << "kmacro/4" << ramp(192);
        QTest::newRow("12 user picture")
            << K << Call([](HidLink& h) { h.hid_12H_SetUserPicture(2, 1, buf(ramp(512, 3))); })
            << "00 12 00 02 08 01 00 00 E2" << 8 << "picture/2" << ramp(512, 3);
        QTest::newRow("14 colour")
            << K << Call([](HidLink& h) { h.hid_14H_SetColor(3, 10, 20, 30); })
            << "00 14 00 03 0A 14 1E 00 AC" << 0 << "color/3" << Bytes{10, 20, 30};
    }
    void writes() {
        QFETCH(Kind, kind);
        QFETCH(Call, call);
        QFETCH(QString, frame);
        QFETCH(int, reports);
        QFETCH(QString, reg);
        QFETCH(Bytes, value);
        Link link(kind);
        call(*link.hid);
        QVERIFY(link.idle());
        QCOMPARE(link.commands().size(), size_t(1));
        QCOMPARE(toHex(link.commands()[0]), frame);
        const auto out = link.outputs();
        QCOMPARE(int(out.size()), reports);
        for (const Bytes& r : out)
            QCOMPARE(int(r.size()), link.dev->reportLength() + 1);
        if (!out.empty()) {
            // The reports carry exactly the payload, zero-padded after it.
            Bytes carried;
            for (const Bytes& r : out)
                carried.insert(carried.end(), r.begin() + 1, r.end());
            QCOMPARE(Bytes(carried.begin(), carried.begin() + value.size()), value);
            QVERIFY(std::all_of(carried.begin() + value.size(), carried.end(),
                                [](uint8_t b) { return b == 0; }));
        }
        QCOMPARE(link.dev->reg(reg.toStdString()), value);
    }

    void recoveryCommandHasNoPayload() {
        Link link(Kind::Keyboard);
        link.dev->setRegisters({{"mode", {3}}, {"fw", {1, 2}}});
        link.hid->hid_13H_SetRecoveryData();
        QVERIFY(link.idle());
        QCOMPARE(toHex(link.commands()[0]), QStringLiteral("00 13 FF 00 00 00 00 00 ED"));
        QVERIFY(link.outputs().empty());
        QCOMPARE(link.dev->reg("mode"), Bytes{0});
    }

    void mouseReads() {
        Link link;
        link.dev->setSensorType(3);
        link.dev->setRegisters({{"options", {3, 2, 0x40, 7}},
                                {"stage", {5}},
                                {"rgb", {4, 5, 6}},
                                {"led_instruct/0", {0, 9, 8}},
                                {"color/1", ramp(24)},
                                {"matrix/1", ramp(64)},
                                {"macro/2", ramp(128, 9)},
                                {"profile", {4}}});
        uchar type = 0, o1 = 0, o2 = 0;
        link.hid->hid_83H_GetFunctionOption(type, o1, o2);
        QCOMPARE(Bytes({type, o1, o2}), (Bytes{3, 0x40, 7}));
        uchar a = 0, b = 0, c = 0, d = 0;
        link.hid->hid_83H_GetKeyboardoption(a, b, c, d);
        QCOMPARE(Bytes({a, b, c, d}), (Bytes{3, 2, 0x40, 7}));
        QVERIFY(link.hid->hid_87H_GetLEDInstructFunction(0, a, b, c));
        QCOMPARE(Bytes({a, b, c}), (Bytes{0, 9, 8}));
        link.hid->hid_8BH_GetCurrentDPIStage(a);
        QCOMPARE(a, uchar(5));
        link.hid->hid_8DH_GetRGBLedEffect(a, b, c);
        QCOMPARE(Bytes({a, b, c}), (Bytes{4, 5, 6}));
        link.hid->hid_82H_GetCurrentProfile(a);
        QCOMPARE(a, uchar(4));
        Bytes colors(24);
        link.hid->hid_90H_GetLED8StageColor(1, colors.data());
        QCOMPARE(colors, ramp(24));
        Bytes matrix(64);
        link.hid->hid_92H_GetKeyMatrix(matrix.data());
        QCOMPARE(matrix, ramp(64));
        Bytes macro(128);
        link.hid->hid_93H_GetMacroKey(2, macro.data());
        QCOMPARE(macro, ramp(128, 9));
        // Reads announce no payload length; 92H always asks for matrix 1.
        const auto cmds = link.commands();
        QCOMPARE(toHex(cmds[7]), QStringLiteral("00 92 01 00 00 00 00 00 6C"));
        QCOMPARE(toHex(cmds[0]), QStringLiteral("00 83 00 00 00 00 00 00 7C"));
    }

    void keyboardReads() {
        Link link(Kind::Keyboard);
        link.dev->setRegisters({{"sens/0", {1, 2, 3, 4}},
                                {"led_type", {9, 8, 7, 6, 5, 4}},
                                {"mode", {2}},
                                {"kmatrix", ramp(512, 5)},
                                {"onoff", ramp(21)},
                                {"kmacro/3", ramp(192)},
                                {"picture/4", ramp(512, 1)},
                                {"color/6", {11, 22, 33}}});
        uchar a = 0, b = 0, c = 0, d = 0, e = 0;
        link.hid->hid_84H_GetButtonSensitivity(a, b, c, d);
        QCOMPARE(Bytes({a, b, c, d}), (Bytes{1, 2, 3, 4}));
        link.hid->hid_88H_GetLEDType(a, b, c, d, e);
        QCOMPARE(Bytes({a, b, c, d, e}), (Bytes{8, 7, 6, 5, 4}));
        link.hid->hid_89H_GetKeyboardMode(a);
        QCOMPARE(a, uchar(2));
        Bytes matrix(512), onoff(21), macro(192), picture(512);
        link.hid->hid_8DH_GetKeyMatrix(matrix.data());
        link.hid->hid_8EH_GetKeyOnOff(onoff.data());
        link.hid->hid_91H_GetMacroKey(3, macro.data());
        link.hid->hid_92H_GetUserPicture(4, picture.data());
        QCOMPARE(matrix, ramp(512, 5));
        QCOMPARE(onoff, ramp(21));
        QCOMPARE(macro, ramp(192));
        QCOMPARE(picture, ramp(512, 1));
        link.hid->hid_94H_GetColor(6, a, b, c);
        QCOMPARE(Bytes({a, b, c}), (Bytes{11, 22, 33}));
        const auto cmds = link.commands();
        QCOMPARE(toHex(cmds[3]), QStringLiteral("00 8D 00 00 00 00 00 00 72"));
        QCOMPARE(toHex(cmds[4]), QStringLiteral("00 8E 00 00 00 00 00 00 71"));
        QCOMPARE(toHex(cmds[5]), QStringLiteral("00 91 00 03 00 00 00 00 6B"));
    }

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
        QString version;
        link.hid->hid_80H_GetFWVersion(version);
        QCOMPARE(version, text);
    }

    void silentKeyboardLeavesCallerValues() {
        Link link(Kind::Keyboard, /*attach=*/false);
        QString version = QStringLiteral("x");
        link.hid->hid_80H_GetFWVersion(version);
        QCOMPARE(version, QStringLiteral("unknown"));
        uchar mode = 2, s1 = 1, s2 = 2, s3 = 3, s4 = 4, r = 7, g = 8, b = 9;
        link.hid->hid_89H_GetKeyboardMode(mode);
        link.hid->hid_84H_GetButtonSensitivity(s1, s2, s3, s4);
        link.hid->hid_94H_GetColor(1, r, g, b);
        QCOMPARE(Bytes({mode, s1, s2, s3, s4, r, g, b}), (Bytes{2, 1, 2, 3, 4, 7, 8, 9}));
    }

    void echoNeedsTheSameCode() {
        Link link;
        HidLink::EchoResult r = link.hid->runEchoTest();
        QVERIFY(r.good());
        QVERIFY(r.sent[0] | r.sent[1] | r.sent[2] | r.sent[3]);
        link.dev->setSecrecyCode("123456");
        r = link.hid->runEchoTest();
        QVERIFY(!r.exchanged);  // its reply does not check out
        QVERIFY(!r.good());
    }

    // A reply whose command byte or checksum does not match, or that arrives short, is a
    // failed exchange: the caller's values stay and the bool reads say false.
    void repliesThatDoNotCheckOutFail_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("another secrecy code") << "code=999999";
        QTest::newRow("wrong checksum") << "badsum";
        QTest::newRow("short reply") << "short";
    }
    void repliesThatDoNotCheckOutFail() {
        QFETCH(QString, fault);
        Link link;
        VirtualDevice::Faults f;
        QVERIFY(FaultList::parse(fault, &f, nullptr));
        link.dev->setFaults(f);
        uchar rate = 0x33, b1 = 1, b2 = 2, b3 = 3, b4 = 4, stages = 0x44;
        uchar codes[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        link.hid->hid_81H_GetReportRate(rate);
        QVERIFY(!link.hid->lastReadOk());
        link.hid->hid_83H_GetKeyboardoption(b1, b2, b3, b4);
        QCOMPARE(Bytes({rate, b1, b2, b3, b4}), (Bytes{0x33, 1, 2, 3, 4}));
        QVERIFY(!link.hid->hid_91H_GetDPISet(stages, codes));
        QCOMPARE(stages, uchar(0x44));
        QCOMPARE(Bytes(codes, codes + 8), Bytes(8, 9));
        QCOMPARE(link.bus->openHandles(), 0);

        link.dev->setFaults({});
        link.hid->hid_81H_GetReportRate(rate);
        QVERIFY(link.hid->lastReadOk());
        QCOMPARE(rate, uchar(2));
    }
};

QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
