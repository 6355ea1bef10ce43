// What x7ctl says when it is given what the mouse cannot take or lines it cannot read: one line
// on stderr, exit status 2, nothing sent; and the lines a macro encoding left out.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Run {
    int status = -1;
    QString out;
    QString err;
};
}  // namespace

class TestCliErrors : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    Run x7ctl(const QStringList& args, const QByteArray& input = {},
              const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("X7CTL"),
                QStringList{"--simulate=" + dir_.filePath("state.ini")} + args);
        p.write(input);
        p.closeWriteChannel();
        Run r;
        if (!p.waitForFinished(30000))
            return r;
        r.status = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        r.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return r;
    }

private slots:
    void impossibleValuesAreRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");  // the one line on stderr
        QTest::newRow("rate 3") << QStringList{"rate", "set", "3"}
                                << "x7ctl: rate set: the rate is 01, 02, 04 or 08, not 03";
        QTest::newRow("rate 10") << QStringList{"rate", "set", "10"}
                                 << "x7ctl: rate set: the rate is 01, 02, 04 or 08, not 10";
        QTest::newRow("rate 0") << QStringList{"rate", "set", "0"}
                                << "x7ctl: rate set: the rate is 01, 02, 04 or 08, not 00";
        QTest::newRow("no stages") << QStringList{"dpi", "set", "0", "10"}
                                   << "x7ctl: dpi set: the stage count is 1 to 8, not 0";
        QTest::newRow("nine stages") << QStringList{"dpi", "set", "9", "10"}
                                     << "x7ctl: dpi set: the stage count is 1 to 8, not 9";
        QTest::newRow("macro slot 13")
            << QStringList{"macro", "download", "m", "--slot", "13"}
            << "x7ctl: macro download NAME --slot N, with N from 1 to 12";
        QTest::newRow("profile 11") << QStringList{"profile", "export", "11", "x.pf"}
                                    << "x7ctl: profiles are numbered 1 to 10";
    }
    void impossibleValuesAreRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QFile::remove(dir_.filePath("state.ini"));
        const Run r = x7ctl(args);
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, message);
        QCOMPARE(r.out, QString());
        // Nothing reached the device: the settings read as they started.
        QCOMPARE(x7ctl({"rate", "get"}).out, QStringLiteral("02"));
        QCOMPARE(x7ctl({"dpi", "get"}).out, QStringLiteral("08 08 10 18 20 30 40 50 60"));
    }

    void possibleValuesAreTaken_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("out");
        for (const char* rate : {"1", "2", "4", "8"})
            QTest::addRow("rate %s", rate)
                << QStringList{"rate", "set", rate} << QStringLiteral("0") + QLatin1String(rate);
        QTest::newRow("one stage")
            << QStringList{"dpi", "set", "1", "10"} << "08 10 00 00 00 00 00 00 00";
        QTest::newRow("eight stages")
            << QStringList{"dpi", "set", "8", "10"} << "08 10 00 00 00 00 00 00 00";
    }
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
        const Run r = x7ctl({"macro", "encode", "--device", "mouse", "-"}, lines);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, out);
        QCOMPARE(r.err, err.join('\n'));
    }

    void profileFilesWithoutSettings() {
        // Refused before anything is written, so the profiles beside x7ctl stay untouched.
        const QString empty = dir_.filePath("empty.pf");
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
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_LOGGING_RULES");
        const Run r = x7ctl({"capture", "--seconds", "1"}, {}, env);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err.count('\n'), 0);
        QVERIFY2(r.err.startsWith("x7ctl: cannot capture keys"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliErrors)
#include "tst_cli_errors.moc"
