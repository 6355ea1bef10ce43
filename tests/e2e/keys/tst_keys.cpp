// The key and macro pages of the real x7config, used as a person does: real clicks and keys
// through XTEST where the scene probe (X7_SCENE_PROBE) says the controls lie, a macro recorded
// from real key events through the global key capture, then what the simulated mouse holds.
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "ProbeState.h"
#include "ProgramCopy.h"
#include "XTestDriver.h"
#include "XWatch.h"

namespace {

constexpr int kStartMs = 30000;
constexpr int kStepMs = 15000;

// X key codes of the server's evdev keymap.
constexpr unsigned kKeyA = 38;
constexpr unsigned kKeyC = 54;
constexpr unsigned kKey5 = 14;
constexpr unsigned kKey0 = 19;
constexpr unsigned kReturn = 36;
constexpr unsigned kDown = 116;

const QStringList kProbed{QStringLiteral("fnButton0"),      QStringLiteral("fnButton1"),
                          QStringLiteral("page0"),          QStringLiteral("page1"),
                          QStringLiteral("buttonSelector"), QStringLiteral("mainChoice2"),
                          QStringLiteral("mediaChoice12"),  QStringLiteral("mainChoice3"),
                          QStringLiteral("comboKey1"),      QStringLiteral("comboModifier"),
                          QStringLiteral("mainChoice4"),    QStringLiteral("macroFiles"),
                          QStringLiteral("keyApplyButton"), QStringLiteral("macroAdd"),
                          QStringLiteral("macroKeepTime"),  QStringLiteral("macroRecord"),
                          QStringLiteral("macroStop"),      QStringLiteral("actionList")};

}  // namespace

class TestKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<XWatch> x_;
    XTestDriver input_;
    Run* run_ = nullptr;
    qint64 pid_ = 0;
    XWatch::Window window_{};

    bool waitUntil(const std::function<bool()>& done) { return x_->waitFor(pid_, done, kStepMs); }
    bool waitSettled(const std::function<bool(const ProbeState&)>& ready) {
        return waitUntil([&] {
            const ProbeState s = ProbeState::last(run_->text());
            return s.valid && s.settled && ready(s);
        });
    }
    bool waitClickable(const QString& name) {
        return waitSettled([&](const ProbeState& s) { return s.clickable(name); });
    }
    bool waitLog(const QString& text) {
        return waitUntil([&] { return run_->text().contains(text); });
    }
    QPoint at(const QString& name, QPoint offset = {-1, -1}) {
        const QRect r = ProbeState::last(run_->text()).items.value(name);
        if (!r.isValid())
            return {};
        const QPoint inside = offset.x() < 0 ? r.center() - r.topLeft() : offset;
        return x_->origin(window_) + r.topLeft() + inside;
    }
    void clickAt(QPoint p) {
        input_.moveTo(p.x(), p.y());
        input_.button(1, true);
        input_.button(1, false);
        QCOMPARE(input_.sync(), 0);
    }
    void click(const QString& name, QPoint offset = {-1, -1}) {
        QVERIFY2(waitClickable(name), qPrintable(name + QStringLiteral(" cannot take a click\n") +
                                                 run_->text().right(3000)));
        clickAt(at(name, offset));
    }
    void tap(unsigned keycode) {
        input_.key(keycode, true);
        input_.key(keycode, false);
        QCOMPARE(input_.sync(), 0);
    }
    void saveShot(const QString& name) {
        const QImage shot = x_->grab(window_);
        QVERIFY2(!shot.isNull(), "the window could not be read");
        QVERIFY2(shot.save(QStringLiteral(X7_ARTIFACT_DIR "/") + name), qPrintable(name));
    }
    // What the scene said, and the last probe: the failure message.
    QString sceneLog() const {
        QStringList out;
        const QStringList lines = run_->text().split(u'\n');
        for (const QString& line : lines) {
            if (!line.startsWith(QLatin1String("scene probe")))
                out << line;
        }
        const int at = run_->text().lastIndexOf(QLatin1String("scene probe"));
        out << run_->text().mid(at).section(u'\n', 0, 0);
        return out.join(u'\n');
    }
    static QString ctl(const QString& state, const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(X7CTL_PATH),
                QStringList{QStringLiteral("--simulate=") + state} + args);
        if (!p.waitForFinished(kStepMs))
            return QStringLiteral("x7ctl did not finish");
        return QString::fromLatin1(p.readAllStandardOutput()).trimmed() +
               QString::fromLatin1(p.readAllStandardError()).trimmed();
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

    void keysAndMacroReachTheMouse_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("skin 1") << 1;
        QTest::newRow("skin 2") << 2;
    }
    void keysAndMacroReachTheMouse() {
        QFETCH(int, skin);
        x_->clear();
        Install install(QStringLiteral("482913"));
        install.copyBuiltModules({QStringLiteral("img"), QStringLiteral("media"),
                                  QStringLiteral("i18n"), QStringLiteral("gun")});
        {
            QSettings shipped(install.modulesPath(QStringLiteral("setting/apConfig.bin")),
                              QSettings::IniFormat);
            shipped.setValue(QStringLiteral("common/1"), skin);
        }
        const QString state = install.stateWithCode(QStringLiteral("482913"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("X7_SCENE_PROBE"), kProbed.join(u','));
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state}, env);
        run_ = &run;
        QVERIFY(run.process.waitForStarted());
        pid_ = run.process.processId();
        QVERIFY2(x_->waitFor(
                     pid_, [&] { return !x_->mapped().empty(); }, kStartMs),
                 qPrintable(sceneLog()));
        window_ = x_->mapped().front();

        // ---- the macro page: a new macro recorded from real keys, one delay edited ----
        click(QStringLiteral("fnButton1"));
        QVERIFY(waitClickable(QStringLiteral("page1")));
        click(QStringLiteral("macroAdd"));
        const QString macroFile = install.modulesPath(QStringLiteral("macro/Macro. 001.bin"));
        QVERIFY2(waitUntil([&] { return QFile::exists(macroFile); }), qPrintable(sceneLog()));
        click(QStringLiteral("macroKeepTime"));
        click(QStringLiteral("macroRecord"));
        QVERIFY(waitClickable(QStringLiteral("macroStop")));
        input_.key(kKeyA, true);
        QCOMPARE(input_.sync(), 0);
        QVERIFY2(waitLog(QStringLiteral("scene macro recorded 1")), qPrintable(sceneLog()));
        input_.key(kKeyA, false);
        QCOMPARE(input_.sync(), 0);
        // A press, the real time between, the release.
        QVERIFY2(waitLog(QStringLiteral("scene macro recorded 3")), qPrintable(sceneLog()));
        click(QStringLiteral("macroStop"));
        const auto lines = [&] {
            const QSettings ini(macroFile, QSettings::IniFormat);
            QStringList out;
            const int total = ini.value(QStringLiteral("config/total")).toInt();
            for (int i = 0; i < total; ++i)
                out << ini.value(QStringLiteral("macro/%1").arg(i)).toString();
            return out;
        };
        QVERIFY2(waitUntil([&] { return lines().size() == 3; }), qPrintable(lines().join(u'|')));
        QCOMPARE(lines()[0], QStringLiteral("A    [Down]"));
        QVERIFY2(lines()[1].endsWith(QStringLiteral("   [Delay]")), qPrintable(lines()[1]));
        QCOMPARE(lines()[2], QStringLiteral("A      [Up]"));

        // A double click on the delay line edits it; the new value replaces the selected text.
        QVERIFY(waitClickable(QStringLiteral("actionList")));
        const QPoint delayRow = at(QStringLiteral("actionList"), QPoint(40, 30));
        clickAt(delayRow);
        input_.button(1, true);
        input_.button(1, false);
        QCOMPARE(input_.sync(), 0);
        for (unsigned k : {kKey5, kKey0, kKey0, kReturn})
            tap(k);
        QVERIFY2(waitUntil([&] { return lines().value(1) == QStringLiteral("500   [Delay]"); }),
                 qPrintable(lines().join(u'|') + QStringLiteral("\n") + run.text().right(2000)));
        QVERIFY(waitSettled([](const ProbeState&) { return true; }));
        saveShot(QStringLiteral("skin%1-macro.png").arg(skin));

        // ---- the key page: a media key on button 3, a combination on 4, the macro on 5 ----
        click(QStringLiteral("fnButton0"));
        QVERIFY(waitClickable(QStringLiteral("page0")));
        // Entry 3 (button 3) is chosen when the language is loaded.
        click(QStringLiteral("mainChoice2"));
        click(QStringLiteral("mediaChoice12"));
        QVERIFY2(waitLog(QStringLiteral("scene key button 3 code 03 00 23 02")),
                 qPrintable(sceneLog()));

        click(QStringLiteral("buttonSelector"));
        tap(kDown);
        tap(kReturn);
        click(QStringLiteral("mainChoice3"));
        click(QStringLiteral("comboKey1"));
        // The key reaches the scene through the global capture, apart from the click.
        QVERIFY2(waitLog(QStringLiteral("scene key capture armed comboKey1")),
                 qPrintable(sceneLog()));
        tap(kKeyC);
        QVERIFY2(waitLog(QStringLiteral("scene key button 4 code 00 00 06 00")),
                 qPrintable(sceneLog()));
        click(QStringLiteral("comboModifier"));
        tap(kDown);
        tap(kDown);
        tap(kReturn);
        QVERIFY2(waitLog(QStringLiteral("scene key button 4 code 00 01 06 00")),
                 qPrintable(sceneLog()));

        click(QStringLiteral("buttonSelector"));
        tap(kDown);
        tap(kReturn);
        click(QStringLiteral("mainChoice4"));
        click(QStringLiteral("macroFiles"));
        tap(kDown);
        QVERIFY2(waitLog(QStringLiteral("scene key button 5 code 09 00 01 00")),
                 qPrintable(sceneLog()));
        QVERIFY(waitSettled([](const ProbeState&) { return true; }));
        saveShot(QStringLiteral("skin%1-keys.png").arg(skin));

        click(QStringLiteral("keyApplyButton"));
        QString matrix;
        QVERIFY2(waitUntil([&] {
                     matrix = ctl(state, {QStringLiteral("keymatrix"), QStringLiteral("get")});
                     return matrix.mid(12 * 3, 12 * 3 - 1) ==
                            QStringLiteral("03 00 23 02 00 01 06 00 09 00 01 00");
                 }),
                 qPrintable(matrix));
        // The buttons left alone keep their functions.
        QVERIFY2(matrix.startsWith(QStringLiteral("01 00 F0 00 01 00 F1 00 01 00 F2 00")),
                 qPrintable(matrix));

        // Macro 1 holds the recorded lines: repeat 1, A down with the 500 ms as its delay
        // (50 tens), A up, the end mark.
        QByteArray expected = QByteArray::fromHex("0001320481040000");
        expected.append(128 - expected.size(), '\0');
        const auto slot = [&] {
            const QSettings ini(state, QSettings::IniFormat);
            return QByteArray::fromHex(ini.value(QStringLiteral("mouse/macro/1")).toByteArray());
        };
        QVERIFY2(waitUntil([&] { return slot() == expected; }), slot().toHex(' ').constData());

        const QString out = run.text();
        QVERIFY2(!out.contains(QStringLiteral("Cannot open")), qPrintable(out));
        x_->requestClose(window_);
        QVERIFY2(x_->waitFor(
                     pid_, [&] { return run.process.state() == QProcess::NotRunning; }, kStartMs),
                 qPrintable(sceneLog()));
        QCOMPARE(run.process.exitCode(), 0);
        run_ = nullptr;
    }
};

QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
