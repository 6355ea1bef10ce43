#include <QSettings>
#include <QSignalSpy>
#include <algorithm>

#include "LinkCipher.h"
#include "LinkFixture.h"
#include "LinkOwner.h"

using Kind = VirtualDevice::Kind;
using Dir = VirtualDevice::Direction;

class TestTransport : public QObject {
    Q_OBJECT
private slots:
    // The debug lines these tests check are off unless asked for.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("x7.*.debug=true")); }

    void writeSendsScrambledFrameThenPayload() {
        Link link;
        const std::array<uint8_t, 8> codes = {1, 2, 3, 4, 5, 6, 7, 8};
        QVERIFY(link.mouse().setDpiStages({6, codes}));
        QVERIFY(link.idle());
        const auto wire = link.entries(Dir::FeatureOut, false);
        QCOMPARE(wire.size(), size_t(1));
        QCOMPARE(toHex(link.commands()[0]), QStringLiteral("00 11 06 08 00 00 00 00 E0"));
        // On the wire the frame is scrambled with the default secrecy code.
        Bytes plain = hex("1106080000000000E0");
        plain.pop_back();
        Bytes frame = hex("11060800000000E0");
        uint8_t code[8] = {};
        std::copy_n(kDefaultSecrecyCodeAscii, 6, code + 1);
        scrambleFrame(frame.data(), code);
        QCOMPARE(toHex(Bytes(wire[0].begin() + 1, wire[0].end())), toHex(frame));
        // One 33-byte report: report id, the 8 bytes, zeros.
        const auto out = link.outputs();
        QCOMPARE(out.size(), size_t(1));
        Bytes expected(33, 0);
        std::copy(codes.begin(), codes.end(), expected.begin() + 1);
        QCOMPARE(out[0], expected);
        QCOMPARE(link.dev->reg("dpi_codes"), Bytes(codes.begin(), codes.end()));
    }

    void largePayloadGoesInPacedReports() {
        Link link;
        Bytes payload(512);
        for (int i = 0; i < 512; ++i)
            payload[i] = uint8_t(i * 7);
        QVERIFY(link.hid->rawCommand(0x20, {}, payload, false));
        std::vector<VirtualDevice::LogEntry> reports;
        for (const auto& e : link.dev->log())
            if (e.direction == Dir::Output)
                reports.push_back(e);
        QCOMPARE(reports.size(), size_t(16));
        for (size_t k = 0; k < reports.size(); ++k) {
            QCOMPARE(reports[k].bytes.size(), size_t(33));
            QCOMPARE(reports[k].bytes[0], uint8_t(0));
            QVERIFY(std::equal(payload.begin() + 32 * k, payload.begin() + 32 * (k + 1),
                               reports[k].bytes.begin() + 1));
            if (k > 0)
                QVERIFY(reports[k].time - reports[k - 1].time >= std::chrono::milliseconds(8));
        }
    }

    void keyboardShortPayloadFillsOneReport() {
        Link link(Kind::Keyboard);
        Bytes table(21);
        for (int i = 0; i < 21; ++i)
            table[i] = uint8_t(0xA0 + i);
        QVERIFY(link.keyboard().setKeysOnOff(table));
        QVERIFY(link.idle());
        const auto out = link.outputs();
        QCOMPARE(out.size(), size_t(1));
        Bytes expected(65, 0);
        std::copy(table.begin(), table.end(), expected.begin() + 1);
        QCOMPARE(out[0], expected);
        QCOMPARE(link.dev->reg("onoff"), table);
    }

