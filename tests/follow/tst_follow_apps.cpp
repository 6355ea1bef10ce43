// follow-apps in one process against the X server in DISPLAY: windows with different WM_CLASS
// are made active as a window manager would, the focus watch names them, and the simulated
// mouse shows, by the DPI it holds, which profile was applied to it and how often. Also the mouse
// unplugged and plugged in again while following, and the configuration window being open.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <utility>

#include "ApConfig.h"
#include "FollowApps.h"
#include "GunData.h"
#include "HidLink.h"
#include "LinkProfileTarget.h"
#include "LocalCopyDataChannel.h"
#include "MacroLibrary.h"
#include "MouseSession.h"
#include "PointerOps.h"
#include "ProfileStore.h"
#include "RecordingPointer.h"
#include "SensorDpi.h"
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
    HidLink hid{bus};
    ProfileStore profiles{dir.path()};
    ApConfig config{dir.path()};
    GunData guns{dir.path()};
    MacroLibrary macros{dir.path(), nullptr, [this] { return hid.curDevice(); }};
    QStringList desktopCalls;
    RecordingPointer desktop{&desktopCalls};
    PointerOps pointer{profiles, desktop, hid};
    MouseSession session{hid,
                         profiles,
                         guns,
                         macros,
                         config,
                         [this]() -> PointerOps& { return pointer; },
                         MouseSession::sequenceLockIn(dir.path())};
    LinkProfileTarget target{session, profiles, config};
    WindowPresence window{kTitle};
    QString rulesPath = dir.filePath(QStringLiteral("apps.ini"));
    FollowApps follow{rulesPath, target, window};
    X11FocusWatch focus;

    explicit Follower(const QByteArray& rules) {
        QDir(dir.path()).mkpath(QStringLiteral("setting"));
        // Each profile's first stage has a DPI of its own, so the mouse's DPI names the
        // profile it holds.
        for (int p = 0; p < ProfileStore::kProfileCount; ++p)
            profiles.settings(p)->setValue(QStringLiteral("sensor/dpi_X7"),
                                           QVariantList{dpiOf(p), 0, 0, 0, 0, 0, 0, 0});
        // ... and the mouse starts with none of them.
        auto regs = mouse->registers();
        regs["dpi_codes"] = std::vector<uint8_t>(sensor::kStages, sensor::kStageOff);
        mouse->setRegisters(regs);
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
    int dpiOf(int profile) const { return sensor::values(kSensorType).at(size_t(profile)); }
    // The profile whose DPI the simulated mouse has, 1-based as the user counts; 0 for none.
    int mouseProfile() const {
        const std::vector<uint8_t> codes = mouse->reg("dpi_codes");
        for (int p = 0; p < ProfileStore::kProfileCount; ++p)
            if (!codes.empty() && sensor::codeFor(kSensorType, dpiOf(p)) == codes.at(0))
                return p + 1;
        return 0;
    }
    int commands(uint8_t code) const {
        int n = 0;
        for (const auto& e : mouse->log())
            if (e.direction == VirtualDevice::Direction::FeatureOut && e.plain.size() > 1 &&
                e.plain[1] == code)
                ++n;
        return n;
    }
    // Each whole profile sets the current DPI stage once.
    int switchCommands() const { return commands(0x0B); }
    static constexpr int kSensorType = 0;
};

// A mouse whose first switch takes long enough for the user to bring another application to
// the front meanwhile (a switch keeps the event loop turning while it waits for the device).
struct SlowTarget : ProfileTarget {
    std::function<void()> during;
    QList<int> switches;
    bool switchTo(int profile) override {
        switches << profile;
        if (during)
            std::exchange(during, nullptr)();
        return true;
    }
    std::optional<int> currentProfile() override { return std::nullopt; }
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

    void aFocusChangeDuringASwitchIsTakenUpAfterIt() {
        QTemporaryDir dir;
        const QString rules = dir.filePath(QStringLiteral("apps.ini"));
        QFile f(rules);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[apps]\ngame = 4\neditor = 2\n");
        f.close();
        SlowTarget mouse;
        WindowPresence window{kTitle};
        FollowApps follow(rules, mouse, window);
        QStringList said;
        connect(&follow, &FollowApps::said, [&](const QString& line) { said << line; });
        mouse.during = [&] { follow.focusChanged({QStringLiteral("editor"), {}, {}}); };
        follow.focusChanged({QStringLiteral("game"), {}, {}});
        QCOMPARE(mouse.switches, QList<int>({3, 1}));
        QCOMPARE(said, QStringList({"profile 4 for game", "profile 2 for editor"}));
    }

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

    // The mouse keeps what it was given across a replug: a change on the bus that leaves it
    // answering is asked about, and nothing is sent again.
    void aMouseBackOnTheBusIsNotSentItsProfileAgain() {
        Follower f("[apps]\nx7-game = 4\n");
        const auto game = desk_->window("game", "x7-game");
        QString why;
        QVERIFY(f.focus.start(&why));
        desk_->activate(game);
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 4, kWaitMs);
        QCOMPARE(f.config.appliedProfile(), std::optional<int>(3));
        const int reads = f.commands(0x81);
        f.follow.busChanged();
        QTRY_VERIFY_WITH_TIMEOUT(f.commands(0x81) > reads, kWaitMs);
        QCOMPARE(f.switchCommands(), 1);
        QCOMPARE(f.mouseProfile(), 4);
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
        QCOMPARE(f.mouseProfile(), 0);

        // Once it closes, the application in front gets its profile.
        window.reset();
        QTRY_COMPARE_WITH_TIMEOUT(f.mouseProfile(), 5, kWaitMs);
        QCOMPARE(f.switchCommands(), 1);
    }
};

QTEST_GUILESS_MAIN(TestFollowApps)
#include "tst_follow_apps.moc"
