#include "FileOps.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif
#include <atomic>
#include <mutex>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include "X7Log.h"

namespace FileOps {

namespace {
// How long a live writer may hold a file's lock before we say so, and how long the maker of a
// lock file may take to write its name into it.
constexpr qint64 kLockWaitMs = 1500;
constexpr qint64 kLockNameMs = 500;
// What marks our temporary files: a name no user file has.
const QString kTempMarker = QStringLiteral(".x7tmp.");

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QString folder(QStandardPaths::StandardLocation location) {
    // A folder that does not exist would land in a file dialog's name field instead.
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() || !QDir(path).exists() ? QDir::homePath() : path;
}

// True only when the process surely no longer runs.
bool processGone(qint64 pid) {
#ifdef Q_OS_UNIX
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#else
    Q_UNUSED(pid);
    return false;
#endif
}

// Opens `path` for reading without ever waiting: a FIFO or a device is refused before a byte
// is read. `missing` tells a file that is not there from one that cannot be read.
bool openRegular(const QString& path, QFile& in, bool* missing, QString* error) {
    *missing = false;
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *missing = errno == ENOENT;
        setError(error, QStringLiteral("cannot read %1: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        setError(error, QStringLiteral("cannot read %1: it is not a regular file").arg(path));
        return false;
    }
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setError(error, QStringLiteral("cannot read %1: %2").arg(path, in.errorString()));
        return false;
    }
    return true;
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        *missing = true;
        setError(error, QStringLiteral("cannot read %1: there is no such file").arg(path));
        return false;
    }
    if (!info.isFile()) {
        setError(error, QStringLiteral("cannot read %1: it is not a regular file").arg(path));
        return false;
    }
    in.setFileName(path);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(path, in.errorString()));
        return false;
    }
    return true;
#endif
}
}  // namespace

bool readWhole(const QString& source, QByteArray& content, QString* error, qint64 limit) {
    content.clear();
    QFile in;
    bool missing = false;
    if (!openRegular(source, in, &missing, error)) {
        // The program's arguments arrive decoded; bytes that are no UTF-8 cannot come back.
        if (missing && source.contains(QChar::ReplacementCharacter))
            setError(
                error,
                QStringLiteral("cannot read %1: the file name is not valid UTF-8").arg(source));
        else if (missing)
            setError(error, QStringLiteral("cannot read %1: there is no such file").arg(source));
        return false;
    }
    return readStream(in, source, content, error, limit);
}

bool readData(const QString& path, QByteArray& content, QString* error) {
    content.clear();
    QFile in;
    bool missing = false;
    if (!openRegular(path, in, &missing, error))
        return missing;
    return readStream(in, path, content, error);
}

bool readStream(QIODevice& in, const QString& name, QByteArray& content, QString* error,
                qint64 limit) {
    content.clear();
    // Read in pieces up to one byte past the limit, whatever size the file claims.
    while (content.size() <= limit) {
        const QByteArray piece = in.read(qMin<qint64>(limit + 1 - content.size(), 1 << 20));
        if (piece.isEmpty())
            break;
        content += piece;
    }
    if (content.size() > limit) {
        content.clear();
        setError(error, QStringLiteral("%1 is larger than %2 MiB: not one of our files")
                            .arg(name)
                            .arg(limit / (1024 * 1024)));
        return false;
    }
    const auto* file = qobject_cast<QFileDevice*>(&in);
    if (file && file->error() != QFileDevice::NoError) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(name, in.errorString()));
        return false;
    }
    return true;
}

