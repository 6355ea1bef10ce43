// The backup file and its restore, at the level of the user's files: a round trip gives back
// every byte, a restore makes the set exactly the backup's (and never writes through a link),
// and a damaged or hostile archive is refused whole before anything changes.
#include <archive.h>
#include <archive_entry.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QtTest>

#include "Backup.h"
#include "FileSetCommit.h"
#include "ModulesFixture.h"

namespace {

// Every file under the folders, with its hash: what "the user's files" are byte for byte.
QMap<QString, QByteArray> snapshot(const QStringList& roots) {
    QMap<QString, QByteArray> files;
    for (const QString& root : roots) {
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
        }
    }
    return files;
}

// An archive written entry by entry, as a hostile tool could write it.
struct Raw {
    Raw(QByteArray n, QByteArray c = {}, unsigned t = AE_IFREG, QByteArray l = {})
        : name(std::move(n)), content(std::move(c)), type(t), link(std::move(l)) {}
    QByteArray name;
    QByteArray content;
    unsigned type;
    QByteArray link;  // symbolic link target
};

QByteArray zipOf(const QList<Raw>& entries) {
    QByteArray out;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_bytes_in_last_block(a, 1);
    archive_write_open(
        a, &out, nullptr,
        [](archive*, void* d, const void* b, size_t n) -> la_ssize_t {
            static_cast<QByteArray*>(d)->append(static_cast<const char*>(b),
                                                static_cast<qsizetype>(n));
            return static_cast<la_ssize_t>(n);
        },
        nullptr);
    for (const Raw& r : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, r.name.constData());
        archive_entry_set_filetype(e, r.type);
        archive_entry_set_perm(e, 0644);
        if (!r.link.isEmpty())
            archive_entry_set_symlink(e, r.link.constData());
        archive_entry_set_size(e, r.type == AE_IFREG ? r.content.size() : 0);
        archive_write_header(a, e);
        if (r.type == AE_IFREG)
            archive_write_data(a, r.content.constData(), static_cast<size_t>(r.content.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
    return out;
}

Raw manifestFor(const QList<QByteArray>& names, int version = 1) {
    QByteArray parts;
    for (const QByteArray& n : names)
        parts += (parts.isEmpty() ? "" : ",") + QByteArray("{\"file\":\"") + n + "\"}";
    return {"manifest.json",
            "{\"format\":\"x7config backup\",\"version\":" + QByteArray::number(version) +
                ",\"program\":\"0.1.0\","
                "\"created\":\"2026-01-01T00:00:00Z\",\"parts\":[" +
                parts + "]}"};
}

const QByteArray kProfile = "[dpi]\nvalues=750, 1500\n";

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT

    // A user's folder with one of every kind of file, and the rules file beside it.
    struct Folder {
        Modules modules;
        QTemporaryDir config;
        UserFiles files{modules.path, config.filePath(QStringLiteral("x7config/apps.ini"))};
        QStringList roots() const { return {modules.path, config.path()}; }
        void fill() {
            modules.write("setting/p1.bin", kProfile);
            modules.write("setting/p3.bin", "[sensor]\nrate=2\n");
            modules.write("setting/apConfig.bin", "[common]\nappliedProfile=2\n");
            modules.write("gun/gunData0.bin", "[gunData]\n0=1, 2, 3\n");
            modules.write("gun/selGunData.bin", "[gunData]\n0=4\n");
            modules.write("macro/Spray \xc3\xbc.bin", "[config]\nindex=2\n[macro]\n0=A down\n");
            modules.write("macro/Reload.bin", "[config]\nindex=0\n");
            QDir(config.path()).mkpath(QStringLiteral("x7config"));
            QFile rules(config.filePath(QStringLiteral("x7config/apps.ini")));
            rules.open(QIODevice::WriteOnly);
            rules.write("# caf\xe9 (Latin-1, kept as it is)\n[apps]\nfirefox=3\n");
        }
    };

    bool backupTo(const Folder& f, const QString& target) {
        QString error;
        const bool ok = Backup::create(f.files, target, QStringLiteral("0.1.0"), &error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        return ok;
    }

private slots:
    void aRoundTripGivesBackEveryByte() {
        Folder f;
        f.fill();
        // Files that are not the user's settings stay out of the backup.
        f.modules.write("setting/pD.bin", "[factory]\nx=1\n");
        f.modules.write("simulated-x7.ini", "[mouse]\n");
        const auto before = snapshot(f.roots());
        QTemporaryDir out;
        const QString archive = out.filePath("all.zip");
        QVERIFY(backupTo(f, archive));

        // Wipe the user's files, keep the factory ones.
        for (const QString& member : f.files.present())
            QVERIFY(QFile::remove(f.files.pathOf(member)));
        QVERIFY(!QFile::exists(f.modules.file("setting/p1.bin")));

        Backup::Plan plan;
        QString error;
        QVERIFY2(Backup::plan(f.files, archive, plan, &error), qPrintable(error));
        QCOMPARE(plan.changed(), 8);
        QVERIFY(Backup::restore(f.files, plan, &error));
        QCOMPARE(snapshot(f.roots()), before);
    }

    // A restore onto files that differ: the plan says what changes, the set becomes exactly
    // the backup's, and a link among the user's files is replaced, not written through.
    void aRestoreReplacesTheSetAndNeverWritesThroughALink() {
        Folder f;
        f.fill();
        QTemporaryDir out;
        const QString archive = out.filePath("all.zip");
        QVERIFY(backupTo(f, archive));
        const auto backedUp = snapshot(f.roots());

        f.modules.write("setting/p1.bin", "[dpi]\nvalues=250\n");   // replaced
        QFile::remove(f.modules.file("macro/Reload.bin"));          // added back
        f.modules.write("macro/Extra.bin", "[config]\nindex=5\n");  // removed
        const QString outside = out.filePath("elsewhere.bin");
        QFile::remove(f.modules.file("setting/p3.bin"));
        {
            QFile o(outside);
            o.open(QIODevice::WriteOnly);
            o.write("[keep]\nme=1\n");
        }
        QVERIFY(QFile::link(outside, f.modules.file("setting/p3.bin")));  // a link, replaced

        Backup::Plan plan;
        QString error;
        QVERIFY2(Backup::plan(f.files, archive, plan, &error), qPrintable(error));
        QMap<QString, Backup::Change::Kind> kinds;
        for (const Backup::Change& c : plan.changes)
            kinds.insert(c.member, c.kind);
        QCOMPARE(kinds.value("setting/p1.bin"), Backup::Change::Replace);
        QCOMPARE(kinds.value("macro/Reload.bin"), Backup::Change::Add);
        QCOMPARE(kinds.value("macro/Extra.bin"), Backup::Change::Remove);
        QCOMPARE(kinds.value("setting/p3.bin"), Backup::Change::Replace);
        QCOMPARE(kinds.value("gun/gunData0.bin"), Backup::Change::Same);

        QVERIFY2(Backup::restore(f.files, plan, &error), qPrintable(error));
        auto now = snapshot(f.roots());
        QCOMPARE(now, backedUp);
        QVERIFY(!QFileInfo(f.modules.file("setting/p3.bin")).isSymLink());
        QFile o(outside);
        QVERIFY(o.open(QIODevice::ReadOnly));
        QCOMPARE(o.readAll(), QByteArray("[keep]\nme=1\n"));
    }

    void aHostileOrDamagedBackupChangesNothing_data() {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("said");
        const QByteArray p1 = "setting/p1.bin";
        auto with = [&](QList<Raw> entries, const QList<QByteArray>& listed) {
            entries.prepend(manifestFor(listed));
            return zipOf(entries);
        };
        QTest::newRow("not an archive") << QByteArray("just some text\n") << "not a zip";
        const QByteArray good = with({{p1, kProfile}}, {p1});
        QTest::newRow("cut short") << good.left(good.size() / 2) << "not a";
        QTest::newRow("climbs out of the folder")
            << with({{"../../etc/x7.bin", kProfile}}, {"../../etc/x7.bin"}) << "leads outside";
        QTest::newRow("climbs out inside a name")
            << with({{"setting/../../p1.bin", kProfile}}, {"setting/../../p1.bin"})
            << "leads outside";
        QTest::newRow("absolute name")
            << with({{"/tmp/setting/p1.bin", kProfile}}, {"/tmp/setting/p1.bin"})
            << "leads outside";
        QTest::newRow("symbolic link")
            << with({{p1, {}, AE_IFLNK, "/etc/passwd"}}, {p1}) << "is a link";
        QTest::newRow("folder") << with({{"setting/p1.bin", {}, AE_IFDIR}}, {p1}) << "a folder";
        QTest::newRow("member over the cap")
            << with({{"macro/Big.bin", "[m]\nx=" + QByteArray(5 << 20, 'a') + "\n"}},
                    {"macro/Big.bin"})
            << "larger than 4 MiB";
        QTest::newRow("newer format")
            << zipOf({manifestFor({p1}, 2), {p1, kProfile}}) << "newer program";
        QTest::newRow("no manifest") << zipOf({{p1, kProfile}}) << "no manifest";
        QTest::newRow("manifest leaves a part out")
            << with({{p1, kProfile}, {"setting/p2.bin", kProfile}}, {p1}) << "does not list";
        QTest::newRow("profile that does not parse")
            << with({{p1, QByteArray("[dpi\nvalues=\0\x01", 14)}}, {p1}) << "does not read as one";
        QTest::newRow("a file of the program's own")
            << with({{"setting/pD.bin", kProfile}}, {"setting/pD.bin"})
            << "none of the user's files";
        QTest::newRow("hidden macro name")
            << with({{"macro/.x7restore-journal.bin", kProfile}}, {"macro/.x7restore-journal.bin"})
            << "none of the user's files";
        QTest::newRow("same name twice") << with({{p1, kProfile}, {p1, kProfile}}, {p1}) << "twice";
    }

    void aHostileOrDamagedBackupChangesNothing() {
        QFETCH(QByteArray, archive);
        QFETCH(QString, said);
        Folder f;
        f.fill();
        QTemporaryDir out;
        const QString path = out.filePath("hostile.zip");
        {
            QFile a(path);
            QVERIFY(a.open(QIODevice::WriteOnly));
            a.write(archive);
        }
        const auto before = snapshot(f.roots());
        Backup::Plan plan;
        QString error;
        QVERIFY(!Backup::plan(f.files, path, plan, &error));
        QVERIFY2(error.contains(said), qPrintable(error));
        QVERIFY2(!error.contains(u'\n'), qPrintable(error));
        QVERIFY(plan.members.isEmpty());
        QCOMPARE(snapshot(f.roots()), before);
        QVERIFY(!QFile::exists(out.filePath("etc")) && !QFile::exists("/tmp/setting/p1.bin"));
    }

    // What would stop a restore half way is found before anything changes.
    void somethingInTheWayStopsTheRestoreBeforeItStarts() {
        Folder f;
        f.fill();
        QTemporaryDir out;
        const QString archive = out.filePath("all.zip");
        QVERIFY(backupTo(f, archive));
        f.modules.write("setting/p1.bin", "[dpi]\nvalues=250\n");
        Backup::Plan plan;
        QString error;
        QVERIFY(Backup::plan(f.files, archive, plan, &error));
        QVERIFY(QFile::remove(f.modules.file("setting/p3.bin")));
        QVERIFY(QDir().mkpath(f.modules.file("setting/p3.bin")));  // a folder where a file goes
        const auto before = snapshot(f.roots());
        QVERIFY(!Backup::restore(f.files, plan, &error));
        QVERIFY2(error.contains("not a regular file") && error.contains("as they were"),
                 qPrintable(error));
        QCOMPARE(snapshot(f.roots()), before);
        QVERIFY(FileSetCommit::recover(f.files, &error));
        QCOMPARE(snapshot(f.roots()), before);
    }

    void aBackupOfNothingRestoresToNothing() {
        Folder f;
        QTemporaryDir out;
        const QString archive = out.filePath("empty.zip");
        QVERIFY(backupTo(f, archive));
        f.fill();
        Backup::Plan plan;
        QString error;
        QVERIFY(Backup::plan(f.files, archive, plan, &error));
        QVERIFY(Backup::restore(f.files, plan, &error));
        QVERIFY(f.files.present().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
