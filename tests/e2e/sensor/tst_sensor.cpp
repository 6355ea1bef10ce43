// The sensor and lighting pages of the real x7config, used as a person does: real pointer
// clicks through XTEST where the scene probe (X7_SCENE_PROBE) says the controls lie, then what
// the simulated mouse holds (x7ctl and its state file) and what the profile file keeps. The
// simulated mouse has sensor type 3 and four DPI stages.
#include <QFile>
#include <QImage>
#include <QProcess>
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
const QStringList kProbed{QStringLiteral("fnButton2"),
                          QStringLiteral("fnButton3"),
                          QStringLiteral("page2"),
                          QStringLiteral("page3"),
                          QStringLiteral("dpiGroupOpener3"),
                          QStringLiteral("dpiGroupOpener4"),
                          QStringLiteral("dpiGroupMenu17"),
                          QStringLiteral("pollingRateButton3"),
                          QStringLiteral("indicatorColorBar"),
                          QStringLiteral("colorSwatch4"),
                          QStringLiteral("sensorApplyButton"),
                          QStringLiteral("effect3"),
                          QStringLiteral("lightingApplyButton")};

// What `x7ctl --simulate=STATE ARGS` prints, trimmed.
QString x7ctl(const QString& state, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(X7CTL_PATH), QStringList{QStringLiteral("--simulate=") + state} + args);
    if (!p.waitForFinished(kStepMs))
        return QStringLiteral("x7ctl did not finish");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

class TestSensorPages : public QObject {
    Q_OBJECT
    std::unique_ptr<XWatch> x_;
    XTestDriver input_;

    bool waitSettled(Run& run, qint64 pid, const std::function<bool(const ProbeState&)>& ready) {
        return x_->waitFor(
            pid,
            [&] {
                const ProbeState s = ProbeState::last(run.text());
                return s.valid && s.settled && ready(s);
            },
            kStepMs);
    }
    bool waitClickable(Run& run, qint64 pid, const QString& name) {
        return waitSettled(run, pid, [&](const ProbeState& s) { return s.clickable(name); });
    }

