// What a save may touch: the file it saves and its own temporary file, nothing else. User
// files whose names come close to a temporary file's stay; a symbolic link in the data folder
// is replaced, never what it points to; a file made read-only is not replaced.
#include <QProcess>
#include <QtTest>

#include "AppRules.h"
#include "FileOps.h"
#include "MacroLibrary.h"
#include "ModulesFixture.h"
#include "ProfileStore.h"

namespace {
const QByteArray kProfile = "[sensor]\nstage_X7=3\n";

// A process id that surely no longer runs: one of a program that has ended.
qint64 endedPid() {
    QProcess p;
    p.start(QStringLiteral("true"));
    p.waitForFinished();
    return p.processId() > 0 ? p.processId() : 999999;
}
}  // namespace

class TestSavesLeaveAlone : public QObject {
    Q_OBJECT
private slots:
    void userFilesNamedLikeTemporaryOnesStay() {
        Modules m;
        m.write("in.pf", kProfile);
        // Every name a temporary file of p1.bin nearly has, and one a killed save left.
        const QString left = QStringLiteral("setting/.p1.bin.x7tmp.%1.AbC123").arg(endedPid());
        const QStringList kept = {
            "setting/p1.bin.backup",          "setting/p1.bin.AbC123",
            "setting/p1.bin.abcdef",          "setting/p1.bin.123456",
            "setting/p1.bin.x7tmp",           "setting/.p1.bin.x7tmp.",
            "setting/.p1.bin.x7tmp.1.AbC123",  // its writer (pid 1) still runs
            "setting/.p1.bin.x7tmp.12.AbC12", "setting/p1.bin.x7tmp.99999.AbC123",
            "setting/.p1.bin.AbC123",         "setting/p10.bin.AbC123",
        };
        for (const QString& f : kept)
            m.write(f, "mine\n");
        m.write(left, "half a profile");
        ProfileStore store(m.path);
        QString error;
        QVERIFY2(store.importProfile(0, m.file("in.pf"), &error), qPrintable(error));
        store.setValue("sensor/stage_X7", 5);
        store.sync();
        for (const QString& f : kept)
            QVERIFY2(m.read(f) == "mine\n", qPrintable(f));
        QVERIFY(!m.exists(left));
        QCOMPARE(store.valueOf(0, "sensor/stage_X7").toInt(), 5);
    }

    // Each store's save with its file a link to a file outside the data folder.
    void aLinkIsReplacedNotFollowed_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("save");
        QTest::newRow("profile import") << "setting/p2.bin" << 0;
        QTest::newRow("profile reset") << "setting/p2.bin" << 1;
        QTest::newRow("profile value") << "setting/p2.bin" << 2;
        QTest::newRow("macro save") << "macro/m.bin" << 3;
        QTest::newRow("application rule") << "apps.ini" << 4;
    }
    void aLinkIsReplacedNotFollowed() {
        QFETCH(QString, file);
        QFETCH(int, save);
        Modules m;
        QTemporaryDir outside;
        const QString target = outside.filePath("theirs.txt");
        const QByteArray theirs = "[macro]\n0=theirs\n[sensor]\nstage_X7=1\n";
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(theirs);
        }
        QVERIFY(QFile::link(target, m.file(file)));
        m.write("setting/pD.bin", kProfile);
        m.write("in.pf", kProfile);
        QString error;
        bool ok = false;
        if (save <= 2) {
            ProfileStore store(m.path);
            ok = save == 0   ? store.importProfile(1, m.file("in.pf"), &error)
                 : save == 1 ? store.resetProfile(1)
                             : (store.setValueOf(1, "sensor/stage_X7", 7), store.sync(), true);
        } else if (save == 3) {
            MacroLibrary macros(m.path, nullptr, {});
            ok = macros.saveMacroIni("m", {"50   [Delay]"}).toBool();
        } else {
            ok = AppRules::update(
                m.file(file),
                [](AppRules& rules, QString*) {
                    rules.setRule("firefox", 1);
                    return true;
                },
                &error);
        }
        QVERIFY2(ok, qPrintable(error));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), theirs);
        const QFileInfo saved(m.file(file));
        QVERIFY(!saved.isSymLink());
        QVERIFY(saved.isFile());
    }

    void aReadOnlyFileIsNotReplaced() {
        Modules m;
        m.write("macro/m.bin", "[config]\ntotal=0\n");
        QFile::setPermissions(m.file("macro/m.bin"), QFile::ReadOwner);
        MacroLibrary macros(m.path, nullptr, {});
        QVERIFY(!macros.saveMacroIni("m", {"50   [Delay]"}).toBool());
        QVERIFY2(macros.lastError().contains("read-only"), qPrintable(macros.lastError()));
        QCOMPARE(m.read("macro/m.bin"), QByteArray("[config]\ntotal=0\n"));
    }
};

QTEST_GUILESS_MAIN(TestSavesLeaveAlone)
#include "tst_saves_leave_alone.moc"
