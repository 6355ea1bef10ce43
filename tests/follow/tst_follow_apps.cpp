// follow-apps in one process against the X server in DISPLAY: windows with different WM_CLASS
// are made active as a window manager would, the focus watch names them, and the simulated
// mouse shows which profile it was switched to and how often. Also the mouse unplugged and
// plugged in again while following, and the configuration window being open.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "FollowApps.h"
#include "Hid_Thread.h"
#include "LinkProfileTarget.h"
#include "LocalCopyDataChannel.h"
#include "PointerOps.h"
#include "ProfileStore.h"
#include "ProfileSwitch.h"
#include "RecordingPointer.h"
#include "SimulatedBus.h"
#include "WindowPresence.h"
#include "X11FocusWatch.h"
#include "XDesk.h"

namespace {
constexpr int kWaitMs = 10000;
const QString kTitle = QStringLiteral("X7 follow-apps test window");

// Everything follow-apps runs on, with the simulated mouse on its own bus.
struct Follower {
    QTemporaryDir dir;
    std::shared_ptr<SimulatedBus> bus = std::make_shared<SimulatedBus>();
    std::shared_ptr<VirtualDevice> mouse = bus->addDevice(VirtualDevice::Kind::Mouse);
    Hid_Thread hid{bus};
    ProfileStore profiles{dir.path()};
    QStringList desktopCalls;
    RecordingPointer desktop{&desktopCalls};
    PointerOps pointer{profiles, desktop, hid};
    ProfileSwitch profileSwitch{profiles, hid, pointer};
    LinkProfileTarget target{hid, profiles, profileSwitch};
    WindowPresence window{kTitle};
    QString rulesPath = dir.filePath(QStringLiteral("apps.ini"));
    FollowApps follow{rulesPath, target, window};
    X11FocusWatch focus;

    explicit Follower(const QByteArray& rules) {
        QDir(dir.path()).mkpath(QStringLiteral("setting"));
        writeRules(rules);
        hid.readDeviceTable();
        hid.loadSecrecyCode();
        follow.setRetryInterval(50);
        QObject::connect(&focus, &FocusWatch::focused, &follow, &FollowApps::focusChanged);
    }
    void writeRules(const QByteArray& text) {
        QFile f(rulesPath);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text);
    }
    // The profile the simulated mouse is on, 1-based as the user counts.
    int mouseProfile() const { return mouse->reg("profile").at(0) + 1; }
    int commands(uint8_t code) const {
        int n = 0;
        for (const auto& e : mouse->log())
            if (e.direction == VirtualDevice::Direction::FeatureOut && e.plain.size() > 1 &&
                e.plain[1] == code)
                ++n;
        return n;
    }
    int switchCommands() const { return commands(0x02); }
};

void setPlugged(VirtualDevice& mouse, bool plugged) {
    VirtualDevice::Faults f = mouse.faults();
    f.disappeared = !plugged;
    mouse.setFaults(f);
}
}  // namespace

