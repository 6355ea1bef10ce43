// Kills during restores: a helper restores two backups in turn and is killed with SIGKILL at
// a seeded random moment; then the program's start-up work runs. The user's files are then
// exactly one of the two backups, checked by hashes, and nothing of the restore is left: no
// staged file, no journal, no lock.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "Backup.h"
#include "Harness.h"

namespace {

void write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
}

}  // namespace

// Long enough for a few restores, so kills land in every step of one.
constexpr int kMaxDelayUs = 150000;

class TestRestoreKills : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString user() const { return dir_.filePath("user"); }
    QString rules() const { return dir_.filePath("config/x7config/apps.ini"); }

    // The user's files and their hashes, as the backup sees them.
    QMap<QString, QByteArray> set() const {
        const UserFiles files(user(), rules());
        QMap<QString, QByteArray> out;
        for (const QString& m : files.present()) {
            QFile f(files.pathOf(m));
            f.open(QIODevice::ReadOnly);
            out.insert(m, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
        }
        return out;
    }

    QStringList restoreLeftovers() const {
        QStringList out;
        for (const QString& root : {user(), dir_.filePath("config")}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // Staged files, the journal, and the locks the killed restore held.
                if (path.contains(QLatin1String(".x7restore")) ||
                    path.endsWith(QLatin1String(".lock")))
                    out << path;
            }
        }
        return out;
    }

    QProcess::ExitStatus run(quint32 seed, int maxDelayUs, int* code) {
        QProcess p;
        p.start(qEnvironmentVariable("X7_REL_RESTORER"),
                {user(), rules(), dir_.filePath("a.zip"), dir_.filePath("b.zip"),
                 QString::number(seed), QString::number(maxDelayUs)});
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            *code = -1;
            return QProcess::CrashExit;
        }
        *code = p.exitCode();
        if (p.exitStatus() == QProcess::NormalExit && *code != 0)
            qWarning("%s", p.readAllStandardError().constData());
        return p.exitStatus();
    }

private slots:
    void killsDuringRestores() {
        const UserFiles files(user(), rules());
        // Two sets that differ in every way a restore changes files: contents, a file added,
        // a file removed, the rules file.
        for (int n = 1; n <= 10; ++n)
            write(user() + QStringLiteral("/setting/p%1.bin").arg(n),
                  "[a]\nk=" + QByteArray(2000 + n, 'a') + "\n");
        write(user() + "/setting/apConfig.bin", "[common]\nappliedProfile=1\n");
        write(user() + "/gun/gunData0.bin", "[gunData]\n0=1\n");
        write(user() + "/macro/OnlyInA.bin", "[config]\nindex=1\n");
        write(rules(), "[apps]\nfirefox=2\n");
        QVERIFY(Backup::create(files, dir_.filePath("a.zip"), "test", nullptr));
        const auto a = set();
        for (int n = 1; n <= 10; ++n)
            write(user() + QStringLiteral("/setting/p%1.bin").arg(n),
                  "[b]\nk=" + QByteArray(3000 + n, 'b') + "\n");
        write(user() + "/setting/apConfig.bin", "[common]\nappliedProfile=7\n");
        QVERIFY(QFile::remove(user() + "/macro/OnlyInA.bin"));
        write(user() + "/macro/OnlyInB.bin", "[config]\nindex=2\n");
        write(rules(), "[apps]\nfirefox=9\n");
        QVERIFY(Backup::create(files, dir_.filePath("b.zip"), "test", nullptr));
        const auto b = set();
        QVERIFY(a != b);

        harness::Random rng(harness::seed(25001));
        const int kills = harness::scaled(200);
        int killed = 0, asA = 0, asB = 0, mixed = 0, leftovers = 0, finished = 0;
        for (int i = 0; i < kills; ++i) {
            const quint32 seed = static_cast<quint32>(rng.between(1, 1 << 30));
            int code = 0;
            if (run(seed, kMaxDelayUs, &code) == QProcess::CrashExit)
                ++killed;
            else
                qWarning("round %d: the restorer ended by itself with %d", i, code);
            // A kill after the journal was written leaves the change for the start to finish.
            finished += QFile::exists(user() + "/setting/.x7restore-journal");
            QCOMPARE(run(seed, 0, &code), QProcess::NormalExit);
            QCOMPARE(code, 0);
            const auto now = set();
            if (now == a)
                ++asA;
            else if (now == b)
                ++asB;
            else {
                ++mixed;
                qWarning("after kill %d: the files are neither backup", i);
            }
            const QStringList left = restoreLeftovers();
            leftovers += left.size();
            for (const QString& l : left)
                qWarning("after kill %d: left behind: %s", i, qPrintable(l));
        }
        harness::summary(
            QStringLiteral("kills during restores"),
            {QStringLiteral("kills %1").arg(killed), QStringLiteral("first backup %1").arg(asA),
             QStringLiteral("second backup %1").arg(asB),
             QStringLiteral("finished at the next start %1").arg(finished),
             QStringLiteral("mixed sets %1").arg(mixed),
             QStringLiteral("leftovers (staged, journal, locks) %1").arg(leftovers)});
        QCOMPARE(killed, kills);
        QCOMPARE(mixed, 0);
        QCOMPARE(leftovers, 0);
    }
};

QTEST_GUILESS_MAIN(TestRestoreKills)
#include "tst_restore_kills.moc"
