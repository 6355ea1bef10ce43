// The press-gun page of the real x7config, used as a person does: real pointer clicks and key
// presses through XTEST where the program's scene probe (X7_SCENE_PROBE) says the controls
// lie; then what landed in the gun files, in the simulated mouse's registers and, through the
// simulator's wire log, in which order the commands reached it.
#include <QFile>
#include <QSettings>
#include <QtTest>

#include "SceneDriver.h"

namespace {

const QStringList kProbed{QStringLiteral("fnButton4"),     QStringLiteral("page4"),
                          QStringLiteral("fireKey1"),      QStringLiteral("gameList"),
                          QStringLiteral("gunPicture"),    QStringLiteral("gunCell5"),
                          QStringLiteral("sourceList"),    QStringLiteral("yOffsetField"),
                          QStringLiteral("fireTimeField"), QStringLiteral("firePeriodField"),
                          QStringLiteral("gunApply"),      QStringLiteral("allSaveButton")};

QStringList listAt(const QString& file, const QString& key) {
    const QSettings ini(file, QSettings::IniFormat);
    return ini.value(key).toStringList();
}

}  // namespace

class TestGun : public QObject {
    Q_OBJECT
    SceneDriver scene_{QStringLiteral(X7_ARTIFACT_DIR)};

    // Replaces a focused field's text and leaves it with Return.
    void retype(const QStringList& keys) {
        scene_.type({QStringLiteral("End"), QStringLiteral("BackSpace"),
                     QStringLiteral("BackSpace"), QStringLiteral("BackSpace")});
        scene_.type(keys + QStringList{QStringLiteral("Return")});
    }
    // Starts `run` and opens the press-gun page from the function menu.
    bool openGunPage(Run& run) {
        if (!scene_.start(run) || !scene_.waitClickable(QStringLiteral("fnButton4")))
            return false;
        scene_.click(QStringLiteral("fnButton4"));
        return !QTest::currentTestFailed() && scene_.waitClickable(QStringLiteral("page4"));
    }

private slots:
    void initTestCase() { scene_.open(); }

