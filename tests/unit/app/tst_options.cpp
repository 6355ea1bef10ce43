// The command line of x7config.
#include <QtTest>

#include "AppOptions.h"

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    // A row per command line: the action expected, whether simulation is on and the state file.
    // "--simulate=" sets simulate yet fails for its empty name, "--help" wins over other options,
    // and "--simulat" is an error rather than an abbreviation.
    void parse_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("simulate");
        QTest::addColumn<QString>("stateFile");
        using A = AppOptions::Action;
        QTest::newRow("nothing: the USB bus") << QStringList{} << int(A::Run) << false << "";
        QTest::newRow("simulate") << QStringList{"--simulate"} << int(A::Run) << true << "";
        QTest::newRow("simulate with a file")
            << QStringList{"--simulate=/tmp/x.ini"} << int(A::Run) << true << "/tmp/x.ini";
        QTest::newRow("empty file name")
            << QStringList{"--simulate="} << int(A::Error) << true << "";
        QTest::newRow("help wins")
            << QStringList{"--simulate", "--help"} << int(A::Help) << true << "";
        QTest::newRow("version") << QStringList{"--version"} << int(A::Version) << false << "";
        QTest::newRow("verbose") << QStringList{"--verbose", "--simulate"} << int(A::Run) << true
                                 << "";
        QTest::newRow("unknown") << QStringList{"--simulat"} << int(A::Error) << false << "";
    }
    void parse() {
        QFETCH(QStringList, args);
        QFETCH(int, action);
        QFETCH(bool, simulate);
        QFETCH(QString, stateFile);
        const AppOptions o = AppOptions::parse(args);
        QCOMPARE(int(o.action), action);
        QCOMPARE(o.simulate, simulate);
        // Verbose is expected exactly when "--verbose" is among the arguments, and an error text
        // exactly when the action is Error.
        QCOMPARE(o.verbose, args.contains("--verbose"));
        QCOMPARE(o.stateFile, stateFile);
        QCOMPARE(o.error.isEmpty(), action != int(AppOptions::Action::Error));
    }
};

// Parsing needs no GUI, so the test runs without a QApplication.
QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
