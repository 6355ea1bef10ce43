// The global settings page of the real x7config, used as a person does: mouse clicks through
// XTEST where the controls are on the screen, then what the program stored. The program tells
// where its controls lie through its scene probe (X7_SCENE_PROBE); the clicks themselves are
// real pointer events at the window's position on the screen plus the control's position.
#include <QSettings>
#include <QtTest>

#include "SceneDriver.h"

namespace {

const QStringList kProbed{QStringLiteral("settingsButton"), QStringLiteral("sizeLarger"),
                          QStringLiteral("globalApplyButton")};

}  // namespace

class TestScene : public QObject {
    Q_OBJECT
    SceneDriver scene_{QStringLiteral(X7_ARTIFACT_DIR)};

private slots:
    void initTestCase() { scene_.open(); }

    // Each skin we ship, so each must show every picture the page names.
    void globalSettingsAreAppliedWithRealClicks_data() { SceneDriver::skinRows(); }
    void globalSettingsAreAppliedWithRealClicks() {
        QFETCH(int, skin);
        SceneInstall install(skin);
        const QString config = install.modulesPath(QStringLiteral("setting/apConfig.bin"));
        QVector<QString> expected;
        {
            const QSettings shipped(config, QSettings::IniFormat);
            for (int i = 0; i < 32; ++i)
                expected << shipped.value(QStringLiteral("common/%1").arg(i)).toString();
        }
        QCOMPARE(expected[7], QStringLiteral("0"));  // shipped with normal text
        expected[7] = QStringLiteral("1");

        Run run(install, {QStringLiteral("--simulate")}, SceneDriver::probing(kProbed));
        // Started: the start animation has run to its end and the menus are in place.
        QVERIFY2(scene_.start(run), qPrintable(run.text()));
        QVERIFY2(scene_.waitSettled([](const ProbeState& s) {
            return s.clickable(QStringLiteral("settingsButton")) &&
                   !s.clickable(QStringLiteral("globalApplyButton"));
        }),
                 qPrintable(run.text()));
        scene_.saveShot(QStringLiteral("skin%1-1-started.png").arg(skin));

        // The settings page, opened with the upper menu's button.
        scene_.click(QStringLiteral("settingsButton"));
        QVERIFY2(scene_.waitSettled([](const ProbeState& s) {
            return s.clickable(QStringLiteral("globalApplyButton")) &&
                   s.clickable(QStringLiteral("sizeLarger"));
        }),
                 qPrintable(run.text()));
        scene_.saveShot(QStringLiteral("skin%1-2-settings-open.png").arg(skin));

        // Larger text, then Apply: the page closes and the configuration holds the change.
        scene_.click(QStringLiteral("sizeLarger"));
        scene_.click(QStringLiteral("globalApplyButton"));
        QVERIFY2(scene_.waitSettled([](const ProbeState& s) {
            return !s.clickable(QStringLiteral("globalApplyButton")) &&
                   s.clickable(QStringLiteral("settingsButton"));
        }),
                 qPrintable(run.text()));
        scene_.saveShot(QStringLiteral("skin%1-3-applied.png").arg(skin));

        {
            const QSettings saved(config, QSettings::IniFormat);
            QCOMPARE(saved.value(QStringLiteral("common/total")).toString(), QStringLiteral("32"));
            QVector<QString> values;
            for (int i = 0; i < 32; ++i)
                values << saved.value(QStringLiteral("common/%1").arg(i)).toString();
            QCOMPARE(values, expected);
            QVERIFY(!saved.contains(QStringLiteral("common/32")));
        }

        // Every picture of the skin was found.
        const QString out = run.text();
        QVERIFY2(!out.contains(QStringLiteral("Cannot open")), qPrintable(out));
        QCOMPARE(run.count(QStringLiteral("dialog ")), 0);

        scene_.close();
    }
};

QTEST_GUILESS_MAIN(TestScene)
#include "tst_scene.moc"
