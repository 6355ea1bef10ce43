// Parallel writers: several processes change the same store at once, each its own keys, as
// several x7ctl runs, follow-apps and the window do. Every change a writer made (and was told
// was made) is in the file afterwards, and every new name is handed out once.
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "AppRules.h"
#include "Harness.h"
#include "ProfileStore.h"

// Each data row starts several writer processes from X7_REL_WRITER against one fresh temporary
// folder, lets them all finish, then reads the result back through the program's own store
// classes.
class TestWriters : public QObject {
    Q_OBJECT

private slots:
    void parallelWritersKeepEveryChange_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<int>("writers");
        QTest::addColumn<int>("rounds");
        // The first column is passed as the writer's first argument and is matched again below to
        // choose how to check the result; the writer count and per-writer rounds follow.
        QTest::newRow("mouse state") << "mouse state" << 4 << harness::scaled(60);
        QTest::newRow("profile") << "profile" << 3 << harness::scaled(25);
        QTest::newRow("follow-apps rules") << "follow-apps rules" << 3 << harness::scaled(25);
        QTest::newRow("macro library") << "macro library" << 2 << harness::scaled(20);
    }
    void parallelWritersKeepEveryChange() {
        QFETCH(QString, store);
        QFETCH(int, writers);
        QFETCH(int, rounds);
        // A new temporary folder per row, so no row sees files another row left.
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("modules/setting"));
        QVERIFY(QDir(root.path()).mkpath("modules/macro"));

        std::vector<std::unique_ptr<QProcess>> running;
        // All writers are started before any is waited on, so they run at the same time; waiting
        // inside this loop would make them take turns.
        for (int id = 0; id < writers; ++id) {
            running.push_back(std::make_unique<QProcess>());
            running.back()->start(
                qEnvironmentVariable("X7_REL_WRITER"),
                {store, root.path(), QString::number(id), QString::number(rounds)});
        }
        int lost = 0, failed = 0;
        QStringList made;
        for (auto& p : running) {
            QVERIFY(p->waitForFinished(120000));
            if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
                ++failed;
                qWarning("a writer failed with %d: %s", p->exitCode(),
                         p->readAllStandardError().constData());
            }
            // Output is read only after the writer exits. A line "lost 2" adds 2 to the lost
            // count, and each "made NAME" line records one name the writer was handed.
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (line.startsWith("lost "))
                    lost += line.mid(5).toInt();
                else if (line.startsWith("made "))
                    made << QString::fromUtf8(line.mid(5));
            }
        }

        // Each writer's changes, as the file holds them at the end.
        int missing = 0;
        // Writer id wrote key w<id>/r<r> with the value r, so writer 2's round 5 must read back as
        // 5.
        if (store == QLatin1String("profile")) {
            ProfileStore profiles(root.filePath("modules"));
            for (int id = 0; id < writers; ++id)
                for (int r = 0; r < rounds; ++r)
                    if (profiles.valueOf(0, QStringLiteral("w%1/r%2").arg(id).arg(r)) != r)
                        ++missing;
        } else if (store == QLatin1String("follow-apps rules")) {
            AppRules rules;
            QVERIFY(rules.load(root.filePath("apps.ini"), nullptr));
            // A set, so each app counts once however many rules name it.
            QSet<QString> apps;
            for (const AppRules::Rule& rule : rules.rules())
                apps << rule.app;
            for (int id = 0; id < writers; ++id)
                for (int r = 0; r < rounds; ++r)
                    missing += !apps.contains(QStringLiteral("app%1_%2").arg(id).arg(r));
        } else if (store == QLatin1String("macro library")) {
            // Names reported twice collapse here, so a name handed out twice shows up as missing.
            // For example, 2 writers with 20 rounds each need 40 distinct names. The file count
            // must match as well.
            const QSet<QString> distinct(made.begin(), made.end());
            missing = writers * rounds - static_cast<int>(distinct.size());
            const QStringList files =
                QDir(root.filePath("modules/macro")).entryList({"*.bin"}, QDir::Files);
            QCOMPARE(files.size(), distinct.size());
        } else {
            // Each writer's last sensitivity, four equal bytes, as the file keeps them.
            QSettings state(root.filePath("state.ini"), QSettings::IniFormat);
            // Value of the last round, r = rounds - 1, as two hex digits repeated for the four
            // bytes. With 60 rounds it is 1 + 59 = 60, so the expected string is "3c3c3c3c".
            const QString last =
                QString::number(1 + (rounds - 1) % 250, 16).rightJustified(2, '0').repeated(4);
            for (int id = 0; id < writers; ++id)
                missing += state.value(QStringLiteral("mouse/sens/%1").arg(id)).toString() != last;
        }
        harness::summary(QStringLiteral("parallel writers, ") + store,
                         {QStringLiteral("writers %1").arg(writers),
                          QStringLiteral("changes %1").arg(writers * rounds),
                          QStringLiteral("failed writers %1").arg(failed),
                          QStringLiteral("lost on the way %1").arg(lost),
                          QStringLiteral("missing at the end %1").arg(missing)});
        // The checks run in this order: failed writers, then changes lost, then missing. The
        // leftover scan after them lists only the root folder, not its subfolders.
        QCOMPARE(failed, 0);
        QCOMPARE(lost, 0);
        QCOMPARE(missing, 0);
        // Nothing is left beside the files.
        for (const QString& f : QDir(root.path()).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(!f.contains(QLatin1String(".lock")) && !f.contains(QLatin1String("x7tmp")),
                     qPrintable(f));
    }
};

// Builds main on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestWriters)
#include "tst_writers.moc"
