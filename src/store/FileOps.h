#pragma once

#include <QIODevice>
#include <QLockFile>
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>

// File replacement that never leaves a reader a half-written or missing file: the source is
// read whole first, and the target is only replaced (written beside, then renamed) once a
// complete copy exists. Used by every import, export, reset and save of the stores.
//
// The promises every store keeps through these functions:
// - a save replaces the file's name in its folder, never what a symbolic link there points to,
//   so nothing outside the data folder is written;
// - the only files a save removes are its own temporary files (".<name>.x7tmp.<pid>.XXXXXX"),
//   and only those whose writer has ended;
// - every wait (for a lock, for a file to open) is bounded, and the error says what blocks.
namespace FileOps {

// Files the stores copy are small INI files; anything larger is not one of ours.
constexpr qint64 kMaxCopySize = 4 * 1024 * 1024;
// How long a save waits for the lock of its file before it gives up with an error.
constexpr qint64 kLockDeadlineMs = 3000;

// Reads `source` whole. False, with `error` set, when it is missing, unreadable, not a
// regular file (a FIFO would block for ever, a device never end) or too large.
bool readWhole(const QString& source, QByteArray& content, QString* error,
               qint64 limit = kMaxCopySize);

// readWhole for the stores' own files: a missing file reads as empty.
bool readData(const QString& path, QByteArray& content, QString* error);

// Reads an open stream (standard input, say) to its end, refusing more than kMaxCopySize.
bool readStream(QIODevice& in, const QString& name, QByteArray& content, QString* error,
                qint64 limit = kMaxCopySize);

// Makes sure the lock of `file` can be had within kLockDeadlineMs, and removes what a writer
// killed while it saved `file` left beside it: its lock and its temporary file. A lock a live
// process holds, one left by another computer, or one that cannot be removed is named in
// `error` and false comes back.
bool freeLock(const QString& file, QString* error);

// Replaces `target` by `content` through a temporary file beside it and a rename, holding
// the target's lock meanwhile (see freeLock).
bool writeAtomically(const QString& target, const QByteArray& content, QString* error);

// The lock a save of `file` takes, held by work that spans several files (a restore) so that
// no save of one of them runs in between. Taken as a save takes it, within kLockDeadlineMs.
class FileLock {
public:
    explicit FileLock(const QString& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // False, with `error` saying what blocks, when the lock cannot be had. Once taken, what a
    // killed writer left beside the file is removed.
    bool take(QString* error);

private:
    QString file_;
    std::unique_ptr<QLockFile> lock_;
};

// writeAtomically for a caller that holds the target's lock.
bool writeLocked(const QString& target, const QByteArray& content, QString* error);
// Puts the file `from` under the name `to` in one step; a symbolic link named `to` is replaced,
// never followed.
bool renameOver(const QString& from, const QString& to, QString* error);

// readWhole + writeAtomically. The target is untouched when either step fails.
bool copyAtomically(const QString& source, const QString& target, QString* error);

// Read-modify-write of `path` under its lock: `edit` gets the file's bytes as they are now
// (empty when it is missing) and changes them; false from `edit` (with `error` set) leaves the
// file as it is. Two processes editing at once both keep their change.
bool updateFile(const QString& path, const std::function<bool(QByteArray&, QString*)>& edit,
                QString* error);

// A settings file parsed from its bytes through a private copy: QSettings never opens the
// file itself, so it neither blocks on a FIFO, nor trusts its cache of the file, nor writes
// over it behind our back.
class IniCopy {
public:
    IniCopy();
    ~IniCopy();
    IniCopy(const IniCopy&) = delete;
    IniCopy& operator=(const IniCopy&) = delete;

    // False, with `error` set, when the bytes are not a settings file or no private copy can
    // be made. The settings are empty then.
    bool load(const QByteArray& content, QString* error);
    QSettings& settings() { return *settings_; }
    const QSettings& settings() const { return *settings_; }
    // The settings as a file's bytes.
    bool content(QByteArray& out, QString* error);

private:
    QString path_;
    std::unique_ptr<QSettings> settings_;
};

// The settings file at `path` as it is now (a missing one is empty). Null, with `error` set,
// when it cannot be read.
std::unique_ptr<IniCopy> readIni(const QString& path, QString* error);
// The same for a file read as the program goes: one that cannot be read is said in the log
// and reads as empty.
std::unique_ptr<IniCopy> readIniOrEmpty(const QString& path);

// updateFile for settings files: `edit` changes the file's settings as they are now.
bool updateIni(const QString& path, const std::function<bool(QSettings&, QString*)>& edit,
               QString* error);

// True when `content` reads as an INI file of QSettings (no NUL bytes, no parse error). The
// stores refuse to take anything else in place of one of their files. `keyCount`, when given,
// receives the number of keys the file holds.
bool looksLikeIni(const QByteArray& content, QString* error, int* keyCount = nullptr);

// The user's desktop and pictures folders, the start folders of the file dialogs.
QString desktopFolder();
QString picturesFolder();

}  // namespace FileOps
