#include "FileOps.h"

#include <algorithm>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

namespace FileOps {

namespace {
// How long a live writer may hold a file's lock before we say so, and how long the maker of a
// lock file may take to write its name into it.
constexpr qint64 kLockWaitMs = 1500;
constexpr qint64 kLockNameMs = 100;

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

QString folder(QStandardPaths::StandardLocation location) {
    // A folder that does not exist would land in a file dialog's name field instead.
    const QString path = QStandardPaths::writableLocation(location);
    return path.isEmpty() || !QDir(path).exists() ? QDir::homePath() : path;
}
}  // namespace

bool readWhole(const QString& source, QByteArray& content, QString* error) {
    const QFileInfo info(source);
    if (!info.exists()) {
        // The program's arguments arrive decoded; bytes that are no UTF-8 cannot come back.
        if (source.contains(QChar::ReplacementCharacter))
            setError(
                error,
                QStringLiteral("cannot read %1: the file name is not valid UTF-8").arg(source));
        else
            setError(error, QStringLiteral("cannot read %1: there is no such file").arg(source));
        return false;
    }
    // Opening a FIFO waits for a writer, and a device such as /dev/zero never ends.
    if (!info.isFile()) {
        setError(error, QStringLiteral("cannot read %1: it is not a regular file").arg(source));
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(source, in.errorString()));
        return false;
    }
    return readStream(in, source, content, error);
}

bool readStream(QIODevice& in, const QString& name, QByteArray& content, QString* error) {
    content.clear();
    // Read in pieces up to one byte past the limit, whatever size the file claims.
    while (content.size() <= kMaxCopySize) {
        const QByteArray piece = in.read(kMaxCopySize + 1 - content.size());
        if (piece.isEmpty())
            break;
        content += piece;
    }
    if (content.size() > kMaxCopySize) {
        content.clear();
        setError(error, QStringLiteral("%1 is larger than %2 MiB: not one of our files")
                            .arg(name)
                            .arg(kMaxCopySize / (1024 * 1024)));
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
// Takes the lock QSettings uses to write `file`. A lock whose recorded process is gone is
// removed at once; one with no owner recorded (its maker died between making the file and
// naming itself) once that moment has surely passed; one a live process holds is waited for
// briefly, then `error` names the holder.
bool takeLock(QLockFile& lock, const QString& file, QString* error) {
    // Age says nothing about a lock's owner; only an owner that is gone frees it.
    lock.setStaleLockTime(0);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError) {
            setError(error, QStringLiteral("cannot lock %1 for writing").arg(file));
            return false;
        }
        qint64 pid = 0;
        QString host, app;
        if (!lock.getLockInfo(&pid, &host, &app)) {
            const QString lockPath = file + QStringLiteral(".lock");
            const QFileInfo info(lockPath);
            if (info.exists() &&
                info.lastModified().msecsTo(QDateTime::currentDateTime()) > kLockNameMs)
                QFile::remove(lockPath);
            continue;
        }
        if (waited.elapsed() > kLockWaitMs) {
            setError(error, QStringLiteral("%1 is being written by another program (%2, process "
                                           "%3); try again when it has finished")
                                .arg(file, app.isEmpty() ? QStringLiteral("unknown") : app)
                                .arg(pid));
            return false;
        }
        QThread::msleep(20);
    }
}

// A writer replaces a file through a temporary file beside it, "<name>.XXXXXX", and holds the
// file's lock meanwhile. With the lock held, such a file is what a killed writer left.
void removeLeftovers(const QString& file) {
    const QFileInfo info(file);
    const QString prefix = info.fileName() + QLatin1Char('.');
    const QDir dir = info.absoluteDir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const QStringView suffix = QStringView(name).mid(prefix.size());
        if (std::all_of(suffix.begin(), suffix.end(),
                        [](QChar c) { return c.isDigit() || (c.unicode() < 128 && c.isLetter()); }))
            QFile::remove(dir.filePath(name));
    }
}
}  // namespace

bool freeLock(const QString& file, QString* error) {
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!takeLock(lock, file, error))
        return false;
    removeLeftovers(file);
    return true;
}

bool writeAtomically(const QString& target, const QByteArray& content, QString* error) {
    // The same lock QSettings takes: a store's own write and a replacement never overlap, and
    // a temporary file beside the target is never a live writer's while the lock is held.
    QLockFile lock(target + QStringLiteral(".lock"));
    if (!takeLock(lock, target, error))
        return false;
    const QFileInfo before(target);
    const QDateTime oldTime = before.exists() ? before.lastModified() : QDateTime();
    const qint64 oldSize = before.exists() ? before.size() : -1;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
        return false;
    }
    if (out.write(content) != content.size() || !out.commit()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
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

bool copyAtomically(const QString& source, const QString& target, QString* error) {
    QByteArray content;
    return readWhole(source, content, error) && writeAtomically(target, content, error);
}

namespace {
// QSettings parses files only. The probes live in one folder of their own, named after the
// process that made them; one left by a killed process is removed by the next probe.
constexpr qint64 kProbeLifeMs = 60 * 1000;

QString probeFolder() {
    QString name = QStringLiteral("x7-probes");
#ifdef Q_OS_UNIX
    name += QLatin1Char('-') + QString::number(::getuid());
#endif
    return QDir::tempPath() + QLatin1Char('/') + name;
}

bool ownerGone(const QFileInfo& probe) {
#ifdef Q_OS_UNIX
    // probe-<pid>-XXXXXX.ini
    bool ok = false;
    const qint64 pid = probe.fileName().section(QLatin1Char('-'), 1, 1).toLongLong(&ok);
    if (ok && pid > 0)
        return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#endif
    return probe.lastModified().msecsTo(QDateTime::currentDateTime()) > kProbeLifeMs;
}

void removeLeftProbes(const QString& folder) {
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("probe-*")}, QDir::Files))
        if (ownerGone(f))
            QFile::remove(f.filePath());
}
}  // namespace

bool looksLikeIni(const QByteArray& content, QString* error, int* keyCount) {
    if (content.contains('\0')) {
        setError(error, QStringLiteral("the file holds binary data, not settings"));
        return false;
    }
    const QString folder = probeFolder();
    QDir().mkpath(folder);
    removeLeftProbes(folder);
    // A private copy also keeps QSettings' cache of parsed files away from ours.
    QTemporaryFile probe(
        folder + QStringLiteral("/probe-%1-XXXXXX.ini").arg(QCoreApplication::applicationPid()));
    if (!probe.open() || probe.write(content) != content.size() || !probe.flush()) {
        setError(error, QStringLiteral("cannot check the file: %1").arg(probe.errorString()));
        return false;
    }
    probe.close();
    QSettings settings(probe.fileName(), QSettings::IniFormat);
    const int keys = static_cast<int>(settings.allKeys().size());
    if (keyCount)
        *keyCount = keys;
    if (settings.status() != QSettings::NoError) {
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
