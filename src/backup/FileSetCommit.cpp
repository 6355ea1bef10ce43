#include "FileSetCommit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <csignal>
#endif

#include "FileOps.h"

namespace {
const QString kStagedMarker = QStringLiteral(".x7restore");
const QByteArray kJournalHeader = "x7config restore journal 1\n";

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

bool processRuns(qint64 pid) {
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
#else
    return pid > 0;
#endif
}

QString stagedPath(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + kStagedMarker;
}

// The folder-wide lock of a restore: one at a time, and recover() waits for a live one.
QString restoreLockName(const UserFiles& files) {
    return FileSetCommit::journalPath(files);
}

bool writeStaged(const QString& path, const QByteArray& content, QString* error) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
        return false;
    }
    errno = 0;
    bool ok = out.write(content) == content.size() && out.flush();
#ifdef Q_OS_UNIX
    // The journal must never reach the disk before the files it names.
    ok = ok && ::fsync(out.handle()) == 0;
#endif
    if (!ok) {
        // errno names a full disk; QFile's text may only say "Unknown error".
        const int why = errno;
        setError(error, QStringLiteral("cannot write %1: %2")
                            .arg(path, why ? QString::fromLocal8Bit(std::strerror(why))
                                           : out.errorString()));
        out.close();
        out.remove();
        return false;
    }
    return true;
}

struct Entry {
    bool put;
    QString member;
};

bool parseJournal(const QByteArray& text, const UserFiles& files, QList<Entry>& entries,
                  QString* error) {
    if (!text.startsWith(kJournalHeader)) {
        setError(error, QStringLiteral("the restore journal is not ours"));
        return false;
    }
    for (const QByteArray& line : text.mid(kJournalHeader.size()).split('\n')) {
        if (line.isEmpty())
            continue;
        const bool put = line.startsWith("put ");
        const QString member = QString::fromUtf8(line.mid(4));
        if ((!put && !line.startsWith("del ")) || files.pathOf(member).isEmpty()) {
            setError(error, QStringLiteral("the restore journal names %1, which is not one of "
                                           "the user's files")
                                .arg(QString::fromUtf8(line)));
            return false;
        }
        entries.append({put, member});
    }
    return true;
}

// Carries out the journal's changes; each is done or already done, so running it again after
// a kill is harmless.
bool carryOut(const QList<Entry>& entries, const UserFiles& files, QString* error) {
    for (const Entry& e : entries) {
        const QString target = files.pathOf(e.member);
        if (e.put) {
            const QString staged = stagedPath(target);
            if (QFileInfo::exists(staged) && !FileOps::renameOver(staged, target, error))
                return false;
        } else {
            const QFileInfo info(target);
            if ((info.exists() || info.isSymLink()) && !QFile::remove(target)) {
                setError(error, QStringLiteral("cannot remove %1").arg(target));
                return false;
            }
        }
    }
    return true;
}

void removeStaged(const UserFiles& files) {
    for (const QString& folder : files.folders()) {
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral(".*") + kStagedMarker},
                                                 QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(dir.filePath(name));
    }
}

// The locks of the files a killed restore held, and their temporary files: each whose
// process is gone (or that never got its owner's name) is taken and let go as a save would,
// which removes it; one a live process holds stays.
void removeDeadLocks(const UserFiles& files) {
    const QString own = QFileInfo(restoreLockName(files) + QStringLiteral(".lock")).fileName();
    for (const QString& folder : files.folders()) {
        const QDir dir(folder);
        for (const QString& name :
             dir.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden | QDir::System)) {
            if (name == own)
                continue;
            QLockFile probe(dir.filePath(name));
            qint64 pid = 0;
            QString host, app;
            if (probe.getLockInfo(&pid, &host, &app) &&
                (host != QSysInfo::machineHostName() || processRuns(pid)))
                continue;
            FileOps::freeLock(dir.filePath(name).chopped(5), nullptr);
        }
    }
}

bool anyStaged(const UserFiles& files) {
    for (const QString& folder : files.folders())
        if (!QDir(folder)
                 .entryList({QStringLiteral(".*") + kStagedMarker},
                            QDir::Files | QDir::Hidden | QDir::System)
                 .isEmpty())
            return true;
    return false;
}

// Takes the lock of every target, as a save of each would, so no save lands in between.
bool lockAll(const QStringList& targets, std::vector<std::unique_ptr<FileOps::FileLock>>& locks,
             QString* error) {
    for (const QString& t : targets) {
        locks.push_back(std::make_unique<FileOps::FileLock>(t));
        if (!locks.back()->take(error))
            return false;
    }
    return true;
}

