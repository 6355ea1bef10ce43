// The global settings page of the real x7config, used as a person does: mouse clicks through
// XTEST where the controls are on the screen, then what the program stored. The program tells
// where its controls lie through its scene probe (X7_SCENE_PROBE); the clicks themselves are
// real pointer events at the window's position on the screen plus the control's position.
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
const QStringList kProbed{QStringLiteral("settingsButton"), QStringLiteral("sizeLarger"),
                          QStringLiteral("globalApplyButton")};

}  // namespace

class TestScene : public QObject {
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

    // Each skin we ship, so each must show every picture the page names.
    void globalSettingsAreAppliedWithRealClicks_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("skin 1") << 1;
        QTest::newRow("skin 2") << 2;
    }
    void globalSettingsAreAppliedWithRealClicks() {
        QFETCH(int, skin);
        XWatch& x = *x_;
        x.clear();
        Install install(QStringLiteral("482913"));
        install.copyBuiltModules({QStringLiteral("img"), QStringLiteral("media"),
                                  QStringLiteral("i18n"), QStringLiteral("gun")});
        const QString config = install.modulesPath(QStringLiteral("setting/apConfig.bin"));
        QVector<QString> expected;
        {
            QSettings shipped(config, QSettings::IniFormat);
            shipped.setValue(QStringLiteral("common/1"), skin);
            for (int i = 0; i < 32; ++i)
                expected << shipped.value(QStringLiteral("common/%1").arg(i)).toString();
        }
        QCOMPARE(expected[7], QStringLiteral("0"));  // shipped with normal text
        expected[7] = QStringLiteral("1");

        QProcessEnvironment env;
        env.insert(QStringLiteral("X7_SCENE_PROBE"), kProbed.join(u','));
        Run run(install, {QStringLiteral("--simulate")}, env);
        QVERIFY(run.process.waitForStarted());
        const qint64 pid = run.process.processId();

        // Started: the start animation has run to its end and the menus are in place.
        QVERIFY2(x.waitFor(
                     pid, [&] { return !x.mapped().empty(); }, kStartMs),
                 qPrintable(run.text()));
        const XWatch::Window w = x.mapped().front();
        QVERIFY2(waitSettled(run, pid,
                             [](const ProbeState& s) {
                                 return s.clickable(QStringLiteral("settingsButton")) &&
                                        !s.clickable(QStringLiteral("globalApplyButton"));
                             }),
                 qPrintable(run.text()));
        saveShot(w, QStringLiteral("skin%1-1-started.png").arg(skin));

        // The settings page, opened with the upper menu's button.
        click(run, w, QStringLiteral("settingsButton"));
        QVERIFY2(waitSettled(run, pid,
                             [](const ProbeState& s) {
                                 return s.clickable(QStringLiteral("globalApplyButton")) &&
                                        s.clickable(QStringLiteral("sizeLarger"));
                             }),
                 qPrintable(run.text()));
        saveShot(w, QStringLiteral("skin%1-2-settings-open.png").arg(skin));

        // Larger text, then Apply: the page closes and the configuration holds the change.
        click(run, w, QStringLiteral("sizeLarger"));
        click(run, w, QStringLiteral("globalApplyButton"));
        QVERIFY2(waitSettled(run, pid,
                             [](const ProbeState& s) {
                                 return !s.clickable(QStringLiteral("globalApplyButton")) &&
                                        s.clickable(QStringLiteral("settingsButton"));
                             }),
                 qPrintable(run.text()));
        saveShot(w, QStringLiteral("skin%1-3-applied.png").arg(skin));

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

        x.requestClose(w);
        QVERIFY2(x.waitFor(
                     pid, [&] { return run.process.state() == QProcess::NotRunning; }, kStartMs),
                 qPrintable(run.text()));
        QCOMPARE(run.process.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestScene)
#include "tst_scene.moc"
