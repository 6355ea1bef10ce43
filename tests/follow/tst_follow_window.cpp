// Per-game profiles set up in the window as a person does it: with a game's window open, the
// options panel's GAME PROFILES lists it; pick it, choose P03, ADD. Then the window is closed,
// follow-apps runs, the game comes to the front, and the simulated mouse has profile 3's DPI.
#include <QtTest>

#include "AppRules.h"
#include "FollowEnv.h"
#include "SceneDriver.h"
#include "XDesk.h"

namespace {
// The scene items this test waits on or clicks. SceneDriver::probing builds the window's
// environment from this list.
const QStringList kProbed{QStringLiteral("settingsButton"), QStringLiteral("gameProfilesButton"),
                          QStringLiteral("openList"),       QStringLiteral("newProfileUp"),
                          QStringLiteral("addRuleButton"),  QStringLiteral("ruleProfile0"),
                          QStringLiteral("followNote")};
// Used for every process start and finish and for every poll in this test.
constexpr int kWaitMs = 20000;
}  // namespace

class TestFollowWindow : public QObject {
    Q_OBJECT
    SceneDriver scene_{QStringLiteral(X7_ARTIFACT_DIR)};
    // Holds the runtime folder and the test's config folders. followEnv and useTestFolders both
    // point at it, which is why the rules file is read back from config/x7config/apps.ini under
    // it.
    QTemporaryDir dir_;

    QProcessEnvironment env() const { return followEnv(dir_); }
    // x7ctl beside the window's copy, so both use the same files.
    QString ctlPath(const Install& install) const {
        // The copy is made once and reused on later calls, so x7ctl and the window share one
        // install folder and the same files. Only the owner may read, write and run it.
        const QString exe = install.dir.filePath(QStringLiteral("x7ctl"));
        if (!QFile::exists(exe)) {
            QFile::copy(QStringLiteral(X7CTL_PATH), exe);
            QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        return exe;
    }
    // Returns the trimmed stdout followed directly by the trimmed stderr, with no separator; the
    // exit status is not looked at. A timeout returns a fixed text that starts with neither
    // "stored" nor "1250 ", so every check built on this fails then.
    QString ctl(const Install& install, const QString& state, const QStringList& args) const {
        QProcess p;
        p.setProcessEnvironment(env());
        p.start(ctlPath(install), QStringList{"--simulate=" + state} + args);
        if (!p.waitForFinished(kWaitMs))
            return QStringLiteral("x7ctl did not finish");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed() +
               QString::fromUtf8(p.readAllStandardError()).trimmed();
    }

private slots:
    void initTestCase() {
        QVERIFY(QDir(dir_.path()).mkpath("runtime"));
        // One scene is opened for the whole test case; each test starts its own window through it.
        scene_.open();
    }

    void aRuleMadeInTheWindowFollowsTheGame() {
        XDesk desk;
        QVERIFY(desk.ok());
        desk.activate(0);
        const auto game = desk.window("game", "x7-panel-game");

        SceneInstall install(1);
        const QString state = install.state();
        // Only profile 3 gets 1250. The next two lines confirm the mouse does not already report
        // it, so a later "1250 " can only mean profile 3 was put on the mouse.
        QVERIFY(ctl(install, state, {"dpi", "set", "1250", "--profile", "3"}).startsWith("stored"));
        const QString before = ctl(install, state, {"dpi", "get"});
        QVERIFY(!before.startsWith("1250 "));

        QProcessEnvironment windowEnv = SceneDriver::probing(kProbed);
        // Points the window at dir_'s folders, so the rule it saves lands where AppRules reads it
        // below.
        useTestFolders(windowEnv, dir_);
        {
            Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state},
                    windowEnv);
            QVERIFY2(scene_.start(run), qPrintable(run.text()));
            QVERIFY(scene_.waitClickable(QStringLiteral("settingsButton")));
            scene_.click(QStringLiteral("settingsButton"));
            QVERIFY2(scene_.waitClickable(QStringLiteral("gameProfilesButton")),
                     qPrintable(run.text().right(2000)));
            scene_.click(QStringLiteral("gameProfilesButton"));
            QVERIFY2(scene_.waitClickable(QStringLiteral("openList")),
                     qPrintable(run.text().right(2000)));
            // No user service here: the panel says how to start follow-apps.
            QVERIFY2(scene_.waitClickable(QStringLiteral("followNote")),
                     qPrintable(run.text().right(2000)));
            scene_.saveShot(QStringLiteral("rules-1-opened.png"));

            // The game's window is the one open application: the list's first entry.
            scene_.click(QStringLiteral("openList"));
            // Down then Return picks the list's first entry, the game's window.
            scene_.type({"Down", "Return"});
            // Two presses go from the first profile to P03. The rules file stores that as 2, as
            // the checks after the block show, while follow-apps then applies profile 3's DPI.
            scene_.click(QStringLiteral("newProfileUp"));
            scene_.click(QStringLiteral("newProfileUp"));
            QVERIFY2(scene_.waitClickable(QStringLiteral("addRuleButton")),
                     qPrintable(run.text().right(2000)));
            scene_.click(QStringLiteral("addRuleButton"));
            QVERIFY2(scene_.waitClickable(QStringLiteral("ruleProfile0")),
                     qPrintable(run.text().right(2000)));
            scene_.saveShot(QStringLiteral("rules-2-added.png"));
            scene_.close();
        }
        AppRules rules;
        QVERIFY(rules.load(dir_.filePath("config/x7config/apps.ini"), nullptr));
        QCOMPARE(rules.rules().size(), 1);
        // The rule names the window's class as passed to desk.window, not its title.
        QCOMPARE(rules.rules().first().app, QStringLiteral("x7-panel-game"));
        QCOMPARE(rules.rules().first().profile, 2);

        // Declared before the process, so the buffer the slot appends to outlives it.
        QByteArray out;
        QProcess daemon;
        daemon.setProcessEnvironment(env());
        connect(&daemon, &QProcess::readyReadStandardOutput,
                [&] { out += daemon.readAllStandardOutput(); });
        daemon.start(ctlPath(install), {"--simulate=" + state, "follow-apps"});
        QVERIFY(daemon.waitForStarted(kWaitMs));
        // Activating the game only after this line keeps the change from arriving before
        // follow-apps watches the desktop.
        QTRY_VERIFY2_WITH_TIMEOUT(out.contains("following the application in front"),
                                  out.constData(), kWaitMs);
        desk.activate(game);
        // Polls `dpi get` through the shared state file until profile 3's 1250 shows.
        QTRY_VERIFY2_WITH_TIMEOUT(ctl(install, state, {"dpi", "get"}).startsWith("1250 "),
                                  out.constData(), kWaitMs);
        daemon.terminate();
        QVERIFY(daemon.waitForFinished(kWaitMs));
    }
};

QTEST_GUILESS_MAIN(TestFollowWindow)
#include "tst_follow_window.moc"
