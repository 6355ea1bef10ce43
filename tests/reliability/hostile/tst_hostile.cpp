// Hostile files where the stores keep theirs: a FIFO, a folder, a link to a device or a huge
// file in place of each store's data file, and a lock file that cannot be taken or removed.
// x7ctl (a private copy) ends within its bound every time, without a crash, leaves the
// hostile file as it was, and says what blocks a save; a command that needs the profile's
// settings (an export, a set, a switch) fails rather than use the factory values.
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "CtlCopy.h"
#include "Harness.h"

namespace {
// What a run may take: the lock deadline and a start, with room for a loaded machine.
constexpr int kBoundMs = 10000;

struct Outcome {
    bool hung = false;
    bool crashed = false;
    int status = -1;
    QString err;
    qint64 ms = 0;
};

// The file's kind and size, to tell that nobody replaced or filled it.
QString shape(const QString& path) {
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1/%2").arg(st.st_mode & S_IFMT).arg(st.st_size);
}
}  // namespace

class TestHostile : public QObject {
    Q_OBJECT
    CtlCopy ctl_{qEnvironmentVariable("X7CTL"), qEnvironmentVariable("X7_MODULES_DIR")};
    int runs_ = 0, hangs_ = 0, crashes_ = 0, changed_ = 0, slowLocks_ = 0, falseOk_ = 0;
    qint64 longest_ = 0;

    QString home() const { return ctl_.filePath("home"); }

    Outcome x7ctl(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home());
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(ctl_.path(), args);
        Outcome o;
        ++runs_;
        if (!p.waitForFinished(kBoundMs)) {
            p.kill();
            p.waitForFinished();
            o.hung = true;
            ++hangs_;
            return o;
        }
        o.ms = t.elapsed();
        longest_ = std::max(longest_, o.ms);
        o.crashed = p.exitStatus() != QProcess::NormalExit;
        crashes_ += o.crashed;
        o.status = p.exitCode();
        o.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return o;
    }

    // Puts a hostile thing of `kind` at `path`.
    static bool plant(const QString& kind, const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        QDir(path).removeRecursively();
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("fifo"))
            return ::mkfifo(name.constData(), 0600) == 0;
        if (kind == QLatin1String("folder"))
            return QDir().mkdir(path);
        if (kind == QLatin1String("link to /dev/zero"))
            return QFile::link(QStringLiteral("/dev/zero"), path);
        QFile f(path);  // a sparse file of 1 GiB
        return f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30);
    }