    // Fire key 2 gets gun 6 of game 2 with the user's y offset and its own timing; Apply keeps
    // it in the files and sends it to the mouse, after the files and the key page's Apply.
    void applyReachesFilesAndMouse_data() { SceneDriver::skinRows(); }
    void applyReachesFilesAndMouse() {
        QFETCH(int, skin);
        SceneInstall install(skin);
        const QString state = install.state();
        const QString wire = install.dir.filePath(QStringLiteral("wire.log"));
        const QString gun1 = install.modulesPath(QStringLiteral("gun/gunData1.bin"));
        const QString sel = install.modulesPath(QStringLiteral("gun/selGunData.bin"));
        QCOMPARE(listAt(gun1, QStringLiteral("gunData/5")),
                 QStringList({"", "3", "0", "7", "1", "1", "1"}));

        QProcessEnvironment env = SceneDriver::probing(kProbed);
        env.insert(QStringLiteral("X7_SIM_WIRE_LOG"), wire);
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state}, env);
        QVERIFY2(openGunPage(run), qPrintable(run.text()));
        const QRect page = scene_.item(QStringLiteral("page4"));
        QCOMPARE(page.topLeft(), QPoint(171, 96 + 46));
        scene_.saveShot(QStringLiteral("skin%1-1-page.png").arg(skin));

        // Fire key 2, then game 3 (GAME 3: two steps down the list) ...
        scene_.click(QStringLiteral("fireKey1"));
        scene_.click(QStringLiteral("gameList"));
        scene_.type({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
        // ... gun 6 from the grid ...
        scene_.click(QStringLiteral("gunPicture"));
        QVERIFY2(scene_.waitClickable(QStringLiteral("gunCell5")), qPrintable(run.text()));
        scene_.saveShot(QStringLiteral("skin%1-2-grid.png").arg(skin));
        scene_.click(QStringLiteral("gunCell5"));
        QVERIFY2(scene_.waitSettled([](const ProbeState& s) {
            return !s.clickable(QStringLiteral("gunCell5")) &&
                   s.clickable(QStringLiteral("yOffsetField"));
        }),
                 qPrintable(run.text()));
        // ... "User Value", y offset 23, fire time 42, fire period 35.
        scene_.click(QStringLiteral("sourceList"));
        scene_.type({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
        scene_.click(QStringLiteral("yOffsetField"));
        retype({QStringLiteral("2"), QStringLiteral("3")});
        scene_.click(QStringLiteral("fireTimeField"));
        retype({QStringLiteral("4"), QStringLiteral("2")});
        scene_.click(QStringLiteral("firePeriodField"));
        retype({QStringLiteral("3"), QStringLiteral("5")});
        scene_.saveShot(QStringLiteral("skin%1-3-edited.png").arg(skin));

        scene_.click(QStringLiteral("gunApply"));
        const auto sens = [&] {
            const QSettings ini(state, QSettings::IniFormat);
            return ini.value(QStringLiteral("mouse/sens/1")).toString();
        };
        // Cursor return 1, times 1, x 0, y 23 (option byte 3 reads 0: not negated), slot 1.
        QVERIFY2(scene_.waitUntil([&] { return sens() == QLatin1String("01010017"); }),
                 qPrintable(sens() + u'\n' + run.text()));
        QVERIFY2(scene_.waitSettled(), qPrintable(run.text()));
        scene_.saveShot(QStringLiteral("skin%1-4-applied.png").arg(skin));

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

        // ALL SAVE sends the page's press-gun command as its Apply did; it is the profile's
        // last frame.
        const qint64 logged = log.pos();
        log.close();
        scene_.click(QStringLiteral("allSaveButton"));
        QStringList saved;
        QVERIFY2(scene_.waitUntil([&] {
            QFile f(wire);
            saved.clear();
            if (f.open(QIODevice::ReadOnly))
                for (const QByteArray& line : f.readAll().mid(logged).split('\n'))
                    if (line.startsWith("mouse "))
                        saved << QString::fromLatin1(line.mid(6));
            return !saved.isEmpty() && saved.last().startsWith(QLatin1String("04 ")) &&
                   scene_.probe().settled;
        }),
                 qPrintable(saved.join(u'\n')));
        QCOMPARE(saved.last().left(17), QStringLiteral("04 01 01 00 17 01"));

        const QString out = run.text();
        QVERIFY2(!out.contains(QStringLiteral("Cannot open")), qPrintable(out));
        QCOMPARE(run.count(QStringLiteral("dialog ")), 0);
        scene_.close();
    }

    // Without the selected-gun file the page shows the built-in records and says so once;
    // nothing is written before Apply.
    void missingFileIsToldOnce() {
        SceneInstall install(
            0, {QStringLiteral("img"), QStringLiteral("i18n"), QStringLiteral("gun")});
        const QString sel = install.modulesPath(QStringLiteral("gun/selGunData.bin"));
        QVERIFY(QFile::remove(sel));
        const QString state = install.state();
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state},
                SceneDriver::probing(kProbed));
        QVERIFY2(openGunPage(run), qPrintable(run.text()));
        QVERIFY2(
            scene_.waitUntil([&] { return run.count(QStringLiteral("dialog warning: ")) > 0; }),
            qPrintable(run.text()));
        // Fire key 2's record is missing too: no second notice.
        scene_.click(QStringLiteral("fireKey1"));
        QVERIFY2(scene_.waitClickable(QStringLiteral("page4")), qPrintable(run.text()));
        QCOMPARE(run.count(QStringLiteral("dialog warning: ")), 1);
        QVERIFY(!QFile::exists(sel));
        scene_.close();
    }
};

QTEST_GUILESS_MAIN(TestGun)
#include "tst_gun.moc"
