// The window's side of the device check: connect, demonstration mode, the missing device,
// the timing of checks after bus changes, and the copy-data text.
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QtTest>

#include "ApConfig.h"
#include "AppFixture.h"
#include "CopyDataMessage.h"
#include "DeviceTable.h"
#include "MouseCommands.h"
#include "ProfileStore.h"
#include "SimulatedBus.h"
#include "Widget.h"
#include "myQQuickView.h"

namespace {

// What the user is told, and what to do next.
const QString kMissing = QStringLiteral(
    "Can not detect X7 !\n\nPlug the mouse in and start the program again.\n"
    "Or start x7config --simulate to try the program without it.");
const QString kUnreadable = QStringLiteral(
    "The X7 is plugged in, but this program may not open it.\n\n"
    "Install the udev rule (scripts/install-deps --udev-rule), then unplug the mouse and plug "
    "it in again.\nOr start x7config --simulate to try the program without it.");

struct Harness {
    QTemporaryDir dir;
    std::shared_ptr<SimulatedBus> bus = std::make_shared<SimulatedBus>();
    std::shared_ptr<VirtualDevice> mouse;
    FakeDialogs dialogs;
    ManualClock clock;
    ManualClock::Timer* timer = nullptr;
    ManualClock::Timer* retry = nullptr;
    std::unique_ptr<Widget> widget;

    explicit Harness(bool attached = true, const QString& mouseCode = kDefaultSecrecyCode) {
        if (attached)
            mouse = bus->addDevice(VirtualDevice::Kind::Mouse);
        auto t = std::make_unique<ManualClock::Timer>(clock);
        timer = t.get();
        auto r = std::make_unique<ManualClock::Timer>(clock);
        retry = r.get();
        widget = std::make_unique<Widget>(
            Widget::Setup{bus, &dialogs, std::move(t), writeConfig(dir, mouseCode), std::move(r)});
    }
    // Echo commands that reached the device, scrambled or not.
    int echoes() const {
        int n = 0;
        if (!mouse)
            return n;
        for (const auto& e : mouse->log())
            if (e.direction == VirtualDevice::Direction::FeatureOut && e.bytes.size() > 1)
                ++n;
        return n;
    }
    bool connected() const { return widget->link().isConnected.load(); }
    void setGone(bool gone) {
        auto faults = mouse->faults();
        faults.disappeared = gone;
        mouse->setFaults(faults);
    }
    bool demo() const { return widget->link().isDemo.load(); }
};

}  // namespace

