// x7ctl's profile switch, its rules commands and follow-apps, run as a user runs them against
// the simulated mouse; each profile has a DPI of its own, so `x7ctl dpi get` tells which one the
// mouse holds. follow-apps watches the X server in DISPLAY, where the test plays the window
// manager.
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "CtlCopy.h"
#include "DeviceTable.h"
#include "FollowEnv.h"
#include "LocalCopyDataChannel.h"
#include "XDesk.h"
#ifdef X7CONFIG_PATH
#include "ProgramCopy.h"
#endif

namespace {
constexpr int kWaitMs = 15000;

using Result = CtlRun;

// The first stage's DPI of each profile: values the simulated mouse's sensor takes, none of
// them the DPI it starts with.
const int kProfileDpi[] = {250, 750, 1000, 1250, 1500, 1750, 2000, 2500, 3000, 3500};
}  // namespace

class TestFollowCli : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<CtlCopy> ctl_;

    QString state() const { return dir_.filePath("state.ini"); }
    QString rulesFile() const { return dir_.filePath("config/x7config/apps.ini"); }

    QProcessEnvironment env() const { return followEnv(dir_); }
    Result x7ctl(const QStringList& args, const QProcessEnvironment& extra = {}) {
        QProcessEnvironment e = env();
        e.insert(extra);
        return ctl_->run(QStringList{"--simulate=" + state()} + args, e);
    }
    // Starts `x7ctl follow-apps` in `daemon`, gathering what it prints into `out`; true once it
    // follows the application in front.
    bool startFollowing(QProcess& daemon, QByteArray& out) {
        daemon.setProcessEnvironment(env());
        connect(&daemon, &QProcess::readyReadStandardOutput,
                [&] { out += daemon.readAllStandardOutput(); });
        daemon.start(ctl_->path(), {"--simulate=" + state(), "follow-apps"});
        return daemon.waitForStarted(kWaitMs) &&
               QTest::qWaitFor([&] { return out.contains("following the application in front"); },
                               kWaitMs);
    }
    // The profile whose DPI the simulated mouse has, 1-based; 0 for none.
    int mouseProfile() {
        const int dpi = x7ctl({"dpi", "get"}).out.section(u' ', 0, 0).toInt();
        for (int p = 0; p < 10; ++p)
            if (kProfileDpi[p] == dpi)
                return p + 1;
        return 0;
    }
    // The configuration window's title as the shipped configuration beside x7ctl names it.
    static QString windowTitle() {
        return QSettings(QStringLiteral(X7_MODULES_DIR "/setting/apConfig.bin"),
                         QSettings::IniFormat)
            .value("common/name")
            .toString();
    }