    // Presses and releases the left button over the probed item, at `fx` of its width.
    void click(Run& run, XWatch::Window w, const QString& name, double fx = 0.5) {
        const QRect r = ProbeState::last(run.text()).items.value(name);
        QVERIFY2(r.isValid(), qPrintable(name + QStringLiteral(" cannot take a click")));
        const QPoint at = x_->origin(w) + QPoint(r.x() + int(fx * r.width()), r.center().y());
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

    void pagesReachTheMouse_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("skin 1") << 1;
        QTest::newRow("skin 2") << 2;
    }
    void pagesReachTheMouse() {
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
        {
            // Sensor type 3, four stages, an indicator that takes RGB.
            QSettings ini(state, QSettings::IniFormat);
            ini.setValue(QStringLiteral("mouse/options"), QStringLiteral("03020000"));
            ini.setValue(QStringLiteral("mouse/config/dpi_stages"), 4);
            ini.setValue(QStringLiteral("mouse/led_instruct/0"), QStringLiteral("010000"));
        }
        const auto stateValue = [&](const QString& key) {
            const QSettings ini(state, QSettings::IniFormat);
            return ini.value(key).toString();
        };
        const auto profileValue = [&](const QString& key) {
            const QSettings ini(install.modulesPath(QStringLiteral("setting/p1.bin")),
                                QSettings::IniFormat);
            return ini.value(key).toStringList().join(u',');
        };

        QProcessEnvironment env;
        env.insert(QStringLiteral("X7_SCENE_PROBE"), kProbed.join(u','));
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state}, env);
        QVERIFY(run.process.waitForStarted());
        const qint64 pid = run.process.processId();
        QVERIFY2(x.waitFor(
                     pid, [&] { return !x.mapped().empty(); }, kStartMs),
                 qPrintable(run.text()));
        const XWatch::Window w = x.mapped().front();
        QVERIFY2(waitClickable(run, pid, QStringLiteral("fnButton3")), qPrintable(run.text()));

        // The sensor page: four stages, the fifth hidden, and the type-3 menu of 18 values.
        click(run, w, QStringLiteral("fnButton3"));
        QVERIFY2(waitClickable(run, pid, QStringLiteral("dpiGroupOpener3")),
                 qPrintable(run.text()));
        QVERIFY(!ProbeState::last(run.text()).clickable(QStringLiteral("dpiGroupOpener4")));
        QVERIFY(!ProbeState::last(run.text()).clickable(QStringLiteral("colorSwatch4")));
        click(run, w, QStringLiteral("dpiGroupOpener3"));
        QVERIFY2(waitClickable(run, pid, QStringLiteral("dpiGroupMenu17")), qPrintable(run.text()));
        {
            // The menu fades in: the picture is kept once its last cell has changed and then
            // stayed the same over several polls.
            const QRect cell =
                ProbeState::last(run.text()).items.value(QStringLiteral("dpiGroupMenu17"));
            const QImage first = x.grab(w).copy(cell);
            QImage last = first;
            int steady = 0;
            QVERIFY(x.waitFor(
                pid,
                [&] {
                    const QImage now = x.grab(w).copy(cell);
                    steady = now == last && now != first ? steady + 1 : 0;
                    last = now;
                    return steady >= 8;
                },
                kStepMs));
        }
        saveShot(w, QStringLiteral("skin%1-sensor-menu.png").arg(skin));

        // 10000 DPI for stage 4 goes to the mouse at once: code 0x71, four stages.
        click(run, w, QStringLiteral("dpiGroupMenu17"));
        QVERIFY2(x.waitFor(
                     pid,
                     [&] {
                         return x7ctl(state, {QStringLiteral("dpi"), QStringLiteral("get")}) ==
                                QLatin1String("04 09 13 27 71 80 80 80 80");
                     },
                     kStepMs),
                 qPrintable(x7ctl(state, {QStringLiteral("dpi"), QStringLiteral("get")})));

        // An indicator colour from the bar goes out at once as 24 RGB values.
        QVERIFY2(waitSettled(run, pid, [](const ProbeState&) { return true; }),
                 qPrintable(run.text()));
        const QString colorsBefore = stateValue(QStringLiteral("mouse/color/1"));
        click(run, w, QStringLiteral("indicatorColorBar"), 0.5);
        QVERIFY2(x.waitFor(
                     pid,
                     [&] {
                         const QString c = stateValue(QStringLiteral("mouse/color/1"));
                         return c.size() == 48 && c != colorsBefore;
                     },
                     kStepMs),
                 qPrintable(stateValue(QStringLiteral("mouse/color/1"))));

        // 1000 Hz, then Apply: the rate byte 1 reaches the mouse, the stages the profile.
        click(run, w, QStringLiteral("pollingRateButton3"));
        click(run, w, QStringLiteral("sensorApplyButton"));
        QVERIFY2(x.waitFor(
                     pid,
                     [&] {
                         return x7ctl(state, {QStringLiteral("rate"), QStringLiteral("get")}) ==
                                QLatin1String("01");
                     },
                     kStepMs),
                 qPrintable(x7ctl(state, {QStringLiteral("rate"), QStringLiteral("get")})));
        QVERIFY2(x.waitFor(
                     pid,
                     [&] {
                         return profileValue(QStringLiteral("sensor/dpi_X7")) ==
                                QLatin1String("1000,2000,4000,10000,0,0,0,0");
                     },
                     kStepMs),
                 qPrintable(profileValue(QStringLiteral("sensor/dpi_X7"))));
        QVERIFY2(waitSettled(run, pid, [](const ProbeState&) { return true; }),
                 qPrintable(run.text()));
        saveShot(w, QStringLiteral("skin%1-sensor.png").arg(skin));

        // The lighting page: NEON at speed 4, Apply: effect 3, option 1 + 4 x 29 / 7 = 18.
        click(run, w, QStringLiteral("fnButton2"));
        QVERIFY2(waitClickable(run, pid, QStringLiteral("effect3")), qPrintable(run.text()));
        const QRect neon = ProbeState::last(run.text()).items.value(QStringLiteral("effect3"));
        const QImage neonBefore = x.grab(w).copy(neon);
        click(run, w, QStringLiteral("effect3"));
        click(run, w, QStringLiteral("lightingApplyButton"));
        QVERIFY2(
            x.waitFor(
                pid, [&] { return stateValue(QStringLiteral("mouse/rgb")) == "031202"; }, kStepMs),
            qPrintable(stateValue(QStringLiteral("mouse/rgb"))));
        QVERIFY2(x.waitFor(
                     pid,
                     [&] {
                         return profileValue(QStringLiteral("color_X7/ledEffect")) ==
                                QLatin1String("3,7,4");
                     },
                     kStepMs),
                 qPrintable(profileValue(QStringLiteral("color_X7/ledEffect"))));
        QVERIFY2(waitSettled(run, pid, [](const ProbeState&) { return true; }),
                 qPrintable(run.text()));
        // The picture is taken once NEON is drawn as chosen.
        QVERIFY2(x.waitFor(
                     pid, [&] { return x.grab(w).copy(neon) != neonBefore; }, kStepMs),
                 "NEON not drawn as chosen");
        saveShot(w, QStringLiteral("skin%1-lighting.png").arg(skin));

        const QString out = run.text();
        {
            QFile log(QStringLiteral(X7_ARTIFACT_DIR "/skin%1-log.txt").arg(skin));
            if (log.open(QIODevice::WriteOnly))
                log.write(out.toUtf8());
        }
        QVERIFY2(!out.contains(QStringLiteral("Cannot open")), qPrintable(out));
        QCOMPARE(run.count(QStringLiteral("dialog ")), 0);

        x.requestClose(w);
        QVERIFY2(x.waitFor(
                     pid, [&] { return run.process.state() == QProcess::NotRunning; }, kStartMs),
                 qPrintable(run.text()));
        QCOMPARE(run.process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSensorPages)
#include "tst_sensor.moc"
