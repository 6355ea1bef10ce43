#pragma once

// One run of the real x7config driven as a person drives it: the scene probe (X7_SCENE_PROBE)
// says where the controls lie, XTEST sends real clicks and keys there, and pictures of the
// window land in the test's artifact folder. Needs ProgramCopy.h, so x7e2e_program.
#include <QImage>
#include <QProcessEnvironment>
#include <QSettings>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "DeviceTable.h"
#include "ProbeState.h"
#include "ProgramCopy.h"
#include "XTestDriver.h"
#include "XWatch.h"

// A program copy with the built folders the scene loads, showing skin `skin` (0: as shipped).
struct SceneInstall : Install {
    explicit SceneInstall(int skin, const QStringList& folders = {QStringLiteral("img"),
                                                                  QStringLiteral("media"),
                                                                  QStringLiteral("i18n"),
                                                                  QStringLiteral("gun")})
        : Install(kDefaultSecrecyCode) {
        copyBuiltModules(folders);
        if (skin == 0)
            return;
        QSettings shipped(modulesPath(QStringLiteral("setting/apConfig.bin")),
                          QSettings::IniFormat);
        shipped.setValue(QStringLiteral("common/1"), skin);
    }
    // A simulator state for the copy's mouse.
    QString state() const { return stateWithCode(kDefaultSecrecyCode); }
};

class SceneDriver {
public:
    static constexpr int kStartMs = 30000;
    static constexpr int kStepMs = 15000;

    explicit SceneDriver(QString artifactDir) : artifactDir_(std::move(artifactDir)) {}

    // Connects to the X server in DISPLAY, or skips the test case when there is none; the
    // whole of a test's initTestCase().
    void open() {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X server in DISPLAY");
        x_ = std::make_unique<XWatch>();
        QVERIFY(x_->ok());
        std::string error;
        QVERIFY2(input_.open(&error), error.c_str());
    }
    // Data rows that run a test once for each skin we ship (column "skin").
    static void skinRows() {
        QTest::addColumn<int>("skin");
        QTest::newRow("skin 1") << 1;
        QTest::newRow("skin 2") << 2;
    }

    // The environment that makes the program report where `probed` lie.
    static QProcessEnvironment probing(const QStringList& probed) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("X7_SCENE_PROBE"), probed.join(u','));
        return env;
    }

    // Follows `run` until its window is mapped. The windows of earlier runs are forgotten
    // (XWatch only notes windows as it reads the server's events).
    bool start(Run& run) {
        x_->clear();
        run_ = &run;
        if (!run.process.waitForStarted())
            return false;
        pid_ = run.process.processId();
        if (!waitUntil([&] { return !x_->mapped().empty(); }, kStartMs))
            return false;
        window_ = x_->mapped().front();
        return true;
    }

    XTestDriver& input() { return input_; }
    XWatch::Window window() const { return window_; }
    QString text() const { return run_->text(); }
    ProbeState probe() const { return ProbeState::last(run_->text()); }
    QRect item(const QString& name) const { return probe().items.value(name); }
    QImage grab() const { return x_->grab(window_); }

    bool waitUntil(const std::function<bool()>& done, int ms = kStepMs) {
        return x_->waitFor(pid_, done, ms);
    }
    // Waits until the program reports a settled scene in which `ready` holds.
    bool waitSettled(const std::function<bool(const ProbeState&)>& ready = {}) {
        return waitUntil([&] {
            const ProbeState s = probe();
            return s.valid && s.settled && (!ready || ready(s));
        });
    }
    bool waitClickable(const QString& name) {
        return waitSettled([&](const ProbeState& s) { return s.clickable(name); });
    }
    bool waitLog(const QString& text) {
        return waitUntil([&] { return run_->text().contains(text); });
    }

    // Where on the screen `offset` inside the probed item lies (its middle by default); a null
    // point while it cannot take a click.
    QPoint at(const QString& name, QPoint offset = {-1, -1}) const {
        const QRect r = item(name);
        if (!r.isValid())
            return {};
        const QPoint inside = offset.x() < 0 ? r.center() - r.topLeft() : offset;
        return x_->origin(window_) + r.topLeft() + inside;
    }
    // Presses and releases the left button at `p` on the screen.
    void clickAt(QPoint p) {
        input_.moveTo(p.x(), p.y());
        input_.button(1, true);
        input_.button(1, false);
        QCOMPARE(input_.sync(), 0);
    }
    // Presses and releases the left button over the middle of the probed item.
    void click(const QString& name) {
        QVERIFY2(item(name).isValid(), qPrintable(name + QStringLiteral(" cannot take a click")));
        clickAt(at(name));
    }
    void tap(unsigned keycode) {
        input_.key(keycode, true);
        input_.key(keycode, false);
        QCOMPARE(input_.sync(), 0);
    }
    // Presses and releases each key, by key symbol name ("Down", "Return", "5").
    void type(const QStringList& keys) {
        for (const QString& k : keys) {
            const unsigned code = input_.keycodeOf(k.toLatin1().constData());
            QVERIFY2(code != 0, qPrintable(k));
            input_.key(code, true);
            input_.key(code, false);
        }
        QCOMPARE(input_.sync(), 0);
    }

    void saveShot(const QString& name) {
        const QImage shot = grab();
        QVERIFY2(!shot.isNull(), "the window could not be read");
        QVERIFY2(shot.save(artifactDir_ + u'/' + name), qPrintable(name));
    }

    // Closes the window as a desktop does; the program must end cleanly.
    void close(const std::function<QString()>& failure) {
        x_->requestClose(window_);
        QVERIFY2(waitUntil([&] { return run_->process.state() == QProcess::NotRunning; }, kStartMs),
                 qPrintable(failure()));
        QCOMPARE(run_->process.exitCode(), 0);
    }
    void close() {
        close([this] { return run_->text(); });
    }

private:
    QString artifactDir_;
    std::unique_ptr<XWatch> x_;
    XTestDriver input_;
    Run* run_ = nullptr;
    qint64 pid_ = 0;
    XWatch::Window window_{};
};
