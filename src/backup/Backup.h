#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "BackupArchive.h"
#include "UserFiles.h"

// All of the user's files in one file, and back: the ten profiles, the configuration, the gun
// tables, every macro (each keeps its slot in its own file), and the application rules, with a
// manifest ("manifest.json") that says what the file is, which program made it, when, and what
// each part is.
namespace Backup {

constexpr int kFormatVersion = 1;
inline const QString kManifestMember = QStringLiteral("manifest.json");
inline const QString kFormatName = QStringLiteral("x7config backup");

// Writes the backup of `files` to `target` (crash-safely: a complete file or the old one).
// `saved`, when given, receives the members written.
bool create(const UserFiles& files, const QString& target, const QString& programVersion,
            QString* error, QStringList* saved = nullptr);

struct Change {
    enum Kind { Add, Replace, Remove, Same };
    QString member;
    Kind kind;
};

// A backup read and checked whole, and what restoring it would change.
struct Plan {
    QList<BackupArchive::Member> members;  // without the manifest
    QList<Change> changes;
    QString programVersion;
    QDateTime created;
    int changed() const;
};

// Reads `source` and checks everything before anything is changed: the manifest and its
// version, every part against its format and the list of names the user's files may have,
// sizes. False, with one line in `error`, when the backup is not one to restore.
bool plan(const UserFiles& files, const QString& source, Plan& out, QString* error);

// Makes the user's files those of the backup, all together or not at all.
bool restore(const UserFiles& files, const Plan& plan, QString* error);

}  // namespace Backup