class TestWidget : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        // The debug lines these tests check are off unless asked for.
        QLoggingCategory::setFilterRules(QStringLiteral("x7.*.debug=true"));
    }

    void connectCheck_data() {
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<QString>("configCode");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("failOpen");  // plugged in, but its node cannot be opened
        const QString none;
        const QString missing = kMissing;
        QTest::newRow("device answers")
            << true << kDefaultSecrecyCode << kDefaultSecrecyCode << true << false << none << false;
        QTest::newRow("other code counts as missing")
            << true << "777777" << kDefaultSecrecyCode << false << false << missing << false;
        QTest::newRow("no device")
            << false << "" << kDefaultSecrecyCode << false << false << missing << false;
        QTest::newRow("plugged in but not readable")
            << true << kDefaultSecrecyCode << kDefaultSecrecyCode << false << false << kUnreadable
            << true;
        QTest::newRow("no device, demo code") << false << ""
                                              << "t-lumari" << true << true << none << false;
        QTest::newRow("device, demo code")
            << true << kDefaultSecrecyCode << "t-lumari" << true << true << none << false;
    }
    void connectCheck() {
        QFETCH(bool, attached);
        QFETCH(QString, deviceCode);
        QFETCH(QString, configCode);
        QFETCH(bool, connected);
        QFETCH(bool, demo);
        QFETCH(QString, warning);
        QFETCH(bool, failOpen);
        Harness h(attached, configCode);
        if (h.mouse)
            h.mouse->setSecrecyCode(deviceCode.toStdString());
        if (failOpen) {
            auto faults = h.mouse->faults();
            faults.failOpen = true;
            h.mouse->setFaults(faults);
        }
        h.widget->checkDevice();
        QCOMPARE(h.connected(), connected);
        QCOMPARE(h.demo(), demo);
        if (demo)
            QVERIFY(!h.widget->link().isEncode.load());
        if (warning.isEmpty()) {
            QCOMPARE(h.dialogs.warnings.size(), 0);
        } else {
            QCOMPARE(h.dialogs.warnings.size(), 1);
            QCOMPARE(h.dialogs.warnings[0].title, QStringLiteral("X7 Gaming Mouse"));
            QCOMPARE(h.dialogs.warnings[0].text, warning);
        }
        QVERIFY(!h.widget->isVisible());
    }

    // The missing device ends the program from the event loop, and no later check runs
    // meanwhile (a box's own event loop must not restart the link).
    void missingDeviceEndsProgram() {
        Harness h(false);
        QWidget other;  // keeps the application from quitting on its own
        h.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.widget.get()));
        h.widget->checkDevice();
        QCOMPARE(h.dialogs.warnings.size(), 1);
        h.widget->busChanged();
        h.clock.advanceTo(Widget::kCheckDelayMs);
        QCOMPARE(h.dialogs.warnings.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!h.widget->isVisible(), 5000);
    }

    // A command lock that is never free must not pass for an answered echo.
    void heldLockIsNoConnection() {
        Harness h;
        h.widget->link().setLockPollLimit(2);
        h.widget->link().cmdDone = false;
        QTest::ignoreMessage(QtDebugMsg, "cmd Failed 00");
        h.widget->checkDevice();
        QVERIFY(!h.connected());
        QCOMPARE(h.dialogs.warnings.size(), 1);
        QCOMPARE(h.echoes(), 0);
    }

    // Three notices a second apart: one check, 2048 ms after the third.
    void burstOfBusChangesGivesOneCheck() {
        Harness h;
        for (int i = 0; i < 3; ++i) {
            h.clock.advanceTo(i * 1000);
            h.widget->busChanged();
        }
        QCOMPARE(h.echoes(), 0);
        h.clock.advanceTo(2000 + Widget::kCheckDelayMs - 1);
        QCOMPARE(h.echoes(), 0);
        h.clock.advanceTo(2000 + Widget::kCheckDelayMs);
        QCOMPARE(h.echoes(), 1);
        QVERIFY(h.connected());
        // No polling while the bus stays quiet.
        h.clock.advanceTo(60'000);
        QCOMPARE(h.echoes(), 1);
        QVERIFY(!h.timer->isActive());
    }

    // Unplugged while running: the check after the bus change finds it gone.
    void unplugWhileRunning() {
        Harness h;
        h.widget->checkDevice();
        QVERIFY(h.connected());
        auto faults = h.mouse->faults();
        faults.disappeared = true;
        h.mouse->setFaults(faults);
        h.widget->busChanged();
        h.clock.advanceTo(Widget::kCheckDelayMs);
        QVERIFY(!h.connected());
        QCOMPARE(h.dialogs.warnings.size(), 1);
        QCOMPARE(h.dialogs.warnings[0].text, kMissing);
    }

    // Once the window runs, a mouse that drops out is waited for: no box, the window stays, a
    // quiet check every few seconds, and the first one that finds it again ends the wait.
    void aMouseUnpluggedWhileOpenIsWaitedFor() {
        Harness h;
        h.widget->checkDevice();
        h.widget->startScene();
        h.widget->show();
        h.setGone(true);
        h.widget->busChanged();
        h.clock.advanceTo(Widget::kCheckDelayMs);
        QVERIFY(!h.connected());
        QVERIFY(h.widget->recovery().away());
        QCOMPARE(h.dialogs.warnings.size(), 0);
        QVERIFY(h.widget->isVisible());
        const int echoes = h.echoes();
        h.clock.advanceTo(Widget::kCheckDelayMs + 3 * LinkRecovery::kRetryMs);
        QVERIFY(h.widget->recovery().away());
        h.setGone(false);
        h.clock.advanceTo(Widget::kCheckDelayMs + 4 * LinkRecovery::kRetryMs);
        QVERIFY(h.connected());
        QVERIFY(!h.widget->recovery().away());
        QVERIFY(h.echoes() > echoes);
        // Nothing more to wait for: no polling once the mouse answers.
        QVERIFY(!h.retry->isActive());
        QCOMPARE(h.dialogs.warnings.size(), 0);
    }

    // A write that finds the mouse gone marks the link lost; the next thing the user sends runs
    // the connect check first, so it reaches a mouse that came back meanwhile.
    void aLostLinkIsCheckedBeforeTheNextSend() {
        Harness h;
        h.widget->checkDevice();
        h.widget->startScene();
        HidLink& link = h.widget->link();
        h.setGone(true);
        const int failures = link.writeFailures();
        MouseCommands(link).setReportRate(1);
        QVERIFY(link.waitIdle(5000));
        QVERIFY(link.writeFailures() > failures);
        QTRY_VERIFY(h.widget->recovery().lost());
        h.setGone(false);
        emit h.widget->view()->linkNeeded();
        QVERIFY(!h.widget->recovery().lost());
        QVERIFY(!h.widget->recovery().away());
        const int before = link.writeFailures();
        MouseCommands(link).setReportRate(2);
        QVERIFY(link.waitIdle(5000));
        QCOMPARE(link.writeFailures(), before);
    }

    void copyDataMessage_data() {
        QTest::addColumn<quint32>("tag");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<QString>("shown");  // null: nothing shown
        const QByteArray abc("abc\0", 4);
        QTest::newRow("abc, count 3") << kCopyDataTag << abc << 3u << "abc";
        QTest::newRow("abc, count 4") << kCopyDataTag << abc << 4u << QString();
        QTest::newRow("abc, count 2") << kCopyDataTag << abc << 2u << "ab";
        QTest::newRow("count past the bytes") << kCopyDataTag << abc << 9u << QString();
        QTest::newRow("other tag") << 0x250Eu << abc << 3u << QString();
        QTest::newRow("two-byte letters")
            << kCopyDataTag << QByteArray("\xc3\xbc\xc3\x9f\0", 5) << 4u << QString::fromUtf8("üß");
        QTest::newRow("broken UTF-8")
            << kCopyDataTag << QByteArray("a\xc3\0", 3) << 2u << QString();
        QTest::newRow("empty text") << kCopyDataTag << QByteArray("\0", 1) << 0u << "";
    }
    void copyDataMessage() {
        QFETCH(quint32, tag);
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, count);
        QFETCH(QString, shown);
        Harness h;
        h.widget->showCopyDataMessage(CopyDataPacket{tag, bytes, count});
        if (shown.isNull()) {
            QCOMPARE(h.dialogs.warnings.size(), 0);
        } else {
            QCOMPARE(h.dialogs.warnings.size(), 1);
            QCOMPARE(h.dialogs.warnings[0].title, QStringLiteral("X7 Gaming Mouse"));
            QCOMPARE(h.dialogs.warnings[0].text, shown);
        }
    }

    // A flood of messages while a box is open: never a second box at once, and what came
    // meanwhile follows in one box, with the latest text.
    void aFloodOfMessagesShowsOneBoxAtATime() {
        Harness h;
        h.dialogs.whileOpen = [&h] {
            for (int i = 1; i <= 1000; ++i)
                h.widget->showCopyDataMessage(
                    makeCopyDataPacket(QStringLiteral("message %1").arg(i)));
        };
        h.widget->showCopyDataMessage(makeCopyDataPacket(QStringLiteral("first")));
        QCOMPARE(h.dialogs.mostOpen, 1);
        QCOMPARE(h.dialogs.warnings.size(), 2);
        QCOMPARE(h.dialogs.warnings[0].text, QStringLiteral("first"));
        QCOMPARE(h.dialogs.warnings[1].text, QStringLiteral("message 1000"));
        h.widget->showCopyDataMessage(makeCopyDataPacket(QStringLiteral("later")));
        QCOMPARE(h.dialogs.warnings.size(), 3);
    }

    // A second start asks the window to come to the front: no box, the window back from the
    // task bar.
    void aRaiseRequestBringsTheWindowBack() {
        Harness h;
        h.widget->checkDevice();
        h.widget->showMinimized();
        h.widget->showCopyDataMessage(makeRaisePacket());
        QVERIFY(h.widget->isVisible());
        QVERIFY(!h.widget->isMinimized());
        QCOMPARE(h.dialogs.warnings.size(), 0);
    }

    // A mouse that stops answering in the middle of the window's commands: said once, after
    // they have given up.
    void aMouseThatStopsAnsweringIsSaidOnce() {
        Harness h;
        h.widget->checkDevice();
        QVERIFY(h.connected());
        HidLink& link = h.widget->link();
        link.setCommandDeadline(100);
        auto faults = h.mouse->faults();
        faults.answerDelayMs = 60000;
        h.mouse->setFaults(faults);
        MouseCommands mouse(link);
        QVERIFY(!mouse.readReportRate());
        QVERIFY(!mouse.readCurrentProfile());
        mouse.setReportRate(1);
        QCOMPARE(h.dialogs.warnings.size(), 0);
        QTRY_COMPARE(h.dialogs.warnings.size(), 1);
        QCOMPARE(h.dialogs.warnings[0].title, QStringLiteral("X7 Gaming Mouse"));
        QCOMPARE(h.dialogs.warnings[0].text, HidLink::notAnsweringMessage("X7"));
        h.mouse->setFaults({});
        QVERIFY(link.waitIdle(5000));
    }

    // The computer remembers the profile it last put on the mouse; the window opens on it
    // without asking the mouse or sending anything.
    void theWindowOpensOnTheProfileTheMouseHolds() {
        Harness h;
        h.widget->view()->apConfig().setAppliedProfile(6);
        h.widget->checkDevice();
        h.widget->startScene();
        QCOMPARE(h.widget->view()->profiles().currentProfile(), 6);
        QCOMPARE(h.widget->view()->getCurrentProfile(), 6);
        for (const auto& e : h.mouse->log())
            if (e.direction == VirtualDevice::Direction::FeatureOut)
                QVERIFY(e.plain.size() > 1 && e.plain[1] != 0x02 && e.plain[1] != 0x82);
    }

    void demoPacket() {
        const CopyDataPacket p = makeCopyDataPacket(QStringLiteral("===== Demo Mode ====="));
        QCOMPARE(p.tag, 0x250Fu);
        QCOMPARE(p.byteCount, 21u);
        QCOMPARE(p.bytes, QByteArray("===== Demo Mode =====\0", 22));
    }
};

QTEST_MAIN(TestWidget)
#include "tst_widget.moc"
