// The real program under the X server in DISPLAY: which windows it maps, what it writes, how
// it ends. Each case runs a copy of x7config in a folder of its own, with its own modules/.
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "DeviceTable.h"
#include "ProgramCopy.h"
#include "XWatch.h"

namespace {

// These are the exact dialog texts the program logs. Each test counts them inside a "dialog
// warning: <title>: <text>" line, which the program writes to stderr because Run sets X7_DIALOGS
// to log.
const QString kMissing = QStringLiteral("Can not detect X7 !");
const QString kDemo = QStringLiteral("===== Demo Mode =====");

// Lists the entry names under /sys/bus/hid/devices. Any name that contains this id pair counts as
// an attached mouse, and the match ignores case so lowercase hex also matches. The "no device"
// rows skip in that case, because the program would then find a real mouse.
bool realMouseAttached() {
    const QStringList hid = QDir(QStringLiteral("/sys/bus/hid/devices")).entryList();
    return hid.filter(QStringLiteral(":04D9:A09F."), Qt::CaseInsensitive).size() > 0;
}

}  // namespace

// Each case clears the shared XWatch first, so mapped() lists only windows seen since then.
// Install is declared before Run, so Run's destructor kills a still-running program before the
// Install's temporary folder is removed, even when a check fails early.
class TestX7config : public QObject {
    Q_OBJECT
    std::unique_ptr<XWatch> x_;

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server in DISPLAY");
        // One connection for the whole run: an X server that resets when its last client
        // leaves would refuse the next one for a moment.
        x_ = std::make_unique<XWatch>();
        QVERIFY(x_->ok());
    }

    // Starts a simulated run with --verbose. Once one window is mapped and "scene run" is logged,
    // it checks the window's size, that it has no decorations, and that its title equals
    // common/name read from the copied apConfig.bin.
    void showsFramelessWindowAndStartsTheScene() {
        XWatch& x = *x_;
        x.clear();
        Install install(kDefaultSecrecyCode);
        Run run(install, {QStringLiteral("--simulate"), QStringLiteral("--verbose")});
        QVERIFY(run.process.waitForStarted());
        const qint64 pid = run.process.processId();
        QVERIFY2(x.waitFor(
                     pid, [&] { return !x.mapped().empty() && run.count("scene run"); }, 30000),
                 qPrintable(run.text()));
        QCOMPARE(x.mapped().size(), size_t(1));
        const XWatch::Window w = x.mapped().front();
        QCOMPARE(x.size(w), QSize(1000, 600));
        QCOMPARE(x.decorations(w), 0L);
        QCOMPARE(x.title(w), install.title);
        const QString out = run.text();
        QVERIFY(out.contains(QStringLiteral("Device Connect")));
        QVERIFY(out.indexOf(QStringLiteral("scene initUI")) >= 0);
        // The check before this one is needed: if "scene initUI" were missing, indexOf would give
        // -1, which is less than any index, and this comparison would pass wrongly.
        QVERIFY(out.indexOf(QStringLiteral("scene initUI")) < out.indexOf("scene run"));
        // Counting the bare prefix "dialog " catches a dialog of any kind, not only warnings.
        QCOMPARE(run.count(QStringLiteral("dialog ")), 0);
        // Closing the window ends the program cleanly.
        x.requestClose(w);
        QVERIFY2(x.waitFor(
                     pid, [&] { return run.process.state() == QProcess::NotRunning; }, 30000),
                 qPrintable(run.text()));
        // Both checks are needed: a crash gives CrashExit, while a clean exit with a non-zero code
        // would pass the first check alone.
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
    }

    // In normal use the terminal stays quiet: no device, store or scene debug lines.
    void theTerminalStaysQuiet() {
        XWatch& x = *x_;
        x.clear();
        Install install(kDefaultSecrecyCode);
        // The environment starts empty and Run inserts it over the system environment, so only
        // these two variables change.
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QString());
        // The scene probe says when the scene has started and settled.
        env.insert(QStringLiteral("X7_SCENE_PROBE"), QStringLiteral("settingsButton"));
        // There is no --verbose here, so any debug line that shows up comes from the program's
        // default logging.
        Run run(install, {QStringLiteral("--simulate")}, env);
        QVERIFY(run.process.waitForStarted());
        const qint64 pid = run.process.processId();
        // The wait uses the probe's settled line rather than "scene run", because "scene run" is
        // one of the lines that must not appear.
        QVERIFY2(x.waitFor(
                     pid,
                     [&] {
                         return !x.mapped().empty() &&
                                run.count(QStringLiteral("scene probe: settled=1"));
                     },
                     30000),
                 qPrintable(run.text()));
        x.requestClose(x.mapped().front());
        QVERIFY2(x.waitFor(
                     pid, [&] { return run.process.state() == QProcess::NotRunning; }, 30000),
                 qPrintable(run.text()));
        QCOMPARE(run.process.exitCode(), 0);
        // Each line is searched in the whole stderr after the program has exited, so a late line
        // would still be caught.
        for (const char* line : {"Device Connect", "scene initUI", "scene run", "cs:"})
            QVERIFY2(!run.text().contains(QLatin1String(line)), qPrintable(run.text()));
    }

    void endsWithoutAWindow_data() {
        QTest::addColumn<bool>("simulated");
        QTest::newRow("no device") << false;
        QTest::newRow("device with another secrecy code") << true;
    }
    void endsWithoutAWindow() {
        QFETCH(bool, simulated);
        if (!simulated && realMouseAttached())
            QSKIP("a real X7 is attached");
        XWatch& x = *x_;
        x.clear();
        Install install(kDefaultSecrecyCode);
        QStringList args{QStringLiteral("--verbose")};
        // The simulated mouse holds 777777 while the copy's config holds kDefaultSecrecyCode, so
        // the codes differ. The checks below expect the same result as having no mouse at all.
        if (simulated)
            args << QStringLiteral("--simulate=") + install.stateWithCode(QStringLiteral("777777"));
        Run run(install, args);
        QVERIFY(run.process.waitForStarted());
        const qint64 pid = run.process.processId();
        QVERIFY2(x.waitFor(
                     pid, [&] { return run.process.state() == QProcess::NotRunning; }, 30000),
                 qPrintable(run.text()));
        x.drain(pid);
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        // Exit code 1 after a normal exit, one kMissing warning, "Device Error", no scene and no
        // mapped window: the program ends before building its UI.
        QCOMPARE(run.process.exitCode(), 1);
        QCOMPARE(run.count(QStringLiteral("dialog warning: %1: %2").arg(install.title, kMissing)),
                 1);
        QVERIFY(run.text().contains(QStringLiteral("Device Error")));
        QVERIFY(!run.text().contains(QStringLiteral("scene initUI")));
        QVERIFY(x.mapped().empty());
    }

    void demonstrationMode_data() {
        QTest::addColumn<bool>("simulated");
        QTest::newRow("no device") << false;
        QTest::newRow("simulated device") << true;
    }
    void demonstrationMode() {
        QFETCH(bool, simulated);
        if (!simulated && realMouseAttached())
            QSKIP("a real X7 is attached");
        XWatch& x = *x_;
        x.clear();
        // The copy's config holds "t-lumari". Both rows expect demo mode rather than the kMissing
        // warning and exit.
        Install install(QStringLiteral("t-lumari"));
        QStringList args{QStringLiteral("--verbose")};
        if (simulated)
            args << QStringLiteral("--simulate");
        Run run(install, args);
        QVERIFY(run.process.waitForStarted());
        const qint64 pid = run.process.processId();
        QVERIFY2(x.waitFor(
                     pid, [&] { return !x.mapped().empty() && run.count("scene run"); }, 30000),
                 qPrintable(run.text()));
        QCOMPARE(run.count(QStringLiteral("dialog warning: %1: %2").arg(install.title, kDemo)), 1);
        // The demo warning must be the only dialog, and the window still opens at its full
        // 1000x600 size.
        QCOMPARE(run.count(QStringLiteral("dialog ")), 1);
        QCOMPARE(x.size(x.mapped().front()), QSize(1000, 600));
    }
};

// A QCoreApplication is enough: the test makes no windows of its own and sees the program's
// windows through XWatch.
QTEST_GUILESS_MAIN(TestX7config)
#include "tst_x7config.moc"