private slots:
    void initTestCase() {
        QVERIFY(QDir().mkpath(home() + "/x7config"));
        QFile in(ctl_.filePath("in.pf"));
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.write("[sensor]\nstage_X7=2\n");
    }

    void hostileDataFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("mustFail");  // the command needs the file's settings
        const QString state = "--simulate=" + ctl_.filePath("state.ini");
        struct Store {
            const char* name;
            QString file;
            QStringList args;
            bool mustFail = false;
        };
        const QList<Store> stores = {
            {"profile export",
             ctl_.modulesPath("setting/p1.bin"),
             {"profile", "export", "1", ctl_.filePath("out.pf")},
             true},
            {"profile set",
             ctl_.modulesPath("setting/p1.bin"),
             {state, "rate", "set", "125", "--profile", "1"},
             true},
            {"profile switch",
             ctl_.modulesPath("setting/p3.bin"),
             {state, "profile", "switch", "3"},
             true},
            {"profile import",
             ctl_.modulesPath("setting/p1.bin"),
             {"profile", "import", "1", ctl_.filePath("in.pf")}},
            {"configuration", ctl_.modulesPath("setting/apConfig.bin"), {state, "rate", "get"}},
            {"macro", ctl_.modulesPath("macro/m.bin"), {"macro", "show", "m"}},
            {"rules list", home() + "/x7config/apps.ini", {"apps", "list"}},
            {"rules add", home() + "/x7config/apps.ini", {"apps", "add", "firefox", "2"}},
            {"mouse state", ctl_.filePath("state.ini"), {state, "rate", "get"}},
        };
        for (const Store& s : stores)
            for (const char* kind : {"fifo", "folder", "link to /dev/zero", "1 GiB file"})
                QTest::addRow("%s, %s", s.name, kind) << s.file << s.args << s.mustFail;
    }
    void hostileDataFiles() {
        QFETCH(QString, file);
        QFETCH(QStringList, args);
        QFETCH(bool, mustFail);
        const QString kind = QString::fromLatin1(QTest::currentDataTag()).section(", ", -1);
        QVERIFY(plant(kind, file));
        const QString before = shape(file);
        const Outcome o = x7ctl(args);
        // An import replaces the profile's name (a link or a file too large to read) with a
        // file of its own; everything else stays as it was.
        const bool replaced =
            args.contains("import") && (kind.startsWith("link") || kind.startsWith("1 GiB"));
        const QFileInfo after(file);
        const bool same = replaced ? !after.isSymLink() && after.isFile() && after.size() < 1024
                                   : shape(file) == before;
        changed_ += !same;
        // What stands there is removed again, so that the next row finds the store as shipped.
        QFile::remove(file);
        QDir(file).removeRecursively();
        if (file.endsWith("apConfig.bin"))
            QFile::copy(qEnvironmentVariable("X7_MODULES_DIR") + "/setting/apConfig.bin", file);
        QVERIFY2(!o.hung, "no end within the bound");
        QVERIFY(!o.crashed);
        QVERIFY(same);
        // A profile that could not be read is not the factory profile: neither exported,
        // edited nor sent to the mouse as one.
        falseOk_ += mustFail && o.status == 0;
        QVERIFY2(!mustFail || o.status != 0, "a success on a profile that could not be read");
        if (o.status != 0)
            QVERIFY2(o.err.contains("x7ctl: "), qPrintable(o.err));
    }

    // A lock no one can take: each save ends in time and names the lock file.
    void locksThatCannotBeTaken_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        const QString p1 = ctl_.modulesPath("setting/p1.bin");
        const QString state = ctl_.filePath("state.ini");
        const QStringList import = {"profile", "import", "1", ctl_.filePath("in.pf")};
        const QStringList rate = {"--simulate=" + state, "rate", "set", "1000"};
        QTest::newRow("profile, folder") << "folder" << p1 << import << "is a folder";
        QTest::newRow("profile, another computer")
            << "another computer" << p1 << import << "another computer";
        QTest::newRow("profile, live holder") << "live holder" << p1 << import << "being written";
        QTest::newRow("mouse state, folder") << "folder" << state << rate << "is a folder";
        QTest::newRow("mouse state, another computer")
            << "another computer" << state << rate << "another computer";
        QTest::newRow("mouse state, live holder")
            << "live holder" << state << rate << "being written";
    }
    void locksThatCannotBeTaken() {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        const QString lockPath = file + ".lock";
        QLockFile held(lockPath);
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(lockPath));
        } else if (kind == "another computer") {
            QFile f(lockPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("4242\nx7ctl\nsomewhere-else.invalid\n");
        } else {
            QVERIFY(held.tryLock(0));
        }
        const Outcome o = x7ctl(args);
        held.unlock();
        QFile::remove(lockPath);
        QDir(lockPath).removeRecursively();
        slowLocks_ += o.ms > 2 * 3000;
        QVERIFY(!o.hung);
        QVERIFY(!o.crashed);
        QVERIFY2(o.status == 1 || o.status == 2, qPrintable(QString::number(o.status)));
        QVERIFY2(o.err.contains(lockPath) || o.err.contains(says), qPrintable(o.err));
        QVERIFY2(o.err.contains(says), qPrintable(o.err));
    }

    // A lock that is only in the way (a dangling link, an empty file) is removed and the save
    // goes on.
    void locksLeftBehindAreTaken_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("dangling link") << "dangling link";
        QTest::newRow("empty file") << "empty file";
    }
    void locksLeftBehindAreTaken() {
        QFETCH(QString, kind);
        const QString lockPath = ctl_.modulesPath("setting/p1.bin.lock");
        if (kind == "dangling link") {
            QVERIFY(QFile::link(ctl_.filePath("nowhere"), lockPath));
        } else {
            QFile f(lockPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const Outcome o = x7ctl({"profile", "import", "1", ctl_.filePath("in.pf")});
        QVERIFY(!o.hung);
        QCOMPARE(o.status, 0);
        QVERIFY(!QFileInfo(lockPath).isSymLink() && !QFileInfo::exists(lockPath));
    }

    void cleanupTestCase() {
        harness::summary(
            QStringLiteral("hostile files"),
            {QStringLiteral("runs %1").arg(runs_), QStringLiteral("hangs %1").arg(hangs_),
             QStringLiteral("crashes %1").arg(crashes_),
             QStringLiteral("hostile files changed %1").arg(changed_),
             QStringLiteral("false successes %1").arg(falseOk_),
             QStringLiteral("lock waits past the deadline %1").arg(slowLocks_),
             QStringLiteral("longest run %1 ms").arg(longest_)});
    }
};

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