    // A state file may give the mouse fewer DPI stages (a smaller model); a count it cannot
    // have leaves the eight.
    void stateFileSetsSupportedStages_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("expected");
        QTest::newRow("four") << QStringLiteral("4") << 4;
        QTest::newRow("one") << QStringLiteral("1") << 1;
        QTest::newRow("nine") << QStringLiteral("9") << 8;
        QTest::newRow("zero") << QStringLiteral("0") << 8;
        QTest::newRow("text") << QStringLiteral("four") << 8;
    }
    void stateFileSetsSupportedStages() {
        QFETCH(QString, count);
        QFETCH(int, expected);
        Link link;
        const QString path = link.dir.filePath(QStringLiteral("state.ini"));
        {
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue(QStringLiteral("mouse/config/dpi_stages"), count);
        }
        QVERIFY(link.bus->attachStateFile(path));
        const auto stages = link.mouse().readDpiStages();
        QVERIFY(stages.ok());
        QCOMPARE(int(stages->stageCount), expected);
        // A mouse that lives as long as the program keeps no history of its exchanges.
        QVERIFY(link.dev->log().empty());
    }

    void bulkReplyStaysScrambledPlainReplyIsUnscrambled() {
        Link link;
        link.dev->setSupportedStages(6);
        link.dev->setRegisters({{"rate", {3}}, {"dpi_codes", {9, 8, 7, 6, 5, 4, 3, 2}}});
        MouseCommands mouse = link.mouse();
        const auto rate = mouse.readReportRate();
        QVERIFY(rate.ok());
        QCOMPARE(*rate, uint8_t(3));
        const auto stages = mouse.readDpiStages();
        QVERIFY(stages.ok());
        QCOMPARE(Bytes(stages->codes.begin(), stages->codes.end()),
                 (Bytes{9, 8, 7, 6, 5, 4, 3, 2}));
        // The reply of an exchange with a bulk phase is taken as it came: the device sends it
        // plain, so R1 is the stage count.
        QCOMPARE(int(stages->stageCount), 6);
        QCOMPARE(link.entries(Dir::FeatureIn, false).back()[2], uchar(6));
    }

    // No device on the bus: single values, blocks and the reads whose failure once looked
    // like a value (a stage of 0, an RGB indicator) all say they failed.
    void readsOfAMissingMouseFail() {
        Link link(Kind::Mouse, /*attach=*/false);
        MouseCommands mouse = link.mouse();
        QVERIFY(failedWith(mouse.readCurrentProfile(), ReadError::Failed));
        QVERIFY(failedWith(mouse.readCurrentDpiStage(), ReadError::Failed));
        QVERIFY(failedWith(mouse.readFunctionOptions(), ReadError::Failed));
        QVERIFY(failedWith(mouse.readDpiStages(), ReadError::Failed));
        QVERIFY(failedWith(mouse.readMacro(1), ReadError::Failed));
        QVERIFY(failedWith(mouse.readLedInstruct(0), ReadError::Failed));
        QVERIFY(link.hid->cmdDone.load());
    }

    void lockNotTakenDropsTheCommand() {
        Link link;
        link.hid->setLockPollLimit(4);  // gives up after 32 ms instead of about 2 s
        link.hid->cmdDone = false;      // a transfer that never ends
        QSignalSpy failed(link.hid.get(), &HidLink::writeFailed);
        QTest::ignoreMessage(QtDebugMsg, "cmd Failed 01");
        QVERIFY(!link.mouse().setReportRate(4));
        QCOMPARE(link.hid->writeFailures(), 1);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed[0][0].toInt(), 0x01);
        QTest::ignoreMessage(QtDebugMsg, "cmd Failed");
        QTest::ignoreMessage(QtDebugMsg, "cmd Failed 00");
        QVERIFY(failedWith(link.hid->echo({1, 2, 3, 4}), ReadError::Busy));
        QTest::ignoreMessage(QtDebugMsg, "cmd Failed");
        QVERIFY(failedWith(link.mouse().readCurrentProfile(), ReadError::Busy));
        QTest::ignoreMessage(QtDebugMsg, "cmd Failed");
        QVERIFY(failedWith(link.keyboard().readFirmwareVersion(), ReadError::Busy));
        QTest::ignoreMessage(QtDebugMsg, "cmd Failed");
        QVERIFY(failedWith(link.mouse().readLedInstruct(0), ReadError::Busy));
        QVERIFY(link.dev->log().empty());
    }

    void secondCommandWaitsForTheFirst() {
        Link link;
        mousereport::KeyMatrix matrix;
        matrix.fill(0x11);
        QVERIFY(link.mouse().setKeyMatrix(2, matrix));
        QVERIFY(link.mouse().setReportRate(3));  // waits in the lock for the matrix transfer
        QVERIFY(link.idle());
        const auto cmds = link.commands();
        QCOMPARE(cmds.size(), size_t(2));
        QCOMPARE(cmds[0][1], uint8_t(0x12));
        QCOMPARE(cmds[1][1], uint8_t(0x01));
        // The rate command reached the device only after both matrix reports.
        const auto log = link.dev->log();
        QCOMPARE(log.back().direction, Dir::FeatureOut);
        QCOMPARE(link.dev->reg("matrix/2"), Bytes(64, 0x11));
        QCOMPARE(link.dev->reg("rate"), Bytes{3});
    }

    void shortBulkReplyIsBoundedAndReleasesTheLock() {
        Link link;
        link.dev->setRegisters({{"matrix/1", Bytes(64, 0x22)}});
        VirtualDevice::Faults f;
        f.missingInputReports = 1;
        link.dev->setFaults(f);
        link.hid->setBulkReadTimeout(100);
        // The first report arrived; the second never did: half a matrix is no answer.
        QVERIFY(failedWith(link.mouse().readKeyMatrix(), ReadError::Failed));
        QCOMPARE(link.entries(Dir::Input).size(), size_t(1));
        QVERIFY(link.hid->cmdDone.load());
        QCOMPARE(link.bus->openHandles(), 0);
    }

    void everyFailurePathReleasesTheLock_data() {
        QTest::addColumn<int>("failReport");
        QTest::addColumn<bool>("demo");
        QTest::newRow("command report fails") << 1 << false;
        QTest::newRow("second bulk report fails") << 3 << false;
        QTest::newRow("demonstration mode") << 0 << true;
    }
    void everyFailurePathReleasesTheLock() {
        QFETCH(int, failReport);
        QFETCH(bool, demo);
        Link link;
        VirtualDevice::Faults f;
        f.failReport = failReport;
        link.dev->setFaults(f);
        link.hid->isDemo = demo;
        QVERIFY(link.mouse().setKeyMatrix(1, {}));
        QVERIFY(link.idle());
        // The write that did not reach the device whole is counted.
        QCOMPARE(link.hid->writeFailures(), 1);
        const auto rate = link.mouse().readReportRate();
        QVERIFY(link.hid->cmdDone.load());
        QCOMPARE(link.bus->openHandles(), 0);
        // The fault was one report: the next command goes through, except in demonstration
        // mode, which sends nothing.
        QCOMPARE(rate.ok(), !demo);
        if (demo)
            QVERIFY(link.dev->log().empty());
    }

    void unpluggedDeviceFailsOnceAtOpenThenNeverTouchesTheBus() {
        Link link;
        VirtualDevice::Faults f;
        f.disappeared = true;
        link.dev->setFaults(f);
        QVERIFY(failedWith(link.mouse().readReportRate(), ReadError::Failed));
        QCOMPARE(link.hid->deviceSnapshot()[1].cmdPath, QString());
        f.disappeared = false;  // even back on the bus, it waits for the next device check
        link.dev->setFaults(f);
        link.mouse().setReportRate(2);
        QVERIFY(link.idle());
        QCOMPARE(link.hid->writeFailures(), 1);
        QVERIFY(link.dev->log().empty());
        link.hid->readDeviceTable();
        QVERIFY(link.mouse().setReportRate(2));
        QVERIFY(link.idle());
        QCOMPARE(link.hid->writeFailures(), 1);
        QCOMPARE(link.commands().size(), size_t(1));
    }

    void deviceCheckDuringDetachedWriteIsSafe() {
        Link link;
        mousereport::Macro macro;
        macro.fill(0x42);
        QVERIFY(link.mouse().setMacro(3, macro));
        for (int i = 0; i < 20; ++i)
            link.hid->readDeviceTable();  // replaces the list
        QVERIFY(link.idle());
        QCOMPARE(link.dev->reg("macro/3"), Bytes(128, 0x42));
    }

    void watcherSeesReadyReportsAndNoticesRemoval() {
        Link link;
        link.hid->swichCurDevice(0);  // the keyboard row has no paths: its watcher ends at once
        QTest::ignoreMessage(QtDebugMsg, "Device Connect");
        link.hid->swichCurDevice(1);  // watches the mouse, then checks the link
        QVERIFY(link.hid->watching.load());
        QVERIFY(link.mouse().setReportRate(1));
        QVERIFY(link.idle());
        QTRY_VERIFY(!link.entries(Dir::Event).empty());
        QCOMPARE(link.entries(Dir::Event)[0], (Bytes{0x04, 0x04, 0x00, 0x00}));

        QTest::ignoreMessage(QtDebugMsg, "Device removed");
        VirtualDevice::Faults f;
        f.disappeared = true;
        link.dev->setFaults(f);
        QTRY_VERIFY(!link.hid->watching.load());
        QCOMPARE(link.hid->deviceSnapshot()[1].eventPath, QString());
        link.hid->stopWatch();
        QCOMPARE(link.bus->openHandles(), 0);
    }

    // A device that keeps a command waiting past its deadline: the command gives up, the owner
    // hears it once, the commands behind it fail at once without reaching the wire, and the
    // link works again once the late transfer has ended.
    void aCommandPastItsDeadlineGivesUp() {
        struct Owner : LinkOwner {
            QStringList told;
            QStringList productNames() const override { return {}; }
            QString secrecyCodeText(int) const override { return {}; }
            void reportDeviceMissing(const QString&) override {}
            void reportNotAnswering(const QString& message) override { told << message; }
        } owner;
        Link link;
        link.hid->owner = &owner;
        link.hid->setCommandDeadline(100);
        link.dev->setRegisters({{"rate", Bytes{4}}});
        VirtualDevice::Faults f;
        f.answerDelayMs = 60000;  // the device would answer after its transfer was failed
        link.dev->setFaults(f);

        MouseCommands mouse = link.mouse();
        QVERIFY(failedWith(mouse.readReportRate(), ReadError::NoAnswer));
        QVERIFY(!link.hid->cmdDone.load());  // returned while the transfer still waits
        QVERIFY(link.hid->notAnswering());
        QCOMPARE(owner.told.size(), 1);
        QVERIFY(owner.told[0].contains(QStringLiteral("does not answer")));

        const int failuresBefore = link.hid->writeFailures();
        QVERIFY(!mouse.setReportRate(2));
        // The link is held by the late transfer: the reads behind it find it busy.
        QVERIFY(failedWith(mouse.readCurrentProfile(), ReadError::Busy));
        QVERIFY(failedWith(link.hid->echo({1, 2, 3, 4}), ReadError::Busy));
        QVERIFY(!link.hid->rawCommand(0x01, {3, 0, 0, 0, 0, 0}, {}, false));
        QCOMPARE(link.hid->writeFailures(), failuresBefore + 1);
        QCOMPARE(owner.told.size(), 1);
        QCOMPARE(link.commands().size(), size_t(1));

        link.dev->setFaults({});  // answers now: the late transfer ends
        QVERIFY(link.idle());
        QCOMPARE(link.bus->openHandles(), 0);
        const auto rate = mouse.readReportRate();
        QVERIFY(rate.ok());
        QCOMPARE(*rate, uint8_t(4));
        QVERIFY(!link.hid->notAnswering());
    }

    // A transfer the device leaves unanswered fails after the kernel's time, as on a real bus.
    void anUnansweredTransferFailsAfterTheKernelsTime() {
        Link link;
        link.hid->setCommandDeadline(100);
        VirtualDevice::Faults f;
        f.answerDelayMs = 60000;
        link.dev->setFaults(f);
        QVERIFY(failedWith(link.mouse().readReportRate(), ReadError::NoAnswer));
        QVERIFY(link.hid->notAnswering());
        // Bounded by the kernel's time, not the device's.
        QVERIFY(link.hid->waitIdle(VirtualDevice::kKernelTransferTimeoutMs + 3000));
        QVERIFY(link.hid->notAnswering());
    }
};

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
