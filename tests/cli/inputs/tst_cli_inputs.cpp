// x7ctl given inputs no person means to give it: a FIFO, a device, a huge file or stream, a
// file name that is no UTF-8 or leaves no macro name, a language file that holds no settings,
// a macro too long to keep, a name the list would hide, a lock file left behind; and what it
// says about the device when a set's read-back fails or no mouse is there. Each runs on a
// private copy of x7ctl, whose modules/ folder is its own.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {
// Run is the same as CtlRun plus ms, the time from start to finish; ms stays 0 when the run timed
// out.
struct Run {
    int status = -1;
    QString out;
    QString err;
    qint64 ms = 0;
};
}  // namespace

// initTestCase builds the fixtures once: a copy of x7ctl with empty modules/macro and
// modules/setting folders, the input files, and the macro "Macro. 001" that every test expects to
// find.
class TestCliInputs : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString exe_;

    QString file(const QString& relative) const { return dir_.filePath(relative); }

    Run run(const QString& program, const QStringList& args, const QByteArray& input = {},
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(program, args);
        p.write(input);
        p.closeWriteChannel();
        Run r;
        // A refusal comes at once; a read that blocks for ever is a failure, not a hang.
        if (!p.waitForFinished(15000)) {
            // The process is killed and waited for, so no process is left blocked on a FIFO; the
            // Run returned keeps status -1, which fails every check on the status.
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.status = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        r.ms = t.elapsed();
        return r;
    }
    Run x7ctl(const QStringList& args, const QByteArray& input = {}) {
        return run(exe_, args, input);
    }
    // X7_SIM_FAULTS takes the fault strings the rows give, and the mouse is simulated with
    // state.ini in the temporary folder.
    Run simulated(const QStringList& args, const QString& faults) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("X7_SIM_FAULTS"), faults);
        return run(exe_, QStringList{"--simulate=" + file("state.ini")} + args, {}, env);
    }
    void write(const QString& relative, const QByteArray& content) {
        QFile f(file(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private slots:
    void initTestCase() {
        exe_ = file("x7ctl");
        // X7CTL must name the built program; if the copy fails, initTestCase fails and no test
        // runs.
        QVERIFY(QFile::copy(qEnvironmentVariable("X7CTL"), exe_));
        QFile::setPermissions(exe_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir(dir_.path()).mkpath("modules/macro"));
        QVERIFY(QDir(dir_.path()).mkpath("modules/setting"));
        // Nobody ever writes to these FIFOs, so opening one to read would block; "fifo.bin" serves
        // macro import, which is given .bin names.
        QVERIFY(::mkfifo(QFile::encodeName(file("fifo")).constData(), 0600) == 0);
        QVERIFY(::mkfifo(QFile::encodeName(file("fifo.bin")).constData(), 0600) == 0);
        // 5 MiB is more than the 4 MiB limit that the refusals quote.
        write("huge.txt", QByteArray(5 * 1024 * 1024, 'x'));
        write("huge.bin", QByteArray(5 * 1024 * 1024, 'x'));
        // Taking ".bin" away from this name leaves nothing, so there is no macro name.
        write(".bin", "[config]\ntotal=0\n");
        // The NUL bytes make this file binary data.
        write("binary.ini", QByteArray("\x89PNG\0\0\0", 7));
        write("text.ini", "just some words\n");
        // A section header with no keys is a settings file that holds no settings.
        write("empty.ini", "[font]\n");
        // The refusals later check that the list still holds only this one macro.
        QCOMPARE(x7ctl({"macro", "new"}).out, QStringLiteral("Macro. 001"));
    }

    void unusableInputsAreRefusedAtOnce_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        const QString fifo = file("fifo"), zero = QStringLiteral("/dev/zero");
        for (const auto& [label, path] : {std::pair{"FIFO", fifo}, std::pair{"/dev/zero", zero}}) {
            // /dev/zero serves both kinds of command; only the FIFO has a separate .bin twin.
            const QString bin = path == fifo ? file("fifo.bin") : path;
            QTest::addRow("profile import of a %s", label)
                << QStringList{"profile", "import", "1", path} << "not a regular file";
            QTest::addRow("macro import of a %s", label)
                << QStringList{"macro", "import", bin} << "not a regular file";
            QTest::addRow("macro encode of a %s", label)
                << QStringList{"macro", "encode", "--device", "mouse", path}
                << "not a regular file";
            QTest::addRow("macro save of a %s", label)
                << QStringList{"macro", "save", "Macro. 001", path} << "not a regular file";
            QTest::addRow("lang check of a %s", label)
                << QStringList{"lang", "check", path} << "not a regular file";
        }
        QTest::newRow("huge macro encode")
            << QStringList{"macro", "encode", "--device", "mouse", file("huge.txt")}
            << "larger than 4 MiB";
        QTest::newRow("huge macro save")
            << QStringList{"macro", "save", "Macro. 001", file("huge.txt")} << "larger than 4 MiB";
        QTest::newRow("huge macro import")
            << QStringList{"macro", "import", file("huge.bin")} << "larger than 4 MiB";
        QTest::newRow("huge profile import")
            << QStringList{"profile", "import", "2", file("huge.txt")} << "larger than 4 MiB";
        QTest::newRow("a file name that leaves no macro name")
            << QStringList{"macro", "import", file(".bin")} << "leaves no macro name";
        QTest::newRow("a language file with binary data")
            << QStringList{"lang", "check", file("binary.ini")} << "binary data";
        QTest::newRow("a language file that is plain text")
            << QStringList{"lang", "check", file("text.ini")} << "not a settings file";
        QTest::newRow("a language file that holds no settings")
            << QStringList{"lang", "check", file("empty.ini")} << "not a language file";
        QTest::newRow("rename to a hidden name")
            << QStringList{"macro", "rename", "Macro. 001", ".hidden"} << "cannot name a macro";
        QTest::newRow("a missing file")
            << QStringList{"macro", "encode", "--device", "mouse", file("nothing")}
            << "there is no such file";
    }
    void unusableInputsAreRefusedAtOnce() {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const Run r = x7ctl(args);
        QCOMPARE(r.status, 2);
        // Each refusal must be one line, with a reason of its own and not QIODevice's "Unknown
        // error".
        QVERIFY2(r.err.startsWith("x7ctl: ") && r.err.contains(says) && !r.err.contains('\n') &&
                     !r.err.contains("Unknown error"),
                 qPrintable(r.err));
        // An unchanged list means nothing was imported, renamed or created.
        QCOMPARE(x7ctl({"macro", "list"}).out, QStringLiteral("Macro. 001"));
    }

    void aHugeStreamIsRefused() {
        // The 5 MiB is refused by its size, and the message names standard input as the source.
        const Run r =
            x7ctl({"macro", "encode", "--device", "mouse", "-"}, QByteArray(5 * 1024 * 1024, '\n'));
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains("standard input is larger than 4 MiB"), qPrintable(r.err));
    }

    void aFileNameThatIsNoUtf8() {
        // The byte 0xFF in the name is not UTF-8; the file is made with fopen so that the raw
        // bytes reach the file system.
        const QByteArray raw = QFile::encodeName(dir_.path()) + "/m\xff.bin";
        FILE* c = std::fopen(raw.constData(), "w");
        QVERIFY(c);
        std::fputs("[config]\ntotal=0\n", c);
        std::fclose(c);
        // QProcess passes only UTF-8 on; the shell hands x7ctl the raw byte.
        const Run r = run(
            QStringLiteral("/bin/sh"),
            {"-c", "exec \"$0\" macro import \"$1/m$(printf '\\377').bin\"", exe_, dir_.path()});
        ::unlink(raw.constData());
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains("not valid UTF-8"), qPrintable(r.err));
    }

    void aMacroTooLongToKeepIsRefused() {
        const Run before = x7ctl({"macro", "show", "Macro. 001"});
        QByteArray lines;
        // 70000 alternating Down and Up lines are more than the 65536 allowed; the show afterwards
        // must match the show before.
        for (int i = 0; i < 70000; ++i)
            lines += i % 2 ? "A      [Up]\n" : "A    [Down]\n";
        const Run r = x7ctl({"macro", "save", "Macro. 001", "-"}, lines);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains("70000 lines; a macro holds at most 65536"), qPrintable(r.err));
        QCOMPARE(x7ctl({"macro", "show", "Macro. 001"}).out, before.out);
    }

    void aLockLeftBehindDoesNotStallASave() {
        // A lock file is left with nothing holding it; the save must succeed within 5 seconds, and
        // its single line must end what show prints.
        write("modules/macro/Macro. 001.bin.lock", "");
        write("lines.txt", "A    [Down]\n");
        const Run r = x7ctl({"macro", "save", "Macro. 001", file("lines.txt")});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.ms < 5000, qPrintable(QString::number(r.ms)));
        QVERIFY(x7ctl({"macro", "show", "Macro. 001"}).out.endsWith("A    [Down]"));
    }

    // A set whose write went out but whose read-back failed says so; no mouse at all says so.
    void whatTheDeviceDid_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("faults");
        QTest::addColumn<QString>("says");
        // Reports of a rate set: the write (1), then the read-back's command (2) and reply (3).
        QTest::newRow("rate set, reply lost") << QStringList{"rate", "set", "125"} << "failreport=3"
                                              << "the value was sent";
        QTest::newRow("rate set, reply short") << QStringList{"rate", "set", "125"} << "short"
                                               << "the value was sent";
        // The sensor is read before anything is sent.
        QTest::newRow("dpi set, input report missing")
            << QStringList{"dpi", "set", "500", "1000"} << "missing=1"
            << "no answer from the device";
        // A lost write says the rate was not kept, while a lost reply above says the value was
        // sent.
        QTest::newRow("rate set, write lost") << QStringList{"rate", "set", "125"} << "failreport=1"
                                              << "the device did not keep the rate";
        // The echo test comes first; the macro's write is the third report.
        QTest::newRow("macro download, write lost")
            << QStringList{"macro", "download", "Macro. 001", "--slot", "3"} << "failreport=3"
            << "the macro";
        QTest::newRow("macro download, mouse unplugged")
            << QStringList{"macro", "download", "Macro. 001", "--slot", "3"} << "unplug=3"
            << "the macro";
        // A mouse that answers later than a command's deadline does not answer.
        QTest::newRow("rate get, answer too late") << QStringList{"rate", "get"} << "late=20000"
                                                   << "no answer from the device";
        QTest::newRow("profile switch, answer too late")
            << QStringList{"profile", "switch", "2"} << "late=20000"
            << "does not answer";
        // "gone" leaves no mouse at all, and both a get and a set must say so.
        QTest::newRow("no mouse") << QStringList{"rate", "get"} << "gone"
                                  << "no X7 found";
        QTest::newRow("no mouse for a set") << QStringList{"rate", "set", "125"} << "gone"
                                            << "no X7 found";
    }
    void whatTheDeviceDid() {
        QFETCH(QStringList, args);
        QFETCH(QString, faults);
        QFETCH(QString, says);
        // Every row starts from a new simulated mouse, and every device failure exits with 1.
        QFile::remove(file("state.ini"));
        const Run r = simulated(args, faults);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith("x7ctl: ") && r.err.contains(says), qPrintable(r.err));
    }
};

// QTEST_GUILESS_MAIN uses a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCliInputs)
#include "tst_cli_inputs.moc"
