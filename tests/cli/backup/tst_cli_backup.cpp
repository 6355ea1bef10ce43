// x7ctl backup and restore as a user moving to a new computer runs them: everything set up,
// backed up, the data folder and the mouse wiped, restored; then the files are the same byte
// for byte and the mouse has the same DPI and buttons. A file that is no backup changes
// nothing and says so in one line.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QtTest>

#include "CtlCopy.h"

// TestCliBackup runs a fresh CtlCopy for each test, but config_ belongs to the test object, so it
// lasts across all the test functions and what one test writes there is still there for the next.
class TestCliBackup : public QObject {
    Q_OBJECT
    CtlCopy* ctl_ = nullptr;
    // This folder is given to every run as XDG_CONFIG_HOME, so the application rules
    // (x7config/apps.ini) are written here and not under the home folder.
    QTemporaryDir config_;

    QString state() const { return ctl_->filePath(QStringLiteral("state.ini")); }
    QString rules() const { return config_.filePath(QStringLiteral("x7config/apps.ini")); }
    // Every run simulates the mouse with state.ini in the copy's folder, so deleting that file
    // gives the next run a mouse fresh from the box.
    CtlRun x7ctl(const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
        return ctl_->run(QStringList{"--simulate=" + state()} + args, env);
    }
    // On exit status 0 this returns the trimmed standard output; on any other status it logs the
    // command and its stderr and returns the marker "(failed)", which callers compare against.
    QString ok(const QStringList& args) {
        const CtlRun r = x7ctl(args);
        if (r.status != 0)
            qWarning("%s: %s", qPrintable(args.join(u' ')), qPrintable(r.err));
        return r.status == 0 ? r.out : QStringLiteral("(failed)");
    }
    // The user's files, byte for byte (hashes), the factory copies left out.
    QMap<QString, QByteArray> userFiles() const {
        // The keys are full paths, so two maps are equal only when the same files sit at the same
        // places with the same contents.
        QMap<QString, QByteArray> out;
        // There are two roots: the copy's modules/ folder, which holds the profiles, macros and
        // configuration, and the config folder, which holds the application rules.
        for (const QString& root : {ctl_->modulesPath(""), config_.path()}) {
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // apConfigD.bin and pD.bin are the factory files CtlCopy copied from the build, so
                // they are skipped; apConfig.bin is not skipped and is counted.
                if (path.endsWith("D.bin"))
                    continue;
                QFile f(path);
                f.open(QIODevice::ReadOnly);
                // MD5 is used only to compare contents: any byte that changes gives a different
                // hash and so a different map.
                out.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5));
            }
        }
        return out;
    }