class TestFollowApps : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;
    std::unique_ptr<XDesk> desk_;

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("DISPLAY is not set: this test needs an X server (run it under xvfb-run)");
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
        // The window's socket lives here: no real window of the user's can interfere.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        desk_ = std::make_unique<XDesk>();
        QVERIFY(desk_->ok());
        qRegisterMetaType<AppIdentity>();
    }
    void init() { desk_->activate(0); }

    void focusSwitchesOncePerChange() {
        Follower f("[default]\nprofile = 1\n[apps]\nx7-game = 3\n");
        f.profiles.settings(2)->setValue(QStringLiteral("sensor/cursorSpeed_X7"), 8);
        const auto game = desk_->window("game", "x7-game");
        const auto game2 = desk_->window("game-launcher", "X7-Game");
        const auto editor = desk_->window("editor", "x7-editor");
        const auto nameless = desk_->window(QString(), QString());
        QSignalSpy switched(&f.follow, &FollowApps::switched);
        QString why;
        QVERIFY2(f.focus.start(&why), qPrintable(why));

        desk_->activate(game);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 3, kWaitMs);
        QCOMPARE(f.switchCommands(), 1);
        // The profile's pointer settings reached the desktop with it.
        QVERIFY(f.desktopCalls.contains(QStringLiteral("speed 16")));

        desk_->activate(editor);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 1, kWaitMs);
        desk_->activate(game);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 3, kWaitMs);
        QCOMPARE(f.switchCommands(), 3);

        // Another window of the same application, a window without a name, no window, and the
        // first window again change nothing; each is seen before the next comes.
        QSignalSpy seen(&f.focus, &FocusWatch::focused);
        for (const auto w : {game2, nameless, XDesk::Window(0), game}) {
            const int before = seen.count();
            desk_->activate(w);
            QTRY_VERIFY_WITH_TIMEOUT(seen.count() > before, kWaitMs);
            QCOMPARE(f.switchCommands(), 3);
        }
        desk_->activate(editor);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 1, kWaitMs);
        QCOMPARE(f.switchCommands(), 4);
        QCOMPARE(switched.count(), 4);

        // A hand edit of the rules counts from the next focus change.
        f.writeRules("[default]\nprofile = 1\n[apps]\nx7-game = 3\nx7-editor = 6\n");
        desk_->activate(game);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 3, kWaitMs);
        desk_->activate(editor);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 6, kWaitMs);
    }

    void anUnpluggedMouseGetsTheRuleWhenItIsBack() {
        Follower f("[apps]\nx7-game = 4\nx7-editor = 2\n");
        const auto game = desk_->window("game", "x7-game");
        const auto editor = desk_->window("editor", "x7-editor");
        QSignalSpy said(&f.follow, &FollowApps::said);
        QString why;
        QVERIFY(f.focus.start(&why));
        desk_->activate(game);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 4, kWaitMs);

        setPlugged(*f.mouse, false);
        desk_->activate(editor);
        QTRY_VERIFY_WITH_TIMEOUT(
            !said.isEmpty() && said.last().first().toString().contains("does not answer"), kWaitMs);
        const int attempts = f.switchCommands();
        QCOMPARE(f.mouseProfile(), 4);
        setPlugged(*f.mouse, true);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 2, kWaitMs);
        // Nothing was sent while it was away, and once when it came back.
        QCOMPARE(f.switchCommands(), attempts + 1);
    }

    void aMouseBackOnAnotherProfileIsSwitchedBack() {
        Follower f("[apps]\nx7-game = 4\n");
        const auto game = desk_->window("game", "x7-game");
        QString why;
        QVERIFY(f.focus.start(&why));
        desk_->activate(game);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 4, kWaitMs);
        // Plugged in again, it starts on its first profile; the bus says something changed.
        auto regs = f.mouse->registers();
        regs["profile"] = {0};
        f.mouse->setRegisters(regs);
        f.follow.busChanged();
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 4, kWaitMs);
        QCOMPARE(f.switchCommands(), 2);
        // A change on the bus that leaves the mouse as it was: asked, and nothing sent.
        const int reads = f.commands(0x82);
        f.follow.busChanged();
        QTRY_VERIFY_WITH_TIMEOUT(f.commands(0x82) > reads, kWaitMs);
        QCOMPARE(f.switchCommands(), 2);
    }

    void theOpenWindowIsLeftAlone() {
        Follower f("[apps]\nx7-game = 5\n");
        const auto game = desk_->window("game", "x7-game");
        auto window = std::make_unique<LocalCopyDataChannel>();
        QVERIFY(window->listen(kTitle));
        QSignalSpy said(&f.follow, &FollowApps::said);
        QString why;
        QVERIFY(f.focus.start(&why));
        desk_->activate(game);
        QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty(), kWaitMs);
        QVERIFY(said.first().first().toString().contains("window is open"));
        QCOMPARE(f.switchCommands(), 0);
        QCOMPARE(f.mouseProfile(), 1);

        // Once it closes, the application in front gets its profile.
        window.reset();
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 5, kWaitMs);
        QCOMPARE(f.switchCommands(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFollowApps)
#include "tst_follow_apps.moc"
