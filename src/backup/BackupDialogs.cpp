/*
 * Runs the window's backup and restore conversations through DialogService, while Backup does the
 * file work. backUp asks for a target and calls create. restore asks for a source, lets plan check
 * the whole backup, shows the changes grouped by kind and asks once, then calls restore. The
 * caller applies the profile and reports through tellOutcome. Every text shown comes from text(),
 * which takes the language's message at the enum's number and falls back to English.
 */
#include "BackupDialogs.h"

#include <QFileInfo>
#include <utility>

#include "Backup.h"
#include "DialogService.h"
#include "FileOps.h"

namespace {
// The filter is shared by the save and open dialogs.
const QString kFilter = QStringLiteral("X7 backup (*.zip)");

// What a language file lacks is said in English.
QString english(BackupDialogs::Message m) {
    // The switch names every Message. The empty return after it is reached only for a value
    // outside the enum.
    switch (m) {
        case BackupDialogs::kBackUpTitle:
            return QStringLiteral("BACK UP");
        case BackupDialogs::kRestoreTitle:
            return QStringLiteral("RESTORE");
        case BackupDialogs::kBackedUp:
            return QStringLiteral(
                "Your profiles, macros, gun tables, settings and application rules "
                "are saved in:");
        case BackupDialogs::kBackUpFailed:
            return QStringLiteral("The backup was not made:");
        case BackupDialogs::kRestoreQuestion:
            return QStringLiteral(
                "Replace all your profiles, macros, gun tables, settings and "
                "application rules with those of this backup?");
        case BackupDialogs::kRestoreFailed:
            return QStringLiteral("Nothing was restored:");
        case BackupDialogs::kRestored:
            return QStringLiteral("Your files are restored.");
        case BackupDialogs::kNotApplied:
            return QStringLiteral(
                "Your files are restored, but the profile did not reach the "
                "mouse. Plug it in and press ALL SAVE.");
        case BackupDialogs::kAdded:
            return QStringLiteral("Added:");
        case BackupDialogs::kReplaced:
            return QStringLiteral("Replaced:");
        case BackupDialogs::kRemoved:
            return QStringLiteral("Removed:");
        case BackupDialogs::kProfileOnMouse:
            return QStringLiteral("Profile %1 is now on the mouse.");
        case BackupDialogs::kMouseLeftAsIs:
            return QStringLiteral(
                "The backup names no profile for the mouse: the mouse was left as it is.");
    }
    return QString();
}
}  // namespace

BackupDialogs::BackupDialogs(DialogService& dialogs, UserFiles files, Messages messages,
                             QString programVersion)
    : dialogs_(dialogs),
      files_(std::move(files)),
      messages_(std::move(messages)),
      programVersion_(std::move(programVersion)) {}

QString BackupDialogs::text(Message m) const {
    // An unset Messages function gives no text. The enum value is the list index, so kBackUpTitle
    // reads entry 7, and a list of fewer than 8 entries makes it fall back to English.
    const QString t = messages_ ? messages_().value(m) : QString();
    return t.isEmpty() ? english(m) : t;
}

bool BackupDialogs::backUp() {
    const QString target = dialogs_.getSaveFileName(
        text(kBackUpTitle), FileOps::desktopFolder() + QStringLiteral("/x7-backup.zip"), kFilter);
    // An empty path means the dialog was cancelled, and nothing is written.
    if (target.isEmpty())
        return false;
    QString error;
    if (!Backup::create(files_, target, programVersion_, &error)) {
        dialogs_.warning(text(kBackUpTitle), text(kBackUpFailed) + u'\n' + error);
        return false;
    }
    dialogs_.information(text(kBackUpTitle), text(kBackedUp) + u'\n' + target);
    return true;
}

bool BackupDialogs::restore() {
    const QString source =
        dialogs_.getOpenFileName(text(kRestoreTitle), FileOps::desktopFolder(), kFilter);
    // A cancelled open dialog leaves everything untouched.
    if (source.isEmpty())
        return false;
    Backup::Plan plan;
    QString error;
    if (!Backup::plan(files_, source, plan, &error)) {
        dialogs_.warning(text(kRestoreTitle), text(kRestoreFailed) + u'\n' + error);
        return false;
    }
    // What would change, one line per kind, so nobody has to guess what a sign means.
    QStringList lines;
    // Headings come in the order Add, Replace, Remove. Changes of kind Same are never listed.
    for (const auto& [kind, heading] : {std::pair{Backup::Change::Add, kAdded},
                                        {Backup::Change::Replace, kReplaced},
                                        {Backup::Change::Remove, kRemoved}}) {
        QStringList names;
        for (const Backup::Change& c : plan.changes)
            if (c.kind == kind)
                names << UserFiles::describe(c.member);
        // A kind with no members gets no line. For example, a backup that differs only in one
        // profile shows just the "Replaced:" line.
        if (!names.isEmpty())
            lines << text(heading) + u' ' + names.join(QStringLiteral(", "));
    }
    // An invalid creation time is shown as "?" instead of a date.
    const QString made =
        plan.created.isValid()
            ? plan.created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
            : QStringLiteral("?");
    // Declining returns false with nothing changed, since plan only reads the backup.
    if (!dialogs_.question(text(kRestoreTitle),
                           text(kRestoreQuestion) +
                               QStringLiteral("\n%1 (%2, %3)\n\n")
                                   .arg(QFileInfo(source).fileName(), made, plan.programVersion) +
                               lines.join(u'\n')))
        return false;
    // The error from restore follows the heading that nothing was restored.
    if (!Backup::restore(files_, plan, &error)) {
        dialogs_.warning(text(kRestoreTitle), text(kRestoreFailed) + u'\n' + error);
        return false;
    }
    return true;
}

void BackupDialogs::tellOutcome(const QString& applyError, std::optional<int> profile) {
    // An empty applyError means the apply succeeded. The shown profile is 1-based, so profile 0 is
    // shown as "Profile 1".
    if (applyError.isEmpty())
        dialogs_.information(
            text(kRestoreTitle),
            text(kRestored) + u'\n' +
                (profile ? text(kProfileOnMouse).arg(*profile + 1) : text(kMouseLeftAsIs)));
    else
        dialogs_.warning(text(kRestoreTitle), text(kNotApplied) + u'\n' + applyError);
}
