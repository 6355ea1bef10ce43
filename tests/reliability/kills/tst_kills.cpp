// Kills during saves: a helper saves every kind of file the program keeps, round after
// round, and is killed with SIGKILL at a seeded random moment. After each kill every file is
// one complete version (the old or the new one, never a mix or a torso), and once the next
// save has run nothing is left beside the files: no temporary file, no probe, no lock; nor
// does anything left behind slow that next save.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#include "FileOps.h"
#include "Harness.h"
#include "SaveRound.h"

namespace {

// A data file and how to read one round's version out of it: the values of `keys` in
// `section`, each giving one or more numbers, all of which must be equal.
struct Kept {
    QString path;
    QString section;
    QStringList keys;
    bool hexBytes = false;  // the value is a hex string of equal bytes
};

QStringList numbered(const QString& prefix, int count, int skip = -1) {
    QStringList keys;
    for (int i = 0; i < count; ++i)
        if (i != skip)
            keys << prefix + QString::number(i);
    return keys;
}

const QList<Kept>& keptFiles() {
    using namespace saveround;
    static const QList<Kept> files = {
        {"modules/setting/apConfig.bin", "common", numbered("", kValues, /*language*/ 4)},
        {"modules/setting/p1.bin", "rel", numbered("k", kValues)},
        {"modules/setting/p2.bin", "rel", numbered("k", kValues)},
        {"modules/macro/" + kMacro + ".bin", "macro", numbered("", kValues)},
        {"modules/gun/gunData1.bin", "gunData", numbered("", 12)},
        {"modules/gun/selGunData.bin", "gunData", {"0"}},
        {"state/state.ini", "mouse", {"dpi_codes"}, true},
    };
    return files;
}

// The file as written, read without QSettings (whose cache could show an older copy).
QMap<QString, QString> readIni(const QString& path, bool* ok) {
    QMap<QString, QString> values;
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    QString section;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[') && line.endsWith(']'))
            section = line.mid(1, line.size() - 2);
        else if (const int eq = line.indexOf('='); eq > 0)
            values[section + '/' + line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
    }
    return values;
}

// True when the file holds one whole version.
bool wholeVersion(const QString& root, const Kept& k, QString* why) {
    bool ok = false;
    const auto values = readIni(root + '/' + k.path, &ok);
    if (!ok) {
        *why = "missing";
        return false;
    }
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QSet<QString> versions;
    for (const QString& key : k.keys) {
        const QString v = values.value(k.section + '/' + key);
        if (v.isEmpty()) {
            *why = "key " + key + " missing";
            return false;
        }
        if (k.hexBytes) {
            for (int i = 0; i + 2 <= v.size(); i += 2)
                versions << v.mid(i, 2);
            if (v.size() != 16)
                versions << QStringLiteral("short");
        } else {
            for (auto it = number.globalMatch(v); it.hasNext();)
                versions << it.next().captured();
        }
    }
    if (versions.size() != 1) {
        *why = "mixed versions " + QStringList(versions.begin(), versions.end()).join(',');
        return false;
    }
    return true;
}

QStringList allFiles(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

}  // namespace

class TestKills : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString root() const { return dir_.path(); }

    // Runs the saver; `maxDelayUs` 0 is one whole round.
    QProcess::ExitStatus save(quint32 seed, int maxDelayUs, int* code, qint64* ms) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", root() + "/tmp");
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(qEnvironmentVariable("X7_REL_SAVER"),
                {root() + "/modules", root() + "/state/state.ini", QString::number(seed),
                 QString::number(maxDelayUs)});
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            *code = -1;
            return QProcess::CrashExit;
        }
        *ms = t.elapsed();
        *code = p.exitCode();
        return p.exitStatus();
    }

private slots:
    void killsDuringSaves() {
        for (const char* folder :
             {"modules/setting", "modules/macro", "modules/gun", "state", "in", "tmp"})
            QVERIFY(QDir(root()).mkpath(folder));
        for (const char* empty : {"modules/gun/gunData1.bin", "modules/gun/selGunData.bin"}) {
            QFile f(root() + '/' + empty);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        {
            QFile f(root() + "/modules/macro/" + saveround::kMacro + ".bin");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[config]\ntotal=0\n");
        }
        int code = 0;
        qint64 ms = 0;
        QCOMPARE(save(1, 0, &code, &ms), QProcess::NormalExit);
        QCOMPARE(code, 0);
        const QStringList expected = allFiles(root());

        harness::Random rng(harness::seed(15004));
        const int kills = harness::scaled(12);
        int killed = 0, checked = 0, corrupt = 0, leftovers = 0, slowNext = 0;
        qint64 longestNext = 0;
        for (int i = 0; i < kills; ++i) {
            const quint32 seed = static_cast<quint32>(rng.between(1, 1 << 30));
            const QProcess::ExitStatus status = save(seed, 60000, &code, &ms);
            if (status == QProcess::CrashExit)
                ++killed;
            else
                qWarning("round %d: the saver ended by itself with %d", i, code);
            for (const Kept& k : keptFiles()) {
                ++checked;
                QString why;
                if (!wholeVersion(root(), k, &why)) {
                    ++corrupt;
                    qWarning("after kill %d: %s: %s", i, qPrintable(k.path), qPrintable(why));
                }
            }
            // The next save runs at its usual pace and clears what the kill left.
            QCOMPARE(save(seed + 1, 0, &code, &ms), QProcess::NormalExit);
            QCOMPARE(code, 0);
            longestNext = std::max(longestNext, ms);
            if (ms > 2000)
                ++slowNext;
            const QStringList now = allFiles(root());
            for (const QString& f : now)
                if (!expected.contains(f)) {
                    ++leftovers;
                    qWarning("after kill %d: left behind: %s", i, qPrintable(f));
                }
        }
        harness::summary(QStringLiteral("kills during saves"),
                         {QStringLiteral("kills %1").arg(killed),
                          QStringLiteral("files checked %1").arg(checked),
                          QStringLiteral("corrupt files %1").arg(corrupt),
                          QStringLiteral("leftovers %1").arg(leftovers),
                          QStringLiteral("slow next saves %1").arg(slowNext),
                          QStringLiteral("longest next save %1 ms").arg(longestNext)});
        QCOMPARE(killed, kills);
        QCOMPARE(corrupt, 0);
        QCOMPARE(leftovers, 0);
        QCOMPARE(slowNext, 0);
    }

    // The same promise seen by a reader rather than after a kill: while a file is replaced
    // over and over, every read finds one whole version.
    void aReaderSeesOneWholeVersion() {
        const QString target = root() + "/reader.bin";
        const QByteArray a(1 << 20, 'a'), b(1 << 20, 'b');
        QVERIFY(FileOps::writeAtomically(target, a, nullptr));
        std::atomic<bool> done{false};
        std::thread writer([&] {
            for (int i = 0; i < harness::scaled(40); ++i)
                FileOps::writeAtomically(target, i % 2 ? a : b, nullptr);
            done = true;
        });
        int reads = 0, torn = 0;
        while (!done) {
            QFile f(target);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray seen = f.readAll();
            ++reads;
            if (seen != a && seen != b)
                ++torn;
        }
        writer.join();
        harness::summary(
            QStringLiteral("reader during replacements"),
            {QStringLiteral("reads %1").arg(reads), QStringLiteral("corrupt files %1").arg(torn)});
        QCOMPARE(torn, 0);
    }
};

QTEST_GUILESS_MAIN(TestKills)
#include "tst_kills.moc"
