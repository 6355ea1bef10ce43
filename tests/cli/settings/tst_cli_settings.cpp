// x7ctl's settings commands against the simulated mouse, run as a user runs them: what they
// print, their exit status, and that a set survives into the next run.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

struct Run {
    int status;
    QString out;
    QString err;
};
Q_DECLARE_METATYPE(QList<QStringList>)

class TestCliSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    Run x7ctl(const QStringList& args) {
        QProcess p;
        p.start(qEnvironmentVariable("X7CTL"),
                QStringList{"--simulate=" + dir_.filePath("state.ini")} + args);
        if (!p.waitForFinished(30000))
            return {-1, {}, {}};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(p.readAllStandardError()).trimmed()};
    }

private slots:
    void init() { QFile::remove(dir_.filePath("state.ini")); }

    void commands_data() {
        QTest::addColumn<QList<QStringList>>("before");  // runs that set up the state
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::newRow("dpi get") << QList<QStringList>{} << QStringList{"dpi", "get"} << 0
                                 << "08 08 10 18 20 30 40 50 60";
        QTest::newRow("dpi set fills missing codes with 0")
            << QList<QStringList>{} << QStringList{"dpi", "set", "6", "0x0C", "1a"} << 0
            << "08 0C 1A 00 00 00 00 00 00";
        QTest::newRow("dpi set is kept")
            << QList<QStringList>{{"dpi", "set", "4", "10", "20"}} << QStringList{"dpi", "get"} << 0
            << "08 10 20 00 00 00 00 00 00";
        QTest::newRow("rate set then get")
            << QList<QStringList>{{"rate", "set", "8"}} << QStringList{"rate", "get"} << 0 << "08";
        QTest::newRow("options follow the rate")
            << QList<QStringList>{{"rate", "set", "1"}} << QStringList{"options", "get"} << 0
            << "00 01 00 00";
        QTest::newRow("keymatrix get") << QList<QStringList>{} << QStringList{"keymatrix", "get"}
                                       << 0 << QStringList(64, "00").join(' ');
        QTest::newRow("dpi set without codes")
            << QList<QStringList>{} << QStringList{"dpi", "set", "6"} << 2 << "";
        QTest::newRow("dpi set with nine codes")
            << QList<QStringList>{} << (QStringList{"dpi", "set", "8"} + QStringList(9, "10")) << 2
            << "";
        QTest::newRow("rate set with a word")
            << QList<QStringList>{} << QStringList{"rate", "set", "fast"} << 2 << "";
        QTest::newRow("options set")
            << QList<QStringList>{} << QStringList{"options", "set"} << 2 << "";
    }
    void commands() {
        QFETCH(QList<QStringList>, before);
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        for (const QStringList& b : before)
            QCOMPARE(x7ctl(b).status, 0);
        const Run r = x7ctl(args);
        QCOMPARE(r.status, status);
        QCOMPARE(r.out, out);
        if (status == 2)
            QVERIFY(r.err.startsWith("x7ctl: "));
    }

    void aMissingDeviceIsADeviceFailure() {
        QProcess p;
        p.start(qEnvironmentVariable("X7CTL"), {"rate", "get"});  // the real bus: no X7 here
        QVERIFY(p.waitForFinished(30000));
        if (p.exitCode() == 0)
            QSKIP("an X7 is connected to this machine");
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardError().contains("no X7 found"));
    }
};

QTEST_GUILESS_MAIN(TestCliSettings)
#include "tst_cli_settings.moc"
