// All of the user's files in one file and back: "backup FILE" writes it, "restore FILE" checks
// it whole, replaces the user's files all together and puts the profile last applied on the
// mouse; "--dry-run" only lists what would change.
#include "Backup.h"
#include "Cli.h"
#include "CliSession.h"
#include "MouseSession.h"
#include "MouseSettings.h"
#ifdef X7_FOLLOW_APPS
#include "FollowSetup.h"
#endif

namespace {

QString changeWord(Backup::Change::Kind kind) {
    switch (kind) {
        case Backup::Change::Add:
            return QStringLiteral("add");
        case Backup::Change::Replace:
            return QStringLiteral("replace");
        case Backup::Change::Remove:
            return QStringLiteral("remove");
        case Backup::Change::Same:
            break;
    }
    return QStringLiteral("same");
}

int backup(CliContext& ctx) {
    if (ctx.args.size() != 1)
        return ctx.usage(QStringLiteral("usage: x7ctl backup FILE"));
    QString error;
    QStringList saved;
    if (!Backup::create(userFiles(), ctx.args.first(), QStringLiteral(X7_VERSION), &error, &saved))
        return ctx.deviceError(error);
    ctx.out << "backed up " << saved.size() << " files to " << ctx.args.first() << Qt::endl;
    return kExitOk;
}

// After the files, the mouse: it gets the profile the restored configuration says it holds.
int applyRestored(CliContext& ctx) {
    CliSession s(ctx);
    const std::optional<int> profile = s.config.appliedProfile();
    if (!profile) {
        ctx.out << "the backup names no profile applied to the mouse; the mouse is left as it is"
                << Qt::endl;
        return kExitOk;
    }
    const int n = *profile + 1;
    if (!s.link() || !ctx.mousePresent()) {
        ctx.out << "no X7 attached: profile " << n << " goes to the mouse with \"x7ctl profile "
                << "switch " << n << "\" once it is plugged in" << Qt::endl;
        return kExitOk;
    }
    QString error;
    QStringList notes;
    const bool applied = s.session().apply(*profile, MouseSettings::All, &error, &notes);
    for (const QString& note : notes)
        ctx.err << "x7ctl: " << note << Qt::endl;
    if (!applied)
        return ctx.deviceError(
            QStringLiteral("your files are restored, but profile %1 did not reach the mouse: "
                           "%2; try \"x7ctl profile switch %1\"")
                .arg(n)
                .arg(error));
    ctx.out << "applied profile " << n << " to the mouse" << Qt::endl;
    return kExitOk;
}

int restore(CliContext& ctx) {
    const bool dryRun = ctx.args.removeAll(QStringLiteral("--dry-run")) > 0;
    if (ctx.args.size() != 1)
        return ctx.usage(QStringLiteral("usage: x7ctl restore FILE [--dry-run]"));
    const QString source = ctx.args.first();
#ifdef X7_FOLLOW_APPS
    // The window holds the profiles it shows and would write its own back over the restore.
    if (!dryRun && configWindowOpen())
        return ctx.deviceError(QStringLiteral(
            "the X7 window is open: use RESTORE in its options panel, or close it first"));
#endif
    const UserFiles files = userFiles();
    Backup::Plan plan;
    QString error;
    if (!Backup::plan(files, source, plan, &error))
        return ctx.usage(error + QStringLiteral("; nothing was changed"));
    if (dryRun) {
        for (const Backup::Change& c : plan.changes)
            if (c.kind != Backup::Change::Same)
                ctx.out << changeWord(c.kind).leftJustified(8) << c.member << "  ("
                        << UserFiles::describe(c.member) << ')' << Qt::endl;
        ctx.out << plan.changed() << " of your files would change; "
                << plan.changes.size() - plan.changed() << " stay as they are" << Qt::endl;
        return kExitOk;
    }
    if (!Backup::restore(files, plan, &error))
        return ctx.deviceError(error);
    const int changed = plan.changed();
    ctx.out << "restored " << source << ": " << changed << (changed == 1 ? " file" : " files")
            << " changed" << Qt::endl;
    return applyRestored(ctx);
}

const CliRegistration regBackup(
    "backup", "backup FILE                all your files (profiles, macros, ...) in one file",
    backup);
const CliRegistration regRestore(
    "restore", "restore FILE [--dry-run]   put back the files of a backup, then the profile",
    restore);

}  // namespace
