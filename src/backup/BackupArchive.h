#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A backup file is a zip archive of plain files, one member per user file, which any archive
// tool opens. Reading trusts nothing in it: only regular files are taken, names must be plain
// relative paths, and sizes are capped whatever the headers claim.
namespace BackupArchive {

struct Member {
    QString name;
    QByteArray content;
};

// Every member is one of our small files; a backup holds a few hundred at most.
constexpr qint64 kMaxMemberSize = 4 * 1024 * 1024;
constexpr qint64 kMaxTotalSize = 64 * 1024 * 1024;
constexpr int kMaxMembers = 4096;

// The archive's bytes. False, with `error` set, when libarchive fails.
bool pack(const QList<Member>& members, QByteArray& out, QString* error);
// The members of an archive's bytes, in their order. False, with `error` saying what is wrong
// (not a zip archive, a truncated one, a link, a name leading outside, a member too large, a
// name twice), when the archive is not one to take.
bool unpack(const QByteArray& archive, QList<Member>& members, QString* error);

}  // namespace BackupArchive
