// The mouse item of the real x7config, used as a person does: real pointer clicks through
// XTEST on the function and profile menus where the program's scene probe (X7_SCENE_PROBE)
// says they lie, then what the simulated mouse holds.
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>
#include <memory>
#include <string>

#include "ProbeState.h"
#include "ProgramCopy.h"
#include "XTestDriver.h"
#include "XWatch.h"

namespace {

constexpr int kStartMs = 30000;
constexpr int kStepMs = 15000;
const QStringList kProbed{QStringLiteral("fnButton3"), QStringLiteral("page3"),
                          QStringLiteral("profileButton0"), QStringLiteral("profileButton2")};

}  // namespace

class TestPages : public QObject {
    Q_OBJECT
    std::unique_ptr<XWatch> x_;
    XTestDriver input_;

    // Waits until the program reports a settled scene in which `ready` holds.
    bool waitSettled(Run& run, qint64 pid, const std::function<bool(const ProbeState&)>& ready) {
        return x_->waitFor(
            pid,
            [&] {
                const ProbeState s = ProbeState::last(run.text());
                return s.valid && s.settled && ready(s);
            },
            kStepMs);
    }

    // Presses and releases the left button over the middle of the probed item.
    void click(Run& run, XWatch::Window w, const QString& name) {
        const QRect r = ProbeState::last(run.text()).items.value(name);
        QVERIFY2(r.isValid(), qPrintable(name + QStringLiteral(" cannot take a click")));
        const QPoint at = x_->origin(w) + r.center();
        input_.moveTo(at.x(), at.y());
        input_.button(1, true);
        input_.button(1, false);
        QCOMPARE(input_.sync(), 0);
    }

    void saveShot(XWatch::Window w, const QString& name) {
        const QImage shot = x_->grab(w);
        QVERIFY2(!shot.isNull(), "the window could not be read");
        QVERIFY2(shot.save(QStringLiteral(X7_ARTIFACT_DIR "/") + name), qPrintable(name));
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server in DISPLAY");
        x_ = std::make_unique<XWatch>();
        QVERIFY(x_->ok());
        std::string error;
        QVERIFY2(input_.open(&error), error.c_str());
    }

    // Each skin we ship, so each must show every picture the menus name.
    void menusWorkWithRealClicks_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("skin 1") << 1;
        QTest::newRow("skin 2") << 2;
    }
    void menusWorkWithRealClicks() {
        QFETCH(int, skin);
        XWatch& x = *x_;
        x.clear();
        Install install(QStringLiteral("482913"));
        install.copyBuiltModules({QStringLiteral("img"), QStringLiteral("media"),
                                  QStringLiteral("i18n"), QStringLiteral("gun")});
        {
            QSettings shipped(install.modulesPath(QStringLiteral("setting/apConfig.bin")),
                              QSettings::IniFormat);
            shipped.setValue(QStringLiteral("common/1"), skin);
        }
        const QString state = install.stateWithCode(QStringLiteral("482913"));
        const auto profile = [&] {
            const QSettings ini(state, QSettings::IniFormat);
            return ini.value(QStringLiteral("mouse/profile")).toString();
        };

        QProcessEnvironment env;
        env.insert(QStringLiteral("X7_SCENE_PROBE"), kProbed.join(u','));
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state}, env);
        QVERIFY(run.process.waitForStarted());
        const qint64 pid = run.process.processId();

        // Started: the menus have slid in, no page is shown and none is built yet.
        QVERIFY2(x.waitFor(
                     pid, [&] { return !x.mapped().empty(); }, kStartMs),
                 qPrintable(run.text()));
        const XWatch::Window w = x.mapped().front();
        QVERIFY2(waitSettled(run, pid,
                             [](const ProbeState& s) {
                                 return s.clickable(QStringLiteral("fnButton3")) &&
                                        s.clickable(QStringLiteral("profileButton2")) &&
                                        !s.clickable(QStringLiteral("page3"));
                             }),
                 qPrintable(run.text()));
        saveShot(w, QStringLiteral("skin%1-1-started.png").arg(skin));

        // The function menu shows the sensor page in the page area.
        click(run, w, QStringLiteral("fnButton3"));
        QVERIFY2(
            waitSettled(run, pid,
                        [](const ProbeState& s) { return s.clickable(QStringLiteral("page3")); }),
            qPrintable(run.text()));
        const QRect page = ProbeState::last(run.text()).items.value(QStringLiteral("page3"));
        QCOMPARE(page.topLeft(), QPoint(171, 96 + 46));
        saveShot(w, QStringLiteral("skin%1-2-page3.png").arg(skin));

        // P03: the third profile becomes current in the program and on the mouse.
        const QString before = profile();
        QVERIFY2(before.isEmpty() || before == QLatin1String("00"), qPrintable(before));
        // P01 loses its highlight once the switch has been drawn.
        const QRect p01 =
            ProbeState::last(run.text()).items.value(QStringLiteral("profileButton0"));
        const QImage p01Before = x.grab(w).copy(p01);
        click(run, w, QStringLiteral("profileButton2"));
        QVERIFY2(x.waitFor(
                     pid, [&] { return x.grab(w).copy(p01) != p01Before; }, kStepMs),
                 "P01 still drawn as the current profile");
        QVERIFY2(x.waitFor(
                     pid, [&] { return run.text().contains(QStringLiteral("scene profile 2")); },
                     kStepMs),
                 qPrintable(run.text()));
        QVERIFY2(waitSettled(run, pid, [](const ProbeState&) { return true; }),
                 qPrintable(run.text()));
        QVERIFY2(x.waitFor(
                     pid, [&] { return profile() == QLatin1String("02"); }, kStepMs),
                 qPrintable(profile()));
        saveShot(w, QStringLiteral("skin%1-3-profile3.png").arg(skin));

        // Every picture of the skin was found.
        const QString out = run.text();
        QVERIFY2(!out.contains(QStringLiteral("Cannot open")), qPrintable(out));
        QCOMPARE(run.count(QStringLiteral("dialog ")), 0);

        x.requestClose(w);
        QVERIFY2(x.waitFor(
                     pid, [&] { return run.process.state() == QProcess::NotRunning; }, kStartMs),
                 qPrintable(run.text()));
        QCOMPARE(run.process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPages)
#include "tst_pages.moc"
