// The options panel's BACK UP and RESTORE, clicked in the real window as a person moving to a
// new computer does: back up, lose every file and get a mouse fresh from the box, restore.
// Afterwards the files are the same byte for byte and the mouse has the profile's DPI again.
#include <QCryptographicHash>
#include <QRegularExpression>
#include <QtTest>

#include "SceneDriver.h"

namespace {
const QStringList kProbed{QStringLiteral("settingsButton"), QStringLiteral("backUpButton"),
                          QStringLiteral("restoreButton")};
}  // namespace

class TestBackupWindow : public QObject {
    Q_OBJECT
    SceneDriver scene_{QStringLiteral(X7_ARTIFACT_DIR)};

    // x7ctl beside the window's copy, so both use the same files.
    static QString ctl(const SceneInstall& install, const QString& state, const QStringList& args) {
        const QString exe = install.dir.filePath(QStringLiteral("x7ctl"));
        if (!QFile::exists(exe)) {
            QFile::copy(QStringLiteral(X7CTL_PATH), exe);
            QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QProcess p;
        p.start(exe, QStringList{QStringLiteral("--simulate=") + state} + args);
        if (!p.waitForFinished(SceneDriver::kStepMs))
            return QStringLiteral("x7ctl did not finish");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed() +
               QString::fromUtf8(p.readAllStandardError()).trimmed();
    }
    static QMap<QString, QByteArray> userFiles(const SceneInstall& install) {
        QMap<QString, QByteArray> out;
        for (const QString& dir :
             {QStringLiteral("setting"), QStringLiteral("gun"), QStringLiteral("macro")}) {
            const QDir d(install.modulesPath(dir));
            for (const QString& name : d.entryList(QDir::Files)) {
                if (name.endsWith(QLatin1String("D.bin")))
                    continue;
                QFile f(d.filePath(name));
                f.open(QIODevice::ReadOnly);
                out.insert(dir + u'/' + name,
                           QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5));
            }
        }
        return out;
    }
    void openOptionsAndClick(const QString& button) {
        QVERIFY(scene_.waitClickable(QStringLiteral("settingsButton")));
        scene_.click(QStringLiteral("settingsButton"));
        QVERIFY2(scene_.waitClickable(button), qPrintable(scene_.text().right(2000)));
        scene_.click(button);
    }

private slots:
    void initTestCase() { scene_.open(); }

    void backUpLoseEverythingRestore() {
        SceneInstall install(1);
        QTemporaryDir config;
        QProcessEnvironment env = SceneDriver::probing(kProbed);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QString state = install.state();
        QCOMPARE(ctl(install, state, {"dpi", "set", "750", "1500", "3000", "--profile", "3"}),
                 QStringLiteral("stored in profile 3; the mouse holds profile 1 (x7ctl profile "
                                "switch 3 puts it on the mouse)"));
        QCOMPARE(ctl(install, state, {"profile", "switch", "3"}), QStringLiteral("3"));
        const QString dpi = ctl(install, state, {"dpi", "get"});
        const QString archive = install.dir.filePath(QStringLiteral("moving.zip"));
        env.insert(QStringLiteral("X7_DIALOG_FILE"), archive);

        {
            Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state},
                    env);
            QVERIFY2(scene_.start(run), qPrintable(run.text()));
            openOptionsAndClick(QStringLiteral("backUpButton"));
            QVERIFY2(scene_.waitLog(QStringLiteral("dialog information: BACK UP: Your profiles")),
                     qPrintable(run.text()));
            QVERIFY2(run.text().contains(QStringLiteral("dialog save: BACK UP: ") + archive),
                     qPrintable(run.text()));
            scene_.close();
        }
        QVERIFY(QFile::exists(archive));
        const auto files = userFiles(install);
        QVERIFY(files.contains(QStringLiteral("setting/p3.bin")));

        // A new computer: none of the user's files, a mouse fresh from the box (the shipped
        // configuration stays, as an installed program's would).
        for (const QString& f : files.keys())
            if (f != QLatin1String("setting/apConfig.bin"))
                QVERIFY(QFile::remove(install.modulesPath(f)));
        QVERIFY(QFile::remove(state));
        state = install.state();
        QVERIFY(ctl(install, state, {"dpi", "get"}) != dpi);

        {
            env.insert(QStringLiteral("X7_DIALOG_ANSWER"), QStringLiteral("ok"));
            Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state},
                    env);
            QVERIFY2(scene_.start(run), qPrintable(run.text()));
            openOptionsAndClick(QStringLiteral("restoreButton"));
            // A notice, not a warning, that names the profile now on the mouse.
            QVERIFY2(scene_.waitLog(QStringLiteral("dialog information: RESTORE: Your files are "
                                                   "restored.\nProfile 3 is now on the mouse.")),
                     qPrintable(run.text()));
            QVERIFY2(run.text().contains(QStringLiteral("dialog question: RESTORE: Replace all")),
                     qPrintable(run.text()));
            // What the new computer lacks is named as added, in words.
            const QRegularExpression added(QStringLiteral("\nAdded: [^\n]*profile 3"));
            QVERIFY2(run.text().contains(added), qPrintable(run.text()));
            QVERIFY2(scene_.waitLog(QStringLiteral("scene initUI")), qPrintable(run.text()));
            scene_.saveShot(QStringLiteral("restored.png"));
            scene_.close();
        }
        QCOMPARE(userFiles(install), files);
        QCOMPARE(ctl(install, state, {"dpi", "get"}), dpi);
        QCOMPARE(ctl(install, state, {"profile", "current"}), QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(TestBackupWindow)
#include "tst_backup_window.moc"
