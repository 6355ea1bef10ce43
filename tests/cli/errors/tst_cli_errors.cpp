// What x7ctl says when it is given what the mouse cannot take or lines it cannot read: one line
// on stderr, exit status 2, nothing sent; and the lines a macro encoding left out.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "CtlCopy.h"

using Run = CtlRun;

// One CtlCopy serves every test here, while the state file lives in dir_; runs are started by hand
// so that the environment is used exactly as given and stdin can be written to.
class TestCliErrors : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // The sets also edit the profile: a copy of x7ctl keeps that out of the build's folder.
    CtlCopy ctl_{QStringLiteral(X7CTL_PATH), QStringLiteral(X7_MODULES_DIR)};

    Run x7ctl(const QStringList& args, const QByteArray& input = {},
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(ctl_.path(), QStringList{"--simulate=" + dir_.filePath("state.ini")} + args);
        // The input is written and the channel closed, so a command that reads "-" reaches the end
        // of its input instead of waiting.
        p.write(input);
        p.closeWriteChannel();
        Run r;
        // On a timeout the status stays -1 and both outputs stay empty, so every check that
        // follows fails.
        if (!p.waitForFinished(30000))
            return r;
        r.status = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return r;
    }

private slots:
    // Rates 8 and 0 are below the range, 1001 is above it and "fast" is no number; every one of
    // them gets the same message, with the value exactly as it was typed.
    void impossibleValuesAreRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");  // the one line on stderr
        const QString rates = "x7ctl: rate set: the mouse takes 125, 250, 500, 1000 Hz, not %1";
        for (const char* hz : {"8", "0", "1001", "fast"})
            QTest::addRow("rate %s", hz) << QStringList{"rate", "set", hz} << rates.arg(hz);
        const QString dpis =
            "x7ctl: dpi set: the mouse's sensor (ANDS3050) cannot take %1 DPI; it takes 250, "
            "500, 750, 1000, 1250, 1500, 1750, 2000, 2500, 3000, 3500, 4000";
        // 1600 falls between 1500 and 1750; 12000 is refused even though the 500 before it is a
        // value the sensor takes.
        QTest::newRow("dpi between two values")
            << QStringList{"dpi", "set", "1600"} << dpis.arg(1600);
        QTest::newRow("dpi above the sensor")
            << QStringList{"dpi", "set", "500", "12000"} << dpis.arg(12000);
        // Nine values are one more than the eight stages, so the message is the usage line rather
        // than the sensor's list.
        QTest::newRow("nine stages")
            << (QStringList{"dpi", "set"} + QStringList(9, "500"))
            << "x7ctl: dpi takes get, or set DPI... (1 to 8 stages, off for a stage not used) "
               "[--stage N] [--profile N]";
        QTest::newRow("macro slot 13")
            << QStringList{"macro", "download", "m", "--slot", "13"}
            << "x7ctl: macro download NAME --slot N, with N from 1 to 12";
        QTest::newRow("profile 11") << QStringList{"profile", "export", "11", "x.pf"}
                                    << "x7ctl: profiles are numbered 1 to 10";
    }
    void impossibleValuesAreRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        // Each row starts from a new simulated mouse, so the gets below read the factory values:
        // 500 Hz, four stages, stage 2.
        QFile::remove(dir_.filePath("state.ini"));
        const Run r = x7ctl(args);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, message);
        QCOMPARE(r.out, QString());
        // Nothing reached the device or the profile: the settings read as they started, the
        // factory profile's.
        QCOMPARE(x7ctl({"rate", "get"}).out, QStringLiteral("500 Hz"));
        QCOMPARE(x7ctl({"dpi", "get"}).out,
                 QStringLiteral("500 1000 1500 2000 off off off off\nstage 2"));
        // If p1.bin was never written, the refused set did not edit the profile either.
        QVERIFY(!QFile::exists(ctl_.modulesPath("setting/p1.bin")));
    }

    void possibleValuesAreTaken_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        for (const char* rate : {"125", "250", "500", "1000"})
            QTest::addRow("rate %s", rate)
                << QStringList{"rate", "set", rate} << QLatin1String(rate) + QStringLiteral(" Hz");
        QTest::newRow("one stage")
            << QStringList{"dpi", "set", "250"} << "250 off off off off off off off\nstage 1";
        QTest::newRow("eight stages") << QStringList{"dpi",  "set",  "250",  "500",  "750",
                                                     "1000", "1250", "1500", "1750", "4000"}
                                      << "250 500 750 1000 1250 1500 1750 4000\nstage 1";
    }
    // The state file is not removed here, so each row runs on the mouse the row before it left,
    // and is checked against the readback printed by the set.
    void possibleValuesAreTaken() {
        QFETCH(QStringList, args);
        QFETCH(QString, out);
        const Run r = x7ctl(args);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(r.err, QString());
    }

    void encodingNamesTheLinesItIgnored_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QStringList>("err");
        QTest::newRow("all read") << QByteArray("A    [Down]\nA      [Up]\n")
                                  << "00 01 01 04 81 04 00 00" << QStringList{};
        QTest::newRow("unknown key, unknown command, zero delay")
            << QByteArray("A    [Down]\nNope    [Down]\nhello\n0   [Delay]\nA      [Up]\n")
            << "00 01 01 04 81 04 00 00"
            << QStringList{"x7ctl: line 2 ignored: \"Nope    [Down]\"",
                           "x7ctl: line 3 ignored: \"hello\"",
                           "x7ctl: line 4 ignored: \"0   [Delay]\""};
    }
    void encodingNamesTheLinesItIgnored() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, out);
        QFETCH(QStringList, err);
        // "-" makes x7ctl read the macro lines from standard input, which x7ctl() writes.
        const Run r = x7ctl({"macro", "encode", "--device", "mouse", "-"}, lines);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
        // An empty list joins to an empty string, which means no stderr at all.
        QCOMPARE(r.err, err.join('\n'));
    }

    void profileFilesWithoutSettings() {
        // Refused before anything is written, so the profiles beside x7ctl stay untouched.
        const QString empty = dir_.filePath("empty.pf");
        // Opening the file for writing and closing it again leaves zero bytes under a .pf name.
        QFile f(empty);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const Run in = x7ctl({"profile", "import", "4", empty});
        QCOMPARE(in.status, 2);
        QVERIFY2(in.err.startsWith("x7ctl: ") && in.err.contains("holds no profile settings") &&
                     in.err.endsWith("profile 4 is unchanged") && !in.err.contains('\n'),
                 qPrintable(in.err));
    }

    void captureWithoutADisplaySaysSoOnce() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DISPLAY and WAYLAND_DISPLAY are removed so no display is found; QT_LOGGING_RULES is
        // removed so the caller's environment cannot add log lines to stderr and break the
        // one-line check.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_LOGGING_RULES");
        const Run r = x7ctl({"capture", "--seconds", "1"}, {}, env);
        // Failing to capture exits with 1, not with the 2 that the refusals above use.
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err.count('\n'), 0);
        QVERIFY2(r.err.startsWith("x7ctl: cannot capture keys"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliErrors)
#include "tst_cli_errors.moc"
