#pragma once

#include <QString>
#include <QStringList>

// The user's own files that a backup carries, each known by the name it has inside a backup:
// "setting/p1.bin" ... "setting/p10.bin", "setting/apConfig.bin", "gun/gunData<N>.bin",
// "gun/selGunData.bin", "macro/<name>.bin" and "apps.ini" (the application rules). Nothing
// else is ever read into or written from a backup: the factory files, locks, temporary files
// and the simulated mouse's state are not the user's settings.
class UserFiles {
public:
    // The rules file lives outside the data folder; an empty `rulesPath` means a build without
    // application rules.
    UserFiles(QString userDir, QString rulesPath);

    // The member names of the files there now, in a stable order.
    QStringList present() const;
    // The members whose name is taken by something that is not a regular file (a FIFO, a
    // folder, a device): present() leaves them out.
    QStringList notFiles() const;
    // Where a member lives; an empty string for a name a backup may not hold (a path outside
    // the folders, a link's name, a file of the program's own).
    QString pathOf(const QString& member) const;
    // What a member is, in words, for the manifest and for a dry run.
    static QString describe(const QString& member);
    // Whether a member is one of the ten profiles ("setting/p1.bin" ... "setting/p10.bin").
    static bool isProfile(const QString& member);
    // The folders the members live in.
    QStringList folders() const;

    static inline const QString kRulesMember = QStringLiteral("apps.ini");
    static inline const QString kConfigMember = QStringLiteral("setting/apConfig.bin");

private:
    QString userDir_;
    QString rulesPath_;
};