// recover() with the restore lock held.
bool recoverLocked(const UserFiles& files, QString* error) {
    const QString journal = FileSetCommit::journalPath(files);
    QByteArray text;
    if (!FileOps::readData(journal, text, error))
        return false;
    if (!text.isEmpty()) {
        QList<Entry> entries;
        if (!parseJournal(text, files, entries, error))
            return false;
        QStringList targets;
        for (const Entry& e : entries)
            targets.append(files.pathOf(e.member));
        std::vector<std::unique_ptr<FileOps::FileLock>> locks;
        if (!lockAll(targets, locks, error) || !carryOut(entries, files, error))
            return false;
        if (!QFile::remove(journal)) {
            setError(error, QStringLiteral("cannot remove %1").arg(journal));
            return false;
        }
    }
    removeStaged(files);
    removeDeadLocks(files);
    return true;
}
}  // namespace

FileSetCommit::FileSetCommit(const UserFiles& files) : files_(files) {}

QString FileSetCommit::journalPath(const UserFiles& files) {
    return QFileInfo(files.pathOf(QStringLiteral("setting/apConfig.bin"))).absolutePath() +
           QStringLiteral("/.x7restore-journal");
}

void FileSetCommit::put(const QString& member, const QByteArray& content) {
    changes_.append({member, true, content});
}

void FileSetCommit::remove(const QString& member) {
    changes_.append({member, false, {}});
}

bool FileSetCommit::recover(const UserFiles& files, QString* error) {
    const QString journal = journalPath(files);
    // A lock file alone is what a restore killed before it staged anything left: taking the
    // lock clears it.
    if (!QFileInfo::exists(journal) && !anyStaged(files) &&
        !QFileInfo::exists(restoreLockName(files) + QStringLiteral(".lock")))
        return true;
    FileOps::FileLock lock(restoreLockName(files));
    QString why;
    if (lock.take(&why) && recoverLocked(files, &why))
        return true;
    // A restore that is still running has not failed: it holds the lock until it ends.
    QLockFile held(restoreLockName(files) + QStringLiteral(".lock"));
    qint64 pid = 0;
    QString host, app;
    if (held.getLockInfo(&pid, &host, &app) && host == QSysInfo::machineHostName() &&
        processRuns(pid))
        setError(error, QStringLiteral("a restore of your files is running (process %1); try "
                                       "again when it has finished")
                            .arg(pid));
    else
        setError(error, QStringLiteral("a restore of your files did not finish: %1").arg(why));
    return false;
}

bool FileSetCommit::commit(QString* error) {
    FileOps::FileLock lock(restoreLockName(files_));
    if (!lock.take(error) || !recoverLocked(files_, error))
        return false;
    QString why;
    // Held to the end: no save of one of the files runs in between.
    std::vector<std::unique_ptr<FileOps::FileLock>> locks;
    if (!stageAll(locks, &why)) {
        removeStaged(files_);
        setError(error, why + QStringLiteral("; your files are as they were"));
        return false;
    }
    QList<Entry> entries;
    for (const Change& c : changes_)
        entries.append({c.put, c.member});
    if (!carryOut(entries, files_, &why)) {
        // The journal stays: the next start of x7ctl or the window finishes the change.
        setError(error, QStringLiteral("the restore stopped half way (%1); it is finished the "
                                       "next time x7ctl or the window starts")
                            .arg(why));
        return false;
    }
    QFile::remove(journalPath(files_));
    return true;
}

bool FileSetCommit::stageAll(std::vector<std::unique_ptr<FileOps::FileLock>>& locks,
                             QString* error) {
    QStringList targets;
    for (const Change& c : changes_) {
        const QString target = files_.pathOf(c.member);
        if (target.isEmpty()) {
            setError(error, QStringLiteral("%1 is not one of the user's files").arg(c.member));
            return false;
        }
        // Something that is not a file under one of the names (a folder, a FIFO) would stop the
        // change half way; it is found now, while nothing has changed.
        const QFileInfo info(target);
        if (info.exists() && !info.isSymLink() && !info.isFile()) {
            setError(error,
                     QStringLiteral("cannot replace %1: it is not a regular file").arg(target));
            return false;
        }
        targets.append(target);
        // A folder the user removed is made again, as a first start makes it: its file's lock
        // lives there.
        if (c.put && !QDir().mkpath(info.absolutePath())) {
            setError(error, QStringLiteral("cannot make the folder %1").arg(info.absolutePath()));
            return false;
        }
    }
    if (!lockAll(targets, locks, error))
        return false;
    QByteArray journal = kJournalHeader;
    for (const Change& c : changes_) {
        const QString target = files_.pathOf(c.member);
        if (c.put && !writeStaged(stagedPath(target), c.content, error))
            return false;
        // The file keeps the permissions the user gave it (read-only, say) when replaced. The
        // "user" flags say what this process may do (root may write anything), not the mode.
        if (const QFileInfo before(target); c.put && before.isFile() && !before.isSymLink())
            QFile::setPermissions(
                stagedPath(target),
                before.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser));
        journal += (c.put ? "put " : "del ") + c.member.toUtf8() + '\n';
    }
    // The moment the new set becomes the folder's.
    return FileOps::writeLocked(journalPath(files_), journal, error);
}
