// The press-gun page of the real x7config, used as a person does: real pointer clicks and key
// presses through XTEST where the program's scene probe (X7_SCENE_PROBE) says the controls
// lie; then what landed in the gun files, in the simulated mouse's registers and, through the
// simulator's wire log, in which order the commands reached it.
#include <QFile>
#include <QImage>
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
const QStringList kProbed{QStringLiteral("fnButton4"),     QStringLiteral("page4"),
                          QStringLiteral("fireKey1"),      QStringLiteral("gameList"),
                          QStringLiteral("gunPicture"),    QStringLiteral("gunCell5"),
                          QStringLiteral("sourceList"),    QStringLiteral("yOffsetField"),
                          QStringLiteral("fireTimeField"), QStringLiteral("firePeriodField"),
                          QStringLiteral("gunApply")};

QStringList listAt(const QString& file, const QString& key) {
    const QSettings ini(file, QSettings::IniFormat);
    return ini.value(key).toStringList();
}

}  // namespace

class TestGun : public QObject {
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

    void click(Run& run, XWatch::Window w, const QString& name) {
        const QRect r = ProbeState::last(run.text()).items.value(name);
        QVERIFY2(r.isValid(), qPrintable(name + QStringLiteral(" cannot take a click")));
        const QPoint at = x_->origin(w) + r.center();
        input_.moveTo(at.x(), at.y());
        input_.button(1, true);
        input_.button(1, false);
        QCOMPARE(input_.sync(), 0);
    }
    // Presses and releases each key, by key symbol name.
    void type(const QStringList& keys) {
        for (const QString& k : keys) {
            const unsigned code = input_.keycodeOf(k.toLatin1().constData());
            QVERIFY2(code != 0, qPrintable(k));
            input_.key(code, true);
            input_.key(code, false);
        }
        QCOMPARE(input_.sync(), 0);
    }
    // Replaces a focused field's text and leaves it with Return.
    void retype(const QStringList& keys) {
        type({QStringLiteral("End"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"),
              QStringLiteral("BackSpace")});
        type(keys + QStringList{QStringLiteral("Return")});
    }
    void saveShot(XWatch::Window w, const QString& name) {
        const QImage shot = x_->grab(w);
        QVERIFY2(!shot.isNull(), "the window could not be read");
        QVERIFY2(shot.save(QStringLiteral(X7_ARTIFACT_DIR "/") + name), qPrintable(name));
    }
    static void setSkin(Install& install, int skin) {
        QSettings shipped(install.modulesPath(QStringLiteral("setting/apConfig.bin")),
                          QSettings::IniFormat);
        shipped.setValue(QStringLiteral("common/1"), skin);
    }
    void closeProgram(Run& run, qint64 pid, XWatch::Window w) {
        x_->requestClose(w);
        QVERIFY2(x_->waitFor(
                     pid, [&] { return run.process.state() == QProcess::NotRunning; }, kStartMs),
                 qPrintable(run.text()));
        QCOMPARE(run.process.exitCode(), 0);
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

    // Fire key 2 gets gun 6 of game 2 with the user's y offset and its own timing; Apply keeps
    // it in the files and sends it to the mouse, after the files and the key page's Apply.
    void applyReachesFilesAndMouse_data() {
        QTest::addColumn<int>("skin");
        QTest::newRow("skin 1") << 1;
        QTest::newRow("skin 2") << 2;
    }
    void applyReachesFilesAndMouse() {
        QFETCH(int, skin);
        XWatch& x = *x_;
        x.clear();
        Install install(QStringLiteral("482913"));
        install.copyBuiltModules({QStringLiteral("img"), QStringLiteral("media"),
                                  QStringLiteral("i18n"), QStringLiteral("gun")});
        setSkin(install, skin);
        const QString state = install.stateWithCode(QStringLiteral("482913"));
        const QString wire = install.dir.filePath(QStringLiteral("wire.log"));
        const QString gun1 = install.modulesPath(QStringLiteral("gun/gunData1.bin"));
        const QString sel = install.modulesPath(QStringLiteral("gun/selGunData.bin"));
        QCOMPARE(listAt(gun1, QStringLiteral("gunData/5")),
                 QStringList({"", "3", "0", "7", "1", "1", "1"}));

        QProcessEnvironment env;
        env.insert(QStringLiteral("X7_SCENE_PROBE"), kProbed.join(u','));
        env.insert(QStringLiteral("X7_SIM_WIRE_LOG"), wire);
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state}, env);
        QVERIFY(run.process.waitForStarted());
        const qint64 pid = run.process.processId();
        QVERIFY2(x.waitFor(
                     pid, [&] { return !x.mapped().empty(); }, kStartMs),
                 qPrintable(run.text()));
        const XWatch::Window w = x.mapped().front();
        QVERIFY2(waitClickable(run, pid, QStringLiteral("fnButton4")), qPrintable(run.text()));

        click(run, w, QStringLiteral("fnButton4"));
        QVERIFY2(waitClickable(run, pid, QStringLiteral("page4")), qPrintable(run.text()));
        const QRect page = ProbeState::last(run.text()).items.value(QStringLiteral("page4"));
        QCOMPARE(page.topLeft(), QPoint(171, 96 + 46));
        saveShot(w, QStringLiteral("skin%1-1-page.png").arg(skin));

        // Fire key 2, then game 3 (GAME 3: two steps down the list) ...
        click(run, w, QStringLiteral("fireKey1"));
        click(run, w, QStringLiteral("gameList"));
        type({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
        // ... gun 6 from the grid ...
        click(run, w, QStringLiteral("gunPicture"));
        QVERIFY2(waitClickable(run, pid, QStringLiteral("gunCell5")), qPrintable(run.text()));
        saveShot(w, QStringLiteral("skin%1-2-grid.png").arg(skin));
        click(run, w, QStringLiteral("gunCell5"));
        QVERIFY2(waitSettled(run, pid,
                             [](const ProbeState& s) {
                                 return !s.clickable(QStringLiteral("gunCell5")) &&
                                        s.clickable(QStringLiteral("yOffsetField"));
                             }),
                 qPrintable(run.text()));
        // ... "User Value", y offset 23, fire time 42, fire period 35.
        click(run, w, QStringLiteral("sourceList"));
        type({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
        click(run, w, QStringLiteral("yOffsetField"));
        retype({QStringLiteral("2"), QStringLiteral("3")});
        click(run, w, QStringLiteral("fireTimeField"));
        retype({QStringLiteral("4"), QStringLiteral("2")});
        click(run, w, QStringLiteral("firePeriodField"));
        retype({QStringLiteral("3"), QStringLiteral("5")});
        saveShot(w, QStringLiteral("skin%1-3-edited.png").arg(skin));

        click(run, w, QStringLiteral("gunApply"));
        const auto sens = [&] {
            const QSettings ini(state, QSettings::IniFormat);
            return ini.value(QStringLiteral("mouse/sens/1")).toString();
        };
        // Cursor return 1, times 1, x 0, y 23 (option byte 3 reads 0: not negated), slot 1.
        QVERIFY2(x.waitFor(
                     pid, [&] { return sens() == QLatin1String("01010017"); }, kStepMs),
                 qPrintable(sens() + u'\n' + run.text()));
        QVERIFY2(waitSettled(run, pid, [](const ProbeState&) { return true; }),
                 qPrintable(run.text()));
        saveShot(w, QStringLiteral("skin%1-4-applied.png").arg(skin));

        // The gun files: game 3's gun 6 holds the new offset, fire key 2 its gun and timing.
        QCOMPARE(listAt(gun1, QStringLiteral("gunData/5")),
                 QStringList({"", "3", "0", "7", "1", "1", "1"}));
        QCOMPARE(listAt(install.modulesPath(QStringLiteral("gun/gunData2.bin")),
                        QStringLiteral("gunData/5")),
                 QStringList({"", "3", "0", "23", "1", "1", "1"}));
        QCOMPARE(listAt(sel, QStringLiteral("gunData/1")), QStringList({"2", "5", "42", "35"}));
        QCOMPARE(listAt(sel, QStringLiteral("gunData/0")), QStringList({"0", "0", "0", "10"}));
        // Press gun switched on in option byte 4, the other option bits as they were.
        {
            const QSettings ini(state, QSettings::IniFormat);
            const QByteArray options =
                QByteArray::fromHex(ini.value(QStringLiteral("mouse/options")).toByteArray());
            QCOMPARE(options.size(), 4);
            QCOMPARE(quint8(options[3]) & 0x08, 0x08);
            // The gun matrix of fire key 2, where the key page sent one (only when a button
            // is a gun switch): its trigger carries the slot's timing.
            const QByteArray matrix =
                QByteArray::fromHex(ini.value(QStringLiteral("mouse/matrix/3")).toByteArray());
            if (!matrix.isEmpty())
                QCOMPARE(matrix.left(4), QByteArray::fromHex("0B01232A"));
        }

        // On the wire, after the key page's key matrices: read the options, write them, then
        // the press-gun parameters.
        QFile log(wire);
        QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(wire));
        QStringList commands;
        // The log holds every command since start-up; the start-up's echo (00) and profile
        // read (82) come before any change.
        for (const QByteArray& line : log.readAll().split('\n'))
            if (line.startsWith("mouse ") && !line.startsWith("mouse 00 ") &&
                !line.startsWith("mouse 82 "))
                commands << QString::fromLatin1(line.mid(6));
        QVERIFY2(commands.size() >= 3, qPrintable(commands.join(u'\n')));
        const QStringList last = commands.mid(commands.size() - 3);
        QVERIFY2(last[0].startsWith(QLatin1String("83")), qPrintable(commands.join(u'\n')));
        QVERIFY2(last[1].startsWith(QLatin1String("03")), qPrintable(commands.join(u'\n')));
        QCOMPARE(last[2].left(17), QStringLiteral("04 01 01 00 17 01"));
        for (const QString& c : commands.mid(0, commands.size() - 3))
            QVERIFY2(c.startsWith(QLatin1String("12")), qPrintable(commands.join(u'\n')));

        const QString out = run.text();
        QVERIFY2(!out.contains(QStringLiteral("Cannot open")), qPrintable(out));
        QCOMPARE(run.count(QStringLiteral("dialog ")), 0);
        closeProgram(run, pid, w);
    }

    // Without the selected-gun file the page shows the built-in records and says so once;
    // nothing is written before Apply.
    void missingFileIsToldOnce() {
        XWatch& x = *x_;
        x.clear();
        Install install(QStringLiteral("482913"));
        install.copyBuiltModules(
            {QStringLiteral("img"), QStringLiteral("i18n"), QStringLiteral("gun")});
        const QString sel = install.modulesPath(QStringLiteral("gun/selGunData.bin"));
        QVERIFY(QFile::remove(sel));
        const QString state = install.stateWithCode(QStringLiteral("482913"));
        QProcessEnvironment env;
        env.insert(QStringLiteral("X7_SCENE_PROBE"), kProbed.join(u','));
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state}, env);
        QVERIFY(run.process.waitForStarted());
        const qint64 pid = run.process.processId();
        QVERIFY2(x.waitFor(
                     pid, [&] { return !x.mapped().empty(); }, kStartMs),
                 qPrintable(run.text()));
        const XWatch::Window w = x.mapped().front();
        QVERIFY2(waitClickable(run, pid, QStringLiteral("fnButton4")), qPrintable(run.text()));
        click(run, w, QStringLiteral("fnButton4"));
        QVERIFY2(waitClickable(run, pid, QStringLiteral("page4")), qPrintable(run.text()));
        QVERIFY2(
            x.waitFor(
                pid, [&] { return run.count(QStringLiteral("dialog warning: ")) > 0; }, kStepMs),
            qPrintable(run.text()));
        // Fire key 2's record is missing too: no second notice.
        click(run, w, QStringLiteral("fireKey1"));
        QVERIFY2(waitClickable(run, pid, QStringLiteral("page4")), qPrintable(run.text()));
        QCOMPARE(run.count(QStringLiteral("dialog warning: ")), 1);
        QVERIFY(!QFile::exists(sel));
        closeProgram(run, pid, w);
    }
};

QTEST_GUILESS_MAIN(TestGun)
#include "tst_gun.moc"
