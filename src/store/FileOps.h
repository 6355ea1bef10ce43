#pragma once

#include <QIODevice>
#include <QString>

// File replacement that never leaves a reader a half-written or missing file: the source is
// read whole first, and the target is only replaced (written beside, then renamed) once a
// complete copy exists. Used by every import, export and reset of the stores.
namespace FileOps {

// Files the stores copy are small INI files; anything larger is not one of ours.
constexpr qint64 kMaxCopySize = 4 * 1024 * 1024;

// Reads `source` whole. False, with `error` set, when it is missing, unreadable, not a
// regular file (a FIFO would block for ever, a device never end) or too large.
bool readWhole(const QString& source, QByteArray& content, QString* error);

// Reads an open stream (standard input, say) to its end, refusing more than kMaxCopySize.
bool readStream(QIODevice& in, const QString& name, QByteArray& content, QString* error);

// Makes sure the lock QSettings takes to write `file` can be had soon, and removes what a
// writer killed while it saved `file` left: its lock and its temporary file beside `file`
// ("<name>.XXXXXX"). Only for files in the program's own folders. A lock a live process
// holds is waited for briefly, then `error` says who holds it and false comes back.
bool freeLock(const QString& file, QString* error);

// Replaces `target` by `content` through a temporary file beside it and a rename, holding
// the target's lock meanwhile (see freeLock).
bool writeAtomically(const QString& target, const QByteArray& content, QString* error);

// readWhole + writeAtomically. The target is untouched when either step fails.
bool copyAtomically(const QString& source, const QString& target, QString* error);

// True when `content` reads as an INI file of QSettings (no NUL bytes, no parse error). The
// stores refuse to take anything else in place of one of their files. `keyCount`, when given,
// receives the number of keys the file holds.
bool looksLikeIni(const QByteArray& content, QString* error, int* keyCount = nullptr);

// The user's desktop and pictures folders, the start folders of the file dialogs.
QString desktopFolder();
QString picturesFolder();

}  // namespace FileOps
