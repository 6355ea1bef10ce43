#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "UserFiles.h"

class DialogService;

// The window's BACK UP and RESTORE: the file dialog of profile SAVE / LOAD, one question before
// a restore replaces everything, and every failure told in a message box in the user's
// language (the language's messages, English where it has none).
class BackupDialogs {
public:
    using Messages = std::function<QStringList()>;
    BackupDialogs(DialogService& dialogs, UserFiles files, Messages messages,
                  QString programVersion);

    // Asks where to write the backup and writes it. True when it was written.
    bool backUp();
    // Asks for a backup, checks it whole, asks once, and replaces the user's files. True when
    // they were replaced: the caller then reads everything again and puts the profile on the
    // mouse.
    bool restore();
    // After a restore and the apply that follows it: says the files are restored and which
    // profile went to the mouse (`profile`, 0-based; none: the mouse was left as it is), or,
    // with `applyError`, that the profile did not reach the mouse.
    void tellOutcome(const QString& applyError, std::optional<int> profile);

    // The messages' numbers in the language files ([msg]).
    enum Message {
        kBackUpTitle = 7,
        kRestoreTitle,
        kBackedUp,
        kBackUpFailed,
        kRestoreQuestion,
        kRestoreFailed,
        kRestored,
        kNotApplied,
        kAdded,
        kReplaced,
        kRemoved,
        kProfileOnMouse,
        kMouseLeftAsIs,
    };

private:
    QString text(Message m) const;

    DialogService& dialogs_;
    UserFiles files_;
    Messages messages_;
    QString programVersion_;
};