namespace {
// Takes the lock of `file`. A lock whose recorded process is gone is removed at once (by
// QLockFile); one with no owner recorded (its maker died between making the file and naming
// itself) once that moment has surely passed. Everything else ends within kLockDeadlineMs with
// `error` naming the lock file and what to do: a live holder, a holder on another computer
// (which no one here can check), a lock that cannot be removed.
bool takeLock(QLockFile& lock, const QString& file, QString* error) {
    const QString lockPath = file + QStringLiteral(".lock");
    // Age says nothing about a lock's owner; only an owner that is gone frees it.
    lock.setStaleLockTime(0);
    QElapsedTimer waited;
    waited.start();
    QString problem;
    for (;;) {
        if (lock.tryLock(0)) {
            // A guard left by a saver killed while it removed a stale lock; with the lock
            // held, no one else is in that step.
            const QString guardPath = lockPath + QStringLiteral(".rmlock");
            if (QFileInfo::exists(guardPath)) {
                QLockFile guard(guardPath);
                guard.setStaleLockTime(0);
                if (guard.tryLock(0))
                    guard.unlock();
            }
            return true;
        }
        if (lock.error() != QLockFile::LockFailedError) {
            // QLockFile tells a refused folder apart from any other failure: a full disk,
            // a missing folder.
            const bool refused = lock.error() == QLockFile::PermissionError &&
                                 QFileInfo(QFileInfo(lockPath).absolutePath()).isDir();
            setError(error,
                     QStringLiteral("cannot make the lock %1 to write %2 (%3)")
                         .arg(lockPath, file,
                              refused ? QStringLiteral("no permission to write in its folder?")
                              : QFileInfo(QFileInfo(lockPath).absolutePath()).isDir()
                                  ? QStringLiteral("is the disk full?")
                                  : QStringLiteral("its folder is missing")));
            return false;
        }
        qint64 pid = 0;
        QString host, app;
        const QFileInfo info(lockPath);
        qint64 waitMs = kLockDeadlineMs;
        if (lock.getLockInfo(&pid, &host, &app)) {
            if (!host.isEmpty() && host != QSysInfo::machineHostName()) {
                problem = QStringLiteral(
                              "the lock %1 was left by process %2 on another computer "
                              "(%3), which cannot be checked from here; if nothing "
                              "there writes %4 any more, remove %1")
                              .arg(lockPath)
                              .arg(pid)
                              .arg(host, file);
                waitMs = kLockWaitMs;
            } else {
                problem = QStringLiteral(
                              "%1 is being written by another program (%2, process "
                              "%3); try again when it has finished")
                              .arg(file, app.isEmpty() ? QStringLiteral("unknown") : app)
                              .arg(pid);
                waitMs = kLockWaitMs;
            }
        } else if (info.isDir() && !info.isSymLink()) {
            problem = QStringLiteral(
                          "the lock %1 is a folder, not a lock file; remove it to let "
                          "%2 be saved")
                          .arg(lockPath, file);
        } else if (!info.exists() && !info.isSymLink()) {
            // Its owner let go between our try and our look: try again at once. (Going on to
            // remove "it" could remove the fresh lock of the next writer instead.)
            continue;
        } else if (info.isSymLink() ||
                   info.lastModified().msecsTo(QDateTime::currentDateTime()) > kLockNameMs) {
            // Unreadable, empty or not ours (a dangling link, say): nobody is writing its name
            // into it any more. Removed under a lock of its own and after a second look, or two
            // savers could both see it stale and one remove the other's fresh lock.
            QLockFile guard(lockPath + QStringLiteral(".rmlock"));
            guard.setStaleLockTime(0);
            if (!guard.tryLock(0)) {
                QThread::msleep(10);
                continue;
            }
            const QFileInfo again(lockPath);
            qint64 p = 0;
            QString h, a;
            if (lock.getLockInfo(&p, &h, &a) || (!again.isSymLink() && !again.exists()) ||
                (!again.isSymLink() &&
                 again.lastModified().msecsTo(QDateTime::currentDateTime()) <= kLockNameMs))
                continue;
            QFile stale(lockPath);
            if (stale.remove())
                continue;
            if (!info.isSymLink() && !QFileInfo::exists(lockPath))
                continue;  // its owner let go meanwhile
            problem = QStringLiteral(
                          "the lock %1 is left over but cannot be removed (%2); "
                          "remove it to let %3 be saved")
                          .arg(lockPath, stale.errorString(), file);
        }
        if (waited.elapsed() > waitMs) {
            setError(error, problem.isEmpty()
                                ? QStringLiteral("the lock %1 could not be taken; remove it if "
                                                 "no program is writing %2")
                                      .arg(lockPath, file)
                                : problem);
            return false;
        }
        QThread::msleep(10);
    }
}

// A writer replaces a file through a temporary file beside it, ".<name>.x7tmp.<pid>.XXXXXX",
// and holds the file's lock meanwhile. With the lock held, such a file whose writer has ended
// is what a killed writer left. Nothing else is ever removed: no user file has that name.
void removeLeftovers(const QString& file) {
    const QFileInfo info(file);
    const QString prefix = QLatin1Char('.') + info.fileName() + kTempMarker;
    const QDir dir = info.absoluteDir();
    for (const QString& name :
         dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QStringList parts = name.mid(prefix.size()).split(QLatin1Char('.'));
        bool ok = false;
        const qint64 pid = parts.size() == 2 ? parts[0].toLongLong(&ok) : 0;
        if (ok && parts[1].size() == 6 && processGone(pid))
            QFile::remove(dir.filePath(name));
    }
}

bool replaceFile(const QString& from, const QString& to, QString* error) {
#ifdef Q_OS_UNIX
    // rename() puts the new file under the name itself: a symbolic link there is replaced,
    // what it pointed to is left alone.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    setError(error, QStringLiteral("cannot write %1: %2")
                        .arg(to, QString::fromLocal8Bit(std::strerror(errno))));
    return false;
#else
    QFile::remove(to);
    if (QFile::rename(from, to))
        return true;
    setError(error, QStringLiteral("cannot write %1").arg(to));
    return false;
#endif
}

}  // namespace

