// The simulated mouse's state file shared by several processes, as the window and x7ctl
// share it: concurrent writers keep every change, faults switched on in the file take
// effect, and a state that cannot be kept is an error, not a silent loss.
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "CtlCopy.h"

using Run = CtlRun;

// Each test runs a copy of x7ctl as its own process, pointed by --simulate at a file in a
// temporary folder; init deletes the shared state.ini before every test.
class TestCliState : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // The sets also edit the profile: a copy of x7ctl keeps that out of the build's folder.
    CtlCopy ctl_{QStringLiteral(X7CTL_PATH), QStringLiteral(X7_MODULES_DIR)};

    QString state() const { return dir_.filePath(QStringLiteral("state.ini")); }

    // Returns at once without waiting, and the caller owns the process: each one must be passed to
    // finish, which deletes it. Starting two before finishing either lets them run at the same
    // time.
    QProcess* start(const QString& state, const QStringList& args) {
        auto* p = new QProcess;
        p->start(ctl_.path(), QStringList{"--simulate=" + state} + args);
        return p;
    }
    // Waits at most 30 seconds; if the process has not finished by then, the Run comes back
    // default-constructed and the process is still deleted.
    static Run finish(QProcess* p) {
        Run r;
        if (p->waitForFinished(30000)) {
            r.status = p->exitCode();
            r.out = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
            r.err = QString::fromUtf8(p->readAllStandardError()).trimmed();
        }
        delete p;
        return r;
    }
    // An empty stateFile selects the shared state.ini.
    Run x7ctl(const QStringList& args, const QString& stateFile = {}) {
        return finish(start(stateFile.isEmpty() ? state() : stateFile, args));
    }

private slots:
    void init() { QFile::remove(state()); }

    void twoWritersKeepBothChanges() {
        // Five rounds, since a race between the writers may not show up on a single try.
        for (int round = 0; round < 5; ++round) {
            QFile::remove(state());
            QVERIFY(x7ctl({"rate", "get"}).status == 0);  // the file exists before the race
            // Both writers are started before either is awaited, so their updates to the file can
            // overlap. Both the DPI list and the 125 Hz rate must survive.
            QProcess* dpi = start(state(), {"dpi", "set", "750", "1000", "1500", "2000"});
            QProcess* rate = start(state(), {"rate", "set", "125"});
            const Run a = finish(dpi);
            const Run b = finish(rate);
            QCOMPARE(a.status, 0);
            QCOMPARE(b.status, 0);
            // The four slots that dpi set was not given read back as off.
            QCOMPARE(x7ctl({"dpi", "get"}).out,
                     QStringLiteral("750 1000 1500 2000 off off off off\nstage 2"));
            QCOMPARE(x7ctl({"rate", "get"}).out, QStringLiteral("125 Hz"));
        }
    }

    void faultsSwitchedOnInTheStateFile() {
        QCOMPARE(x7ctl({"rate", "set", "250"}).status, 0);
        {
            // The QSettings is scoped so that it writes the key to disk when destroyed, before
            // x7ctl reads the file.
            QSettings ini(state(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("mouse/config/faults"), QStringLiteral("code=999999"));
        }
        // With this fault set, rate get exits with status 1 and prints nothing on standard output.
        const Run wrongCode = x7ctl({"rate", "get"});
        QCOMPARE(wrongCode.status, 1);
        QCOMPARE(wrongCode.out, QString());
        {
            QSettings ini(state(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("mouse/config/faults"), QStringLiteral("bogus"));
        }
        // An unrecognised fault value also fails, and the error output names that value.
        const Run unknown = x7ctl({"rate", "get"});
        QCOMPARE(unknown.status, 1);
        QVERIFY2(unknown.err.contains(QLatin1String("bogus")), qPrintable(unknown.err));
        {
            QSettings ini(state(), QSettings::IniFormat);
            ini.remove(QStringLiteral("mouse/config/faults"));
        }
        // Once the key is removed, the rate set before any fault, 250 Hz, reads back unchanged.
        QCOMPARE(x7ctl({"rate", "get"}).out, QStringLiteral("250 Hz"));
    }

    // A state file named by mistake: whatever it holds stays byte for byte.
    void aFileThatIsNoStateIsLeftAlone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("notes") << QByteArray("shopping: milk, eggs\n");
        // The 28-byte text repeated 900 times gives 25200 bytes.
        QTest::newRow("readme") << QByteArray("# Title\n\nSome [words] here.\n").repeated(900);
        QTest::newRow("another program's settings") << QByteArray("[general]\nmouse=1\n");
        // The length 9 is given explicitly because the literal holds NUL bytes, which would
        // otherwise end it early.
        QTest::newRow("binary") << QByteArray(
            "\x7f"
            "ELF\x02\x01\x01\0\0",
            9);
    }
    void aFileThatIsNoStateIsLeftAlone() {
        QFETCH(QByteArray, content);
        const QString notes = dir_.filePath(QStringLiteral("notes.txt"));
        {
            QFile f(notes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const Run r = x7ctl({"rate", "set", "1000"}, notes);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QLatin1String("notes.txt")) &&
                     r.err.contains(QLatin1String("not a state file")),
                 qPrintable(r.err));
        QFile f(notes);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
        // Listing hidden files too, only notes.txt may remain in the folder: x7ctl must leave no
        // other file behind.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("notes.txt")});
    }

    // An empty file is accepted as a state file, unlike the contents that the previous test
    // rejects.
    void anEmptyOrOwnStateFileIsTaken() {
        {
            QFile f(state());
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(x7ctl({"rate", "set", "250"}).status, 0);
        QCOMPARE(x7ctl({"rate", "get"}).out, QStringLiteral("250 Hz"));
    }

    void aStateThatCannotBeKeptIsAnError() {
        // A plain file named afile makes afile/s.ini a path whose parent is not a folder, so the
        // state cannot be written there.
        QFile blocker(dir_.filePath(QStringLiteral("afile")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const Run r = x7ctl({"rate", "set", "125"}, dir_.filePath(QStringLiteral("afile/s.ini")));
        QCOMPARE(r.status, 1);
        // The error must start with the "x7ctl: " prefix and name the file.
        QVERIFY2(
            r.err.startsWith(QLatin1String("x7ctl: ")) && r.err.contains(QLatin1String("s.ini")),
            qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliState)
#include "tst_cli_state.moc"