private slots:
    void initTestCase() {
        QVERIFY(QDir(dir_.path()).mkpath("runtime"));
        // This process plays the window where a test needs one open.
        qputenv("XDG_RUNTIME_DIR", dir_.filePath("runtime").toLocal8Bit());
    }
    void init() {
        QFile::remove(state());
        QFile::remove(rulesFile());
        ctl_ =
            std::make_unique<CtlCopy>(QStringLiteral(X7CTL_PATH), QStringLiteral(X7_MODULES_DIR));
        for (int p = 0; p < 10; ++p) {
            QSettings profile(ctl_->modulesPath(QStringLiteral("setting/p%1.bin").arg(p + 1)),
                              QSettings::IniFormat);
            profile.setValue("sensor/dpi_X7", QVariantList{kProfileDpi[p], 0, 0, 0, 0, 0, 0, 0});
        }
    }

    // A switch puts the whole profile on the mouse; the computer remembers it.
    void profileSwitchAndCurrent() {
        QCOMPARE(
            x7ctl({"profile", "current"}).out,
            QStringLiteral("none: no profile was applied to the mouse from this computer yet"));
        QCOMPARE(mouseProfile(), 0);
        const Result r = x7ctl({"profile", "switch", "7"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("7"));
        QCOMPARE(mouseProfile(), 7);
        QCOMPARE(x7ctl({"profile", "current"}).out, QStringLiteral("7"));
        for (const QStringList& bad :
             {QStringList{"profile", "switch", "0"}, QStringList{"profile", "switch", "11"},
              QStringList{"profile", "switch"}, QStringList{"profile", "current", "2"}}) {
            const Result b = x7ctl(bad);
            QCOMPARE(b.status, 2);
            QVERIFY2(b.err.startsWith("x7ctl: "), qPrintable(b.err));
        }
        QCOMPARE(mouseProfile(), 7);
    }

    void profileSwitchLeavesTheOpenWindowAlone() {
        LocalCopyDataChannel window;
        QVERIFY(window.listen(windowTitle()));
        const Result r = x7ctl({"profile", "switch", "3"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("window is open"), qPrintable(r.err));
        QVERIFY(mouseProfile() != 3);
    }

    void appsCommands() {
        QCOMPARE(x7ctl({"apps", "add", "firefox", "3"}).status, 0);
        QCOMPARE(x7ctl({"apps", "add", "Some Game", "10"}).status, 0);
        QCOMPARE(x7ctl({"apps", "default", "2"}).status, 0);
        QCOMPARE(x7ctl({"apps", "add", "FIREFOX", "4"}).status, 0);
        Result r = x7ctl({"apps", "list"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("firefox = 4\nSome Game = 10\ndefault = 2"));
        QCOMPARE(r.err, QString());

        // A hand edit with a mistake: reported with its line, the rest still read.
        QFile f(rulesFile());
        QVERIFY(f.open(QIODevice::Append));
        f.write("steam = 12\n");
        f.close();
        r = x7ctl({"apps", "list"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("firefox = 4\nSome Game = 10\ndefault = 2"));
        QVERIFY2(
            r.err.startsWith("x7ctl: " + rulesFile() + ":11: ") && r.err.contains("not \"12\""),
            qPrintable(r.err));

        QCOMPARE(x7ctl({"apps", "rm", "some game"}).status, 0);
        QCOMPARE(x7ctl({"apps", "rm", "some game"}).status, 2);
        for (const QStringList& bad :
             {QStringList{"apps", "add", "x", "11"}, QStringList{"apps", "add", "a=b", "1"},
              QStringList{"apps", "default", "0"}, QStringList{"apps"},
              QStringList{"apps", "add", "x"}})
            QCOMPARE(x7ctl(bad).status, 2);
        QCOMPARE(x7ctl({"apps", "list"}).out, QStringLiteral("firefox = 4\ndefault = 2"));
    }

    void followAppsSaysOnceWhereItCannotWork() {
        QProcessEnvironment wayland;
        wayland.insert("WAYLAND_DISPLAY", "wayland-0");
        const Result r = x7ctl({"follow-apps"}, wayland);
        QCOMPARE(r.status, 3);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith("x7ctl: follow-apps cannot run here: ") &&
                     r.err.contains("Wayland") && !r.err.contains('\n'),
                 qPrintable(r.err));
    }

    // A window manager that does not name the window in front: follow-apps runs (one may start
    // later) but says at once why nothing switches.
    void followAppsSaysWhenTheDesktopNamesNoWindow() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("DISPLAY is not set: this test needs an X server (run it under xvfb-run)");
        XDesk desk;
        QVERIFY(desk.ok());
        desk.forgetActive();
        QByteArray out;
        QProcess daemon;
        QVERIFY2(startFollowing(daemon, out), out.constData());
        QTRY_VERIFY2_WITH_TIMEOUT(out.contains("the desktop does not report the window in front"),
                                  out.constData(), kWaitMs);
        QCOMPARE(daemon.state(), QProcess::Running);
        daemon.terminate();
        QVERIFY(daemon.waitForFinished(kWaitMs));
        // With the property there, as a window manager keeps it, nothing of the kind is said.
        desk.activate(0);
        QByteArray again;
        QProcess second;
        QVERIFY2(startFollowing(second, again), again.constData());
        QVERIFY2(!again.contains("does not report"), again.constData());
        second.terminate();
        QVERIFY(second.waitForFinished(kWaitMs));
    }

    void followAppsSwitchesWithTheWindowInFront() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("DISPLAY is not set: this test needs an X server (run it under xvfb-run)");
        XDesk desk;
        QVERIFY(desk.ok());
        desk.activate(0);
        const auto game = desk.window("game", "x7-cli-game");
        const auto other = desk.window("other", "x7-cli-other");
        QCOMPARE(x7ctl({"apps", "add", "x7-cli-game", "4"}).status, 0);
        QCOMPARE(x7ctl({"apps", "default", "2"}).status, 0);

        // Declared first, so it outlives the process that writes into it.
        QByteArray out;
        QProcess daemon;
        QVERIFY2(startFollowing(daemon, out), out.constData());

        for (const auto& [window, profile] : {std::pair{game, 4}, {other, 2}, {game, 4}}) {
            desk.activate(window);
            QTRY_VERIFY2_WITH_TIMEOUT(mouseProfile() == profile, out.constData(), kWaitMs);
        }
        // Its lines may come in after the state file has changed.
        QTRY_COMPARE_WITH_TIMEOUT(out.count("profile 4 for x7-cli-game"), 2, kWaitMs);
        QCOMPARE(out.count("profile 2 for x7-cli-other"), 1);
        QCOMPARE(daemon.state(), QProcess::Running);
        daemon.terminate();
        QVERIFY(daemon.waitForFinished(kWaitMs));
    }

#ifdef X7CONFIG_PATH
    // The real window, on a simulated mouse of its own: follow-apps sees it through its socket
    // and leaves the mouse alone until it is gone.
    void followAppsWaitsForTheWindowToClose() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("DISPLAY is not set: this test needs an X server (run it under xvfb-run)");
        XDesk desk;
        QVERIFY(desk.ok());
        desk.activate(0);
        const auto game = desk.window("game", "x7-window-game");
        QCOMPARE(x7ctl({"apps", "add", "x7-window-game", "6"}).status, 0);

        Install install(kDefaultSecrecyCode);
        QCOMPARE(install.title, windowTitle());
        QProcessEnvironment runtime;
        runtime.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
        Run window(install, {"--simulate=" + install.dir.filePath("window.ini"), "--verbose"},
                   runtime);
        QVERIFY(window.process.waitForStarted(kWaitMs));
        // It listens on its socket before it checks the device.
        QTRY_VERIFY2_WITH_TIMEOUT(window.count("Device Connect") > 0, qPrintable(window.text()),
                                  kWaitMs);

        // Declared first, so it outlives the process that writes into it.
        QByteArray out;
        QProcess daemon;
        QVERIFY2(startFollowing(daemon, out), out.constData());
        desk.activate(game);
        const auto said = [&] {
            return QStringLiteral("follow-apps said:\n%1\nthe window (%2) said:\n%3")
                .arg(QString::fromUtf8(out),
                     window.process.state() == QProcess::Running ? QStringLiteral("running")
                                                                 : QStringLiteral("ended"),
                     window.text());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(out.contains("window is open"), qPrintable(said()), kWaitMs);
        QVERIFY2(mouseProfile() != 6, qPrintable(said()));

        window.process.terminate();
        QVERIFY(window.process.waitForFinished(kWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(mouseProfile(), 6, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(out.count("profile 6 for x7-window-game"), 1, kWaitMs);
        daemon.terminate();
        QVERIFY(daemon.waitForFinished(kWaitMs));
    }

    // The window started twice: the second start brings the first to the front and ends,
    // and the first keeps its socket, so x7ctl still leaves the mouse to it.
    void aSecondWindowRaisesTheFirstAndEnds() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QFAIL("DISPLAY is not set: this test needs an X server (run it under xvfb-run)");
        Install install(kDefaultSecrecyCode);
        QCOMPARE(install.title, windowTitle());
        QDir().mkpath(dir_.filePath("runtime"));
        QProcessEnvironment runtime;
        runtime.insert("XDG_RUNTIME_DIR", dir_.filePath("runtime"));
        const QStringList args = {"--simulate=" + install.dir.filePath("window.ini"), "--verbose"};
        Run first(install, args, runtime);
        QVERIFY(first.process.waitForStarted(kWaitMs));
        QTRY_VERIFY2_WITH_TIMEOUT(first.count("Device Connect") > 0, qPrintable(first.text()),
                                  kWaitMs);

        Run second(install, args, runtime);
        QVERIFY(second.process.waitForFinished(kWaitMs));
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY2(second.text().contains("already open"), qPrintable(second.text()));
        QCOMPARE(second.count("Device Connect"), 0);  // it never reached the mouse

        QCOMPARE(first.process.state(), QProcess::Running);
        const Result refused = x7ctl({"profile", "switch", "8"});
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains("window is open"), qPrintable(refused.err));
        first.process.terminate();
        QVERIFY(first.process.waitForFinished(kWaitMs));
    }
#endif
};

QTEST_GUILESS_MAIN(TestFollowCli)
#include "tst_follow_cli.moc"