bool writeLocked(const QString& target, const QByteArray& content, QString* error) {
    const QFileInfo before(target);
    const bool regular = before.exists() && !before.isSymLink() && before.isFile();
    const QDateTime oldTime = regular ? before.lastModified() : QDateTime();
    const qint64 oldSize = regular ? before.size() : -1;
    // A FIFO, a device or a folder under the file's name is nothing of ours to replace; a
    // symbolic link is, as a name in our folder.
    if (!before.isSymLink() && before.exists() && !before.isFile()) {
        setError(error, QStringLiteral("cannot write %1: it is not a regular file").arg(target));
        return false;
    }
    // A file its owner made read-only is not to be replaced, though its folder would allow it
    // (and root may write anything).
    if (regular && (!before.isWritable() || !(before.permissions() & QFileDevice::WriteOwner))) {
        setError(error, QStringLiteral("cannot write %1: the file is read-only").arg(target));
        return false;
    }
    const QString prefix = before.absolutePath() + QStringLiteral("/.") + before.fileName() +
                           kTempMarker + QString::number(QCoreApplication::applicationPid()) +
                           QLatin1Char('.');
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QFile out;
    for (int attempt = 0; attempt < 8 && !out.isOpen(); ++attempt) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
        out.setFileName(name);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo::exists(name))
            break;
    }
    if (!out.isOpen()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
        return false;
    }
    if (regular)
        out.setPermissions(before.permissions());
    bool ok = out.write(content) == content.size() && out.flush();
#ifdef Q_OS_UNIX
    // The rename must not reach the disk before the bytes it names.
    ok = ok && ::fsync(out.handle()) == 0;
#endif
    const QString failure = out.errorString();
    out.close();
    if (!ok || out.error() != QFileDevice::NoError) {
        out.remove();
        setError(error, QStringLiteral("cannot write %1: %2").arg(target, failure));
        return false;
    }
    if (!replaceFile(out.fileName(), target, error)) {
        out.remove();
        return false;
    }
    // QSettings keeps a parsed copy of every file it opened and reads the file again only
    // when its size or modification time changed. A replacement of the same size written in
    // the same millisecond would go unseen: move its time on.
    if (oldTime.isValid() && oldSize == content.size() &&
        QFileInfo(target).lastModified() == oldTime) {
        QFile touched(target);
        if (touched.open(QIODevice::ReadWrite))
            touched.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
    }
    return true;
}

bool freeLock(const QString& file, QString* error) {
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!takeLock(lock, file, error))
        return false;
    removeLeftovers(file);
    return true;
}

bool writeAtomically(const QString& target, const QByteArray& content, QString* error) {
    // A store's own writes and a replacement never overlap, and a temporary file beside the
    // target is never a live writer's while the lock is held.
    QLockFile lock(target + QStringLiteral(".lock"));
    if (!takeLock(lock, target, error))
        return false;
    removeLeftovers(target);
    return writeLocked(target, content, error);
}

FileLock::FileLock(const QString& file)
    : file_(file), lock_(std::make_unique<QLockFile>(file + QStringLiteral(".lock"))) {}

FileLock::~FileLock() = default;

bool FileLock::take(QString* error) {
    if (!takeLock(*lock_, file_, error))
        return false;
    removeLeftovers(file_);
    return true;
}

bool renameOver(const QString& from, const QString& to, QString* error) {
    return replaceFile(from, to, error);
}

bool copyAtomically(const QString& source, const QString& target, QString* error) {
    QByteArray content;
    return readWhole(source, content, error) && writeAtomically(target, content, error);
}

bool updateFile(const QString& path, const std::function<bool(QByteArray&, QString*)>& edit,
                QString* error) {
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!takeLock(lock, path, error))
        return false;
    removeLeftovers(path);
    // Read only now: what another writer saved before we had the lock is kept.
    QByteArray content;
    if (!readData(path, content, error))
        return false;
    const QByteArray before = content;
    if (!edit(content, error))
        return false;
    if (content == before && QFileInfo::exists(path))
        return true;
    return writeLocked(path, content, error);
}

