// The mouse item of the real x7config, used as a person does: real pointer clicks through
// XTEST on the function and profile menus where the program's scene probe (X7_SCENE_PROBE)
// says they lie, then what the simulated mouse holds.
#include <QImage>
#include <QSettings>
#include <QtTest>

#include "SceneDriver.h"

namespace {

const QStringList kProbed{QStringLiteral("fnButton3"), QStringLiteral("page3"),
                          QStringLiteral("profileButton0"), QStringLiteral("profileButton2")};

}  // namespace

class TestPages : public QObject {
    Q_OBJECT
    SceneDriver scene_{QStringLiteral(X7_ARTIFACT_DIR)};

private slots:
    void initTestCase() { scene_.open(); }

    // Each skin we ship, so each must show every picture the menus name.
    void menusWorkWithRealClicks_data() { SceneDriver::skinRows(); }
    void menusWorkWithRealClicks() {
        QFETCH(int, skin);
        SceneInstall install(skin);
        const QString state = install.state();
        const QString wireLog = state + QStringLiteral(".wire");
        // The commands that change the mouse (reads are 80H and above) in the wire log from
        // line `from` on.
        const auto writesFrom = [&](int from) {
            QFile f(wireLog);
            QStringList writes;
            if (!f.open(QIODevice::ReadOnly))
                return writes;
            const QList<QByteArray> lines = f.readAll().split('\n');
            for (int i = from; i < lines.size(); ++i) {
                const QList<QByteArray> words = lines[i].split(' ');
                if (words.size() > 1 && words[1].toInt(nullptr, 16) < 0x80 && words[1] != "00")
                    writes << QString::fromLatin1(lines[i]);
            }
            return writes;
        };
        const auto wireLines = [&] {
            QFile f(wireLog);
            return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
        };

        QProcessEnvironment env = SceneDriver::probing(kProbed);
        env.insert(QStringLiteral("X7_SIM_WIRE_LOG"), wireLog);
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state}, env);
        // Started: the menus have slid in, no page is shown and none is built yet.
        QVERIFY2(scene_.start(run), qPrintable(run.text()));
        QVERIFY2(scene_.waitSettled([](const ProbeState& s) {
            return s.clickable(QStringLiteral("fnButton3")) &&
                   s.clickable(QStringLiteral("profileButton2")) &&
                   !s.clickable(QStringLiteral("page3"));
        }),
                 qPrintable(run.text()));
        scene_.saveShot(QStringLiteral("skin%1-1-started.png").arg(skin));

        // The function menu shows the sensor page in the page area.
        scene_.click(QStringLiteral("fnButton3"));
        QVERIFY2(scene_.waitClickable(QStringLiteral("page3")), qPrintable(run.text()));
        const QRect page = scene_.item(QStringLiteral("page3"));
        QCOMPARE(page.topLeft(), QPoint(171, 96 + 46));
        scene_.saveShot(QStringLiteral("skin%1-2-page3.png").arg(skin));

        // P03: the third profile becomes the one the pages show; the mouse keeps its settings
        // until ALL SAVE, so nothing is written to it.
        QVERIFY2(scene_.waitSettled(), qPrintable(run.text()));
        const int linesBefore = wireLines();
        // P01 loses its highlight once the switch has been drawn.
        const QRect p01 = scene_.item(QStringLiteral("profileButton0"));
        const QImage p01Before = scene_.grab().copy(p01);
        scene_.click(QStringLiteral("profileButton2"));
        QVERIFY2(scene_.waitUntil([&] { return scene_.grab().copy(p01) != p01Before; }),
                 "P01 still drawn as the current profile");
        QVERIFY2(scene_.waitLog(QStringLiteral("scene profile 2")), qPrintable(run.text()));
        QVERIFY2(scene_.waitSettled(), qPrintable(run.text()));
        QCOMPARE(writesFrom(linesBefore), QStringList());
        scene_.saveShot(QStringLiteral("skin%1-3-profile3.png").arg(skin));

        // Every picture of the skin was found.
        const QString out = run.text();
        QVERIFY2(!out.contains(QStringLiteral("Cannot open")), qPrintable(out));
        QCOMPARE(run.count(QStringLiteral("dialog ")), 0);

        scene_.close();
    }
};

QTEST_GUILESS_MAIN(TestPages)
#include "tst_pages.moc"
