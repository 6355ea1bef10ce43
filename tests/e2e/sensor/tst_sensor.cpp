// The sensor and lighting pages of the real x7config, used as a person does: real pointer
// clicks through XTEST where the scene probe (X7_SCENE_PROBE) says the controls lie, then what
// the simulated mouse holds (x7ctl and its state file) and what the profile file keeps. The
// simulated mouse has sensor type 3 and four DPI stages.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include "SceneDriver.h"

namespace {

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
    if (!p.waitForFinished(SceneDriver::kStepMs))
        return QStringLiteral("x7ctl did not finish");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

class TestSensorPages : public QObject {
    Q_OBJECT
    SceneDriver scene_{QStringLiteral(X7_ARTIFACT_DIR)};

private slots:
    void initTestCase() { scene_.open(); }

    void pagesReachTheMouse_data() { SceneDriver::skinRows(); }
    void pagesReachTheMouse() {
        QFETCH(int, skin);
        SceneInstall install(skin);
        const QString state = install.state();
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

        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state},
                SceneDriver::probing(kProbed));
        QVERIFY2(scene_.start(run), qPrintable(run.text()));
        QVERIFY2(scene_.waitClickable(QStringLiteral("fnButton3")), qPrintable(run.text()));

        // The sensor page: four stages, the fifth hidden, and the type-3 menu of 18 values.
        scene_.click(QStringLiteral("fnButton3"));
        QVERIFY2(scene_.waitClickable(QStringLiteral("dpiGroupOpener3")), qPrintable(run.text()));
        QVERIFY(!scene_.probe().clickable(QStringLiteral("dpiGroupOpener4")));
        QVERIFY(!scene_.probe().clickable(QStringLiteral("colorSwatch4")));
        scene_.click(QStringLiteral("dpiGroupOpener3"));
        QVERIFY2(scene_.waitClickable(QStringLiteral("dpiGroupMenu17")), qPrintable(run.text()));
        {
            // The menu fades in: the picture is kept once its last cell has changed and then
            // stayed the same over several polls.
            const QRect cell = scene_.item(QStringLiteral("dpiGroupMenu17"));
            const QImage first = scene_.grab().copy(cell);
            QImage last = first;
            int steady = 0;
            QVERIFY(scene_.waitUntil([&] {
                const QImage now = scene_.grab().copy(cell);
                steady = now == last && now != first ? steady + 1 : 0;
                last = now;
                return steady >= 8;
            }));
        }
        scene_.saveShot(QStringLiteral("skin%1-sensor-menu.png").arg(skin));

        // 10000 DPI for stage 4 goes to the mouse at once, beside the sensor's other stages.
        scene_.click(QStringLiteral("dpiGroupMenu17"));
        QVERIFY2(scene_.waitUntil([&] {
            return x7ctl(state, {QStringLiteral("dpi"), QStringLiteral("get")}) ==
                   QLatin1String("1000 2000 4000 10000\nstage 2");
        }),
                 qPrintable(x7ctl(state, {QStringLiteral("dpi"), QStringLiteral("get")})));

        // An indicator colour from the bar goes out at once as 24 RGB values.
        QVERIFY2(scene_.waitSettled(), qPrintable(run.text()));
        const QString colorsBefore = stateValue(QStringLiteral("mouse/color/1"));
        scene_.click(QStringLiteral("indicatorColorBar"));
        QVERIFY2(scene_.waitUntil([&] {
            const QString c = stateValue(QStringLiteral("mouse/color/1"));
            return c.size() == 48 && c != colorsBefore;
        }),
                 qPrintable(stateValue(QStringLiteral("mouse/color/1"))));

        // 1000 Hz, then Apply: the rate reaches the mouse, the stages the profile.
        scene_.click(QStringLiteral("pollingRateButton3"));
        scene_.click(QStringLiteral("sensorApplyButton"));
        QVERIFY2(scene_.waitUntil([&] {
            return x7ctl(state, {QStringLiteral("rate"), QStringLiteral("get")}) ==
                   QLatin1String("1000 Hz");
        }),
                 qPrintable(x7ctl(state, {QStringLiteral("rate"), QStringLiteral("get")})));
        QVERIFY2(scene_.waitUntil([&] {
            return profileValue(QStringLiteral("sensor/dpi_X7")) ==
                   QLatin1String("1000,2000,4000,10000,0,0,0,0");
        }),
                 qPrintable(profileValue(QStringLiteral("sensor/dpi_X7"))));
        QVERIFY2(scene_.waitSettled(), qPrintable(run.text()));
        scene_.saveShot(QStringLiteral("skin%1-sensor.png").arg(skin));

        // The lighting page: NEON at speed 4, Apply: effect 3, option 1 + 4 x 29 / 7 = 18.
        scene_.click(QStringLiteral("fnButton2"));
        QVERIFY2(scene_.waitClickable(QStringLiteral("effect3")), qPrintable(run.text()));
        const QRect neon = scene_.item(QStringLiteral("effect3"));
        const QImage neonBefore = scene_.grab().copy(neon);
        scene_.click(QStringLiteral("effect3"));
        scene_.click(QStringLiteral("lightingApplyButton"));
        QVERIFY2(
            scene_.waitUntil([&] { return stateValue(QStringLiteral("mouse/rgb")) == "031202"; }),
            qPrintable(stateValue(QStringLiteral("mouse/rgb"))));
        QVERIFY2(scene_.waitUntil([&] {
            return profileValue(QStringLiteral("color_X7/ledEffect")) == QLatin1String("3,7,4");
        }),
                 qPrintable(profileValue(QStringLiteral("color_X7/ledEffect"))));
        QVERIFY2(scene_.waitSettled(), qPrintable(run.text()));
        // The picture is taken once NEON is drawn as chosen.
        QVERIFY2(scene_.waitUntil([&] { return scene_.grab().copy(neon) != neonBefore; }),
                 "NEON not drawn as chosen");
        scene_.saveShot(QStringLiteral("skin%1-lighting.png").arg(skin));

        const QString out = run.text();
        {
            QFile log(QStringLiteral(X7_ARTIFACT_DIR "/skin%1-log.txt").arg(skin));
            if (log.open(QIODevice::WriteOnly))
                log.write(out.toUtf8());
        }
        QVERIFY2(!out.contains(QStringLiteral("Cannot open")), qPrintable(out));
        QCOMPARE(run.count(QStringLiteral("dialog ")), 0);

        scene_.close();
    }
};

QTEST_GUILESS_MAIN(TestSensorPages)
#include "tst_sensor.moc"
