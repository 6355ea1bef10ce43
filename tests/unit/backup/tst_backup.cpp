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
    // Keyed by full path, so two snapshots are equal only when the same paths exist and each
    // file's SHA-256 matches; QMap keeps the keys sorted, so the order the iterator walks the
    // folders does not matter.
    QMap<QString, QByteArray> files;
    for (const QString& root : roots) {
        // Hidden and System are included so dot-files and special entries are counted too; without
        // them a leftover hidden file would not show up as a difference.
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            // Only content is hashed, so a change of modification time or permissions alone
            // compares equal; the tests check those separately where they matter.
            files.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
        }
    }
    return files;
}

// An archive written entry by entry, as a hostile tool could write it.
struct Raw {
    // The defaults give a regular file with no content and no link target, so most rows only pass
    // a name and its bytes.
    Raw(QByteArray n, QByteArray c = {}, unsigned t = AE_IFREG, QByteArray l = {})
        : name(std::move(n)), content(std::move(c)), type(t), link(std::move(l)) {}
    QByteArray name;
    QByteArray content;
    unsigned type;
    QByteArray link;  // symbolic link target
};

// Writes the entries into an in-memory zip with libarchive, applying none of the checks Backup
// applies, so a test can build archives the program itself would never write.
QByteArray zipOf(const QList<Raw>& entries) {
    QByteArray out;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    // One byte as the last block stops libarchive padding the final block, so the output ends
    // where the zip data ends and cutting it in half really breaks its structure.
    archive_write_set_bytes_in_last_block(a, 1);
    // The write callback appends each chunk to the QByteArray given as client data and reports
    // every byte as taken; open and close callbacks are not needed for memory output.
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
        // Entries that are not regular files get size zero and no data, so a folder or link entry
        // is only a header.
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

// Builds the manifest entry listing each part as {"file":"name"}; the version is written as a
// number so a row can claim a format newer than 1. Example: names {"setting/p1.bin"} give
// "parts":[{"file":"setting/p1.bin"}].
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

// A small, well-formed profile used wherever an archive needs a member that passes the content
// checks.
const QByteArray kProfile = "[dpi]\nvalues=750, 1500\n";

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT

    // A user's folder with one of every kind of file, and the rules file beside it.
    struct Folder {
        // Modules holds the settings folders; config is a separate temporary folder for the rules
        // file, so roots() covers both places a restore may touch.
        Modules modules;
        QTemporaryDir config;
        // Declared after modules and config, so both are constructed before files is initialised
        // from their paths; moving this member above them would hand UserFiles paths from
        // unconstructed members.
        UserFiles files{modules.path, config.filePath(QStringLiteral("x7config/apps.ini"))};
        QStringList roots() const { return {modules.path, config.path()}; }
        // Writes seven files across setting, gun and macro plus the rules file, eight user files
        // in all.
        void fill() {
            modules.write("setting/p1.bin", kProfile);
            modules.write("setting/p3.bin", "[sensor]\nrate=2\n");
            modules.write("setting/apConfig.bin", "[common]\nname=X7 Window\nappliedProfile=2\n");
            modules.write("gun/gunData0.bin", "[gunData]\n0=1, 2, 3\n");
            modules.write("gun/selGunData.bin", "[gunData]\n0=4\n");
            // The macro name holds a two-byte UTF-8 letter, so the archive must carry non-ASCII
            // names unchanged.
            modules.write("macro/Spray \xc3\xbc.bin", "[config]\nindex=2\n[macro]\n0=A down\n");
            modules.write("macro/Reload.bin", "[config]\nindex=0\n");
            QDir(config.path()).mkpath(QStringLiteral("x7config"));
            QFile rules(config.filePath(QStringLiteral("x7config/apps.ini")));
            rules.open(QIODevice::WriteOnly);
            // The rules file holds a Latin-1 byte that is not valid UTF-8; the round trip expects
            // it back byte for byte, not re-encoded.
            rules.write("# caf\xe9 (Latin-1, kept as it is)\n[apps]\nfirefox=3\n");
        }
    };

    // Prints Backup::create's error when it fails, so a failing test shows why without each caller
    // handling the message.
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
        // Taken after the two extra files exist, so the final comparison also requires them to
        // come through the wipe and restore untouched.
        const auto before = snapshot(f.roots());
        QTemporaryDir out;
        const QString archive = out.filePath("all.zip");
        QVERIFY(backupTo(f, archive));

        // Wipe the user's files, keep the factory ones.
        for (const QString& member : f.files.present())
            QVERIFY(QFile::remove(f.files.pathOf(member)));
        // Confirms the wipe really removed the user's files, so the restore has something to add.
        QVERIFY(!QFile::exists(f.modules.file("setting/p1.bin")));

        Backup::Plan plan;
        QString error;
        QVERIFY2(Backup::plan(f.files, archive, plan, &error), qPrintable(error));
        // Eight is the seven module files from fill plus apps.ini, all removed by the wipe above.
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
        // Lives beside the archive, under neither root, so snapshot never sees it; its bytes are
        // checked directly at the end.
        const QString outside = out.filePath("elsewhere.bin");
        QFile::remove(f.modules.file("setting/p3.bin"));
        {
            QFile o(outside);
            o.open(QIODevice::WriteOnly);
            o.write("[keep]\nme=1\n");
        }
        // QFile::link makes p3.bin a symbolic link to the outside file; opening that path and
        // writing to it would change the outside file instead.
        QVERIFY(QFile::link(outside, f.modules.file("setting/p3.bin")));  // a link, replaced

        Backup::Plan plan;
        QString error;
        QVERIFY2(Backup::plan(f.files, archive, plan, &error), qPrintable(error));
        // Keyed by member so each expected kind can be looked up whatever order plan.changes lists
        // them in.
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
        // Because snapshot keys by path, equality also shows Extra.bin was removed and Reload.bin
        // made again.
        QCOMPARE(now, backedUp);
        QVERIFY(!QFileInfo(f.modules.file("setting/p3.bin")).isSymLink());
        QFile o(outside);
        QVERIFY(o.open(QIODevice::ReadOnly));
        // The outside file keeps its bytes, so the restore replaced the link itself.
        QCOMPARE(o.readAll(), QByteArray("[keep]\nme=1\n"));
    }

    // Each row pairs a crafted archive with a piece of the error text plan must give; the rows
    // cover the zip itself, member paths and types, the manifest, and values inside profiles.
    void aHostileOrDamagedBackupChangesNothing_data() {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("said");
        const QByteArray p1 = "setting/p1.bin";
        // Prepends a manifest listing the given names, so each row departs from a valid backup in
        // one respect; the rows about the manifest build their zip directly.
        auto with = [&](QList<Raw> entries, const QList<QByteArray>& listed) {
            entries.prepend(manifestFor(listed));
            return zipOf(entries);
        };
        QTest::newRow("not an archive") << QByteArray("just some text\n") << "not a zip";
        const QByteArray good = with({{p1, kProfile}}, {p1});
        // The first half of a valid archive: it starts like a zip but its structure is broken.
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
        // 5 << 20 is 5 MiB of 'a', past the 4 MiB cap the error names.
        QTest::newRow("member over the cap")
            << with({{"macro/Big.bin", "[m]\nx=" + QByteArray(5 << 20, 'a') + "\n"}},
                    {"macro/Big.bin"})
            << "larger than 4 MiB";
        QTest::newRow("newer format")
            << zipOf({manifestFor({p1}, 2), {p1, kProfile}}) << "newer program";
        QTest::newRow("no manifest") << zipOf({{p1, kProfile}}) << "no manifest";
        // The archive holds p2.bin, which the manifest does not list.
        QTest::newRow("manifest leaves a part out")
            << with({{p1, kProfile}, {"setting/p2.bin", kProfile}}, {p1}) << "does not list";
        // An unclosed section header followed by a NUL and a control byte; the explicit length 14
        // keeps the bytes after the NUL, which a plain literal would cut off.
        QTest::newRow("profile that does not parse")
            << with({{p1, QByteArray("[dpi\nvalues=\0\x01", 14)}}, {p1}) << "does not read as one";
        QTest::newRow("a file of the program's own")
            << with({{"setting/pD.bin", kProfile}}, {"setting/pD.bin"})
            << "none of the user's files";
        QTest::newRow("hidden macro name")
            << with({{"macro/.x7restore-journal.bin", kProfile}}, {"macro/.x7restore-journal.bin"})
            << "none of the user's files";
        // Two entries with the same name, listed once in the manifest.
        QTest::newRow("same name twice") << with({{p1, kProfile}, {p1, kProfile}}, {p1}) << "twice";
        // Values no page or command would store, refused where they enter rather than sent.
        const auto profile = [&](const QByteArray& values) { return with({{p1, values}}, {p1}); };
        QTest::newRow("a DPI past every sensor")
            << profile("[sensor]\ndpi_X7=1e308, 0, 0, 0, 0, 0, 0, 0\n")
            << "DPI stage 1 is \"1e308\"";
        QTest::newRow("a DPI that is no whole number")
            << profile("[sensor]\ndpi_X7=500, 250.5, 0, 0, 0, 0, 0, 0\n") << "DPI stage 2";
        QTest::newRow("every stage off")
            << profile("[sensor]\ndpi_X7=0, 0, 0, 0, 0, 0, 0, 0\n") << "every DPI stage is off";
        // Nine stages where dpi_X7 holds eight values.
        QTest::newRow("a stage past eight") << profile("[sensor]\nstage_X7=9\n") << "stage_X7";
        QTest::newRow("no left click")
            << profile("[keydefine_X7]\n0=255, 255, 255, 255\n1=255, 255, 255, 255\n")
            << "no button keeps the left click";
        // Five values where a button takes four; the error counts buttons from one, so key 3 is
        // "button 4".
        QTest::newRow("a button of five bytes")
            << profile("[keydefine_X7]\n3=1, 0, 243, 0, 7\n") << "button 4 is not four bytes";
        QTest::newRow("a macro name longer than a restore can stage")
            << with({{"macro/" + QByteArray(241, 'm') + ".bin", kProfile}},
                    {"macro/" + QByteArray(241, 'm') + ".bin"})
            << "none of the user's files";
        const QByteArray config = "setting/apConfig.bin";
        // apConfig.bin naming the window differently from the "X7 Window" the refusal quotes.
        QTest::newRow("the window renamed")
            << with({{config, "[common]\nname=Another\n"}}, {config})
            << "names the window \"Another\", not \"X7 Window\"";
    }

    // Writes the row's bytes to a file, asks for a plan, and checks the refusal: the expected text
    // on a single line, no planned members, and no file under either root changed.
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
        // No file may appear at the places the rows that lead outside point to.
        QVERIFY(!QFile::exists(out.filePath("etc")) && !QFile::exists("/tmp/setting/p1.bin"));
    }

    // What would stop a restore half way is found before anything changes.
    void somethingInTheWayStopsTheRestoreBeforeItStarts() {
        Folder f;
        f.fill();
        QTemporaryDir out;
        const QString archive = out.filePath("all.zip");
        QVERIFY(backupTo(f, archive));
        // Changed after the backup so the plan has a Replace to carry out.
        f.modules.write("setting/p1.bin", "[dpi]\nvalues=250\n");
        Backup::Plan plan;
        QString error;
        QVERIFY(Backup::plan(f.files, archive, plan, &error));
        QVERIFY(QFile::remove(f.modules.file("setting/p3.bin")));
        // Made after planning, so only the restore can meet it; the plan was made with a regular
        // file at this path.
        QVERIFY(QDir().mkpath(f.modules.file("setting/p3.bin")));  // a folder where a file goes
        const auto before = snapshot(f.roots());
        QVERIFY(!Backup::restore(f.files, plan, &error));
        QVERIFY2(error.contains("not a regular file") && error.contains("as they were"),
                 qPrintable(error));
        // Nothing changed, p1's newer contents included.
        QCOMPARE(snapshot(f.roots()), before);
        // recover, as a next start would run it, succeeds and changes nothing.
        QVERIFY(FileSetCommit::recover(f.files, &error));
        QCOMPARE(snapshot(f.roots()), before);
    }

    // A profile the page or a command stored restores: the checks refuse only what none
    // would store.
    void storedValuesPassTheChecks() {
        Folder f;
        f.fill();
        // A DPI of 1000.0 and button values such as a page stores; a whole number written with .0
        // must pass even though 250.5 is refused.
        f.modules.write("setting/p2.bin",
                        "[sensor]\ndpi_X7=500, 1000.0, 0, 0, 0, 0, 0, 0\nstage_X7=2\n"
                        "reportRate_X7=1\n[keydefine_X7]\n0=0, 0, 4, 0\n4=1, 0, 240, 0\n");
        QTemporaryDir out;
        const QString archive = out.filePath("all.zip");
        QVERIFY(backupTo(f, archive));
        Backup::Plan plan;
        QString error;
        // Only the plan is checked here; nothing is restored.
        QVERIFY2(Backup::plan(f.files, archive, plan, &error), qPrintable(error));
    }

    // A folder the user removed is made again, as a first start makes it; a file the user made
    // read-only stays so; a file that already holds the backup's bytes is not rewritten.
    void aRestoreMakesFoldersAndKeepsWhatItNeedNotChange() {
        Folder f;
        f.fill();
        QTemporaryDir out;
        const QString archive = out.filePath("all.zip");
        QVERIFY(backupTo(f, archive));
        const auto backedUp = snapshot(f.roots());
        // Whole folders go, so the restore has to make gun and macro again.
        for (const char* folder : {"gun", "macro"})
            QVERIFY(QDir(f.modules.file(folder)).removeRecursively());
        const QString p1 = f.modules.file("setting/p1.bin");
        const QString p3 = f.modules.file("setting/p3.bin");
        // p1 is read-only with the backup's bytes; p3 below is read-only with different bytes, so
        // the restore must replace a file it may not write.
        QVERIFY(QFile::setPermissions(p1, QFile::ReadOwner | QFile::ReadGroup));
        f.modules.write("setting/p3.bin", "[sensor]\nrate=3\n");
        QVERIFY(QFile::setPermissions(p3, QFile::ReadOwner | QFile::ReadGroup));
        const auto modified = [](const QString& path) {
            return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
        };
        const QString same = f.modules.file("setting/apConfig.bin");
        {
            // An old modification time on apConfig.bin makes any rewrite show as a newer time,
            // even one within the same second.
            QFile old(same);
            QVERIFY(old.open(QIODevice::ReadWrite) &&
                    old.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000),
                                    QFileDevice::FileModificationTime));
        }
        const QDateTime untouched = modified(same);

        Backup::Plan plan;
        QString error;
        QVERIFY2(Backup::plan(f.files, archive, plan, &error), qPrintable(error));
        QVERIFY2(Backup::restore(f.files, plan, &error), qPrintable(error));
        QCOMPARE(snapshot(f.roots()), backedUp);
        // The same time shows the file whose bytes already matched was not rewritten.
        QCOMPARE(modified(same), untouched);
        // Masked to the owner bits: the owner may read and may not write, for both p1 and the
        // replaced p3.
        for (const QString& path : {p1, p3})
            QVERIFY2((QFileInfo(path).permissions() & (QFile::WriteOwner | QFile::ReadOwner)) ==
                         QFile::ReadOwner,
                     qPrintable(path));
    }

    // What a backup cannot carry is said, not left out: a restore of it would remove the
    // profile.
    void aProfileThatIsNoFileStopsTheBackup() {
        // Runs once with a named pipe and once with a folder in place of p2.bin.
        for (const bool fifo : {true, false}) {
            Folder f;
            f.fill();
            const QString p2 = f.modules.file("setting/p2.bin");
            // mkfifo runs as an external program; exit code 0 means the pipe exists.
            QVERIFY(fifo ? QProcess::execute("mkfifo", {p2}) == 0 : QDir().mkpath(p2));
            QTemporaryDir out;
            QString error;
            // The error must name the path and the profile number, and no archive may be left
            // behind.
            QVERIFY(!Backup::create(f.files, out.filePath("all.zip"), "0.1.0", &error));
            QVERIFY2(error.contains(p2) && error.contains("(profile 2): it is not a regular file"),
                     qPrintable(error));
            QVERIFY(!QFile::exists(out.filePath("all.zip")));
        }
    }

    // A restore killed while it held the locks of the files: the next start clears the locks
    // of processes that are gone, and keeps one a live process holds. A start while a
    // restore runs says that it runs.
    void theLocksOfAKilledRestoreGo() {
        Folder f;
        f.fill();
        // A short process that has already ended gives a pid that is no longer running, to write
        // into the lock files below.
        QProcess gone;
        gone.start("true");
        QVERIFY(gone.waitForStarted(10000));
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished(10000));
        // Writes the pid, program name and host form QLockFile uses, so recover reads each lock as
        // held by the ended process on this machine.
        const auto lockOf = [&](const QString& member, qint64 pid) {
            QFile lock(f.files.pathOf(member) + ".lock");
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(QByteArray::number(pid) + "\nx7ctl\n" +
                       QSysInfo::machineHostName().toUtf8() + "\n");
        };
        for (const char* member : {"setting/p1.bin", "gun/gunData0.bin", "macro/Reload.bin"})
            lockOf(member, deadPid);
        // A real lock held by this test process, which recover has to leave in place.
        QLockFile live(f.files.pathOf("setting/p3.bin") + ".lock");
        QVERIFY(live.tryLock(0));
        // The journal's lock names the ended process as well, so recover does not see a restore
        // running.
        QFile journalLock(FileSetCommit::journalPath(f.files) + ".lock");
        QVERIFY(journalLock.open(QIODevice::WriteOnly));
        journalLock.write(QByteArray::number(deadPid) + "\nx7ctl\n" +
                          QSysInfo::machineHostName().toUtf8() + "\n");
        journalLock.close();

        QString error;
        QVERIFY2(FileSetCommit::recover(f.files, &error), qPrintable(error));
        for (const char* member : {"setting/p1.bin", "gun/gunData0.bin", "macro/Reload.bin"})
            QVERIFY2(!QFile::exists(f.files.pathOf(member) + ".lock"), member);
        QVERIFY(QFile::exists(f.files.pathOf("setting/p3.bin") + ".lock"));

        // Holding the journal's lock as a running restore would makes recover refuse, and its
        // message names this process's pid.
        FileOps::FileLock running(FileSetCommit::journalPath(f.files));
        QVERIFY(running.take(&error));
        QVERIFY(!FileSetCommit::recover(f.files, &error));
        QCOMPARE(error, QStringLiteral("a restore of your files is running (process %1); try "
                                       "again when it has finished")
                            .arg(QCoreApplication::applicationPid()));
    }

    // The backup is made before fill, so it holds no files and restoring it removes all eight that
    // fill writes.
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
