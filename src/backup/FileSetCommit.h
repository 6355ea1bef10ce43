#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "FileOps.h"

#include "UserFiles.h"

// Replaces a set of the user's files all together or not at all, across folders, in a way a
// kill at any moment cannot leave half done:
//   1. each new file is written beside its target as ".<name>.x7restore" (a name no user file
//      has), under the locks of every target;
//   2. a journal listing the changes is written in one rename: from here on the new set is
//      what the folder holds;
//   3. the staged files are renamed over their targets, the removed ones removed, and the
//      journal goes last.
// A process killed before 2 leaves staged files that the next recover() removes (the old set
// stays); one killed after 2 leaves a journal that recover() carries out (the new set). Every
// program that reads the user's files calls recover() before it reads them.
class FileSetCommit {
public:
    explicit FileSetCommit(const UserFiles& files);

    // The members in the new set with their contents; a member of the set today that is not
    // listed and is in `remove` goes.
    void put(const QString& member, const QByteArray& content);
    void remove(const QString& member);

    // Carries out the change. False, with `error` set, when it cannot be done; the user's
    // files are then as they were, unless `error` says the change is finished at the next
    // start.
    bool commit(QString* error);

    // Finishes or undoes what a killed commit left. False, with `error` set (a whole sentence:
    // a restore is still running, or one did not finish and why), when that work cannot be
    // done now.
    static bool recover(const UserFiles& files, QString* error);

    static QString journalPath(const UserFiles& files);

private:
    // Steps 1 and 2 with the targets' `locks` taken; false when the change cannot be made.
    bool stageAll(std::vector<std::unique_ptr<FileOps::FileLock>>& locks, QString* error);

    struct Change {
        QString member;
        bool put = false;
        QByteArray content;
    };
    const UserFiles& files_;
    QList<Change> changes_;
};