namespace {
// The private copies live in one folder per process, made with a random name and mode 0700,
// so no other user can put anything there. One left by a killed process is removed by the
// next process that needs one.
class CopyFolder {
public:
    QString path(QString* error) {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!dir_) {
            removeLeftFolders();
            dir_ = std::make_unique<QTemporaryDir>(
                QDir::tempPath() +
                QStringLiteral("/x7-ini-%1-XXXXXX").arg(QCoreApplication::applicationPid()));
        }
        if (!dir_->isValid()) {
            setError(error, QStringLiteral("cannot make a private folder in %1: %2")
                                .arg(QDir::tempPath(), dir_->errorString()));
            dir_.reset();
            return QString();
        }
        return dir_->path();
    }
    QString nextName(const QString& folder) {
        return folder + QStringLiteral("/copy-%1.ini").arg(++count_);
    }

private:
    static void removeLeftFolders() {
        const QDir temp(QDir::tempPath());
        for (const QFileInfo& f :
             temp.entryInfoList({QStringLiteral("x7-ini-*")}, QDir::Dirs | QDir::Hidden)) {
            bool ok = false;
            const qint64 pid = f.fileName().section(QLatin1Char('-'), 2, 2).toLongLong(&ok);
#ifdef Q_OS_UNIX
            if (f.ownerId() != ::getuid())
                continue;
#endif
            if (ok && !f.isSymLink() && processGone(pid))
                QDir(f.filePath()).removeRecursively();
        }
    }

    std::mutex mutex_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::atomic<quint64> count_{0};
};

CopyFolder& copyFolder() {
    static CopyFolder folder;
    return folder;
}

bool loadCopy(const QByteArray& content, QString& path, std::unique_ptr<QSettings>& settings,
              QString* error) {
    const QString folder = copyFolder().path(error);
    if (folder.isEmpty())
        return false;
    path = copyFolder().nextName(folder);
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        copy.write(content) != content.size() || !copy.flush()) {
        setError(error, QStringLiteral("cannot check the file: %1").arg(copy.errorString()));
        copy.remove();
        path.clear();
        return false;
    }
    copy.close();
    settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return true;
}
}  // namespace

IniCopy::IniCopy() : settings_(std::make_unique<QSettings>(QString(), QSettings::IniFormat)) {}

IniCopy::~IniCopy() {
    settings_.reset();
    if (!path_.isEmpty())
        QFile::remove(path_);
}

bool IniCopy::load(const QByteArray& content, QString* error) {
    settings_.reset();
    if (!path_.isEmpty())
        QFile::remove(path_);
    path_.clear();
    if (loadCopy(content, path_, settings_, error))
        return true;
    // Empty settings all the same, so that a caller may still read them.
    settings_ = std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    return false;
}

bool IniCopy::content(QByteArray& out, QString* error) {
    settings_->sync();
    QFile copy(path_);
    if (settings_->status() != QSettings::NoError || !copy.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot write the settings: %1").arg(copy.errorString()));
        return false;
    }
    out = copy.readAll();
    return true;
}

std::unique_ptr<IniCopy> readIni(const QString& path, QString* error) {
    QByteArray content;
    if (!readData(path, content, error))
        return nullptr;
    auto copy = std::make_unique<IniCopy>();
    if (!copy->load(content, error))
        return nullptr;
    return copy;
}

std::unique_ptr<IniCopy> readIniOrEmpty(const QString& path) {
    QString error;
    auto copy = readIni(path, &error);
    if (!copy) {
        qCWarning(lcStore).noquote() << error;
        copy = std::make_unique<IniCopy>();
    }
    return copy;
}

bool updateIni(const QString& path, const std::function<bool(QSettings&, QString*)>& edit,
               QString* error) {
    return updateFile(
        path,
        [&edit](QByteArray& content, QString* why) {
            IniCopy copy;
            return copy.load(content, why) && edit(copy.settings(), why) &&
                   copy.content(content, why);
        },
        error);
}

bool looksLikeIni(const QByteArray& content, QString* error, int* keyCount) {
    if (content.contains('\0')) {
        setError(error, QStringLiteral("the file holds binary data, not settings"));
        return false;
    }
    IniCopy copy;
    if (!copy.load(content, error))
        return false;
    const int keys = static_cast<int>(copy.settings().allKeys().size());
    if (keyCount)
        *keyCount = keys;
    if (copy.settings().status() != QSettings::NoError) {
        setError(error, QStringLiteral("the file is not a settings file"));
        return false;
    }
    return true;
}

QString desktopFolder() {
    return folder(QStandardPaths::DesktopLocation);
}
QString picturesFolder() {
    return folder(QStandardPaths::PicturesLocation);
}

}  // namespace FileOps