private slots:
    // QtTest calls init and cleanup around every test function, so each test starts from a new
    // folder with no profile written and no state.ini.
    void init() { ctl_ = new CtlCopy(QStringLiteral(X7CTL_PATH), QStringLiteral(X7_MODULES_DIR)); }
    void cleanup() { delete ctl_; }

    void aRoundTripGivesBackTheFilesAndTheMouse() {
        QVERIFY(ok({"dpi", "set", "750", "1500", "3000", "--stage", "2", "--profile", "3"}) !=
                "(failed)");
        QVERIFY(ok({"button", "set", "4", "fire", "--profile", "3"}) != "(failed)");
        QVERIFY(ok({"macro", "new"}) != "(failed)");
        QVERIFY(ok({"apps", "add", "firefox", "3"}) != "(failed)");
        // After the switch the mouse holds the edited profile 3, so the restore must put that
        // profile back on the mouse and make it current.
        QCOMPARE(ok({"profile", "switch", "3"}), "3");
        const QString dpi = ok({"dpi", "get"});
        const QString keys = ok({"keymatrix", "get"});
        // Three stages are on and five are off, and --stage 2 makes 1500 the current stage.
        QCOMPARE(dpi, "750 1500 3000 off off off off off\nstage 2");
        const auto files = userFiles();
        const QString backup = ctl_->filePath("moving.zip");
        QVERIFY(ok({"backup", backup}).startsWith("backed up "));

        // A new computer: no user files, a mouse fresh from the box.
        for (const QString& path : files.keys())
            QVERIFY(QFile::remove(path));
        // With the state file gone the mouse reads as new, so the dpi get must now differ from the
        // value recorded before the backup.
        QVERIFY(QFile::remove(state()));
        QVERIFY(ok({"dpi", "get"}) != dpi);

        // A dry run lists each file it would add together with what that file is, and it writes
        // nothing, so userFiles() stays empty.
        const QString dry = ok({"restore", backup, "--dry-run"});
        QVERIFY2(dry.contains("add     setting/p3.bin  (profile 3)") &&
                     dry.contains("add     apps.ini  (application rules)"),
                 qPrintable(dry));
        QVERIFY(userFiles().isEmpty());

        const QString restored = ok({"restore", backup});
        QVERIFY2(restored.contains("applied profile 3 to the mouse"), qPrintable(restored));
        // Equal maps mean every backed-up file is back at its own path, byte for byte.
        QCOMPARE(userFiles(), files);
        QCOMPARE(ok({"dpi", "get"}), dpi);
        QCOMPARE(ok({"keymatrix", "get"}), keys);
        QCOMPARE(ok({"profile", "current"}), "3");
    }

    // Both a short text and a file of zero bytes must be reported as not a zip archive.
    void aFileThatIsNoBackupChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        QTest::newRow("text") << QByteArray("hello\n") << "not a zip archive";
        QTest::newRow("empty") << QByteArray() << "not a zip archive";
    }
    void aFileThatIsNoBackupChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        // A profile is written first, so there are user files whose unchanged state can then be
        // checked.
        QVERIFY(ok({"dpi", "set", "750", "--profile", "2"}) != "(failed)");
        const auto before = userFiles();
        const QString path = ctl_->filePath("not-a-backup.zip");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Both the real restore and the dry run must exit 2 with a single line that ends in
        // "nothing was changed".
        for (const QStringList& args :
             {QStringList{"restore", path}, QStringList{"restore", path, "--dry-run"}}) {
            const CtlRun r = x7ctl(args);
            QCOMPARE(r.status, 2);
            QVERIFY2(r.err.contains(said) && r.err.endsWith("nothing was changed") &&
                         !r.err.contains(u'\n'),
                     qPrintable(r.err));
            QCOMPARE(userFiles(), before);
        }
        // A path that does not exist also exits 2, but its message says "no such file".
        const CtlRun missing = x7ctl({"restore", ctl_->filePath("nowhere.zip")});
        QCOMPARE(missing.status, 2);
        QVERIFY2(missing.err.contains("no such file"), qPrintable(missing.err));
    }

    void restoreCountsTheFilesItChanged_data() {
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("said");
        // The message uses "file" for exactly one and "files" otherwise, including zero.
        QTest::newRow("none") << 0 << "0 files changed";
        QTest::newRow("one") << 1 << "1 file changed";
        QTest::newRow("two") << 2 << "2 files changed";
    }
    void restoreCountsTheFilesItChanged() {
        QFETCH(int, changed);
        QFETCH(QString, said);
        // Both profiles hold 750 in the backup; the first `changed` profiles are then set to 1500,
        // so with changed = 2 both differ from the backup and the restore must report "2 files
        // changed".
        for (const char* profile : {"1", "2"})
            QVERIFY(ok({"dpi", "set", "750", "--profile", profile}) != "(failed)");
        const QString backup = ctl_->filePath("counted.zip");
        QVERIFY(ok({"backup", backup}).startsWith("backed up "));
        for (int p = 1; p <= changed; ++p)
            QVERIFY(ok({"dpi", "set", "1500", "--profile", QString::number(p)}) != "(failed)");
        const QString restored = ok({"restore", backup});
        // Only the first line of the output is checked exactly; more lines may follow it.
        QVERIFY2(restored.startsWith("restored " + backup + ": " + said + "\n"),
                 qPrintable(restored));
    }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCliBackup)
#include "tst_cli_backup.moc"
