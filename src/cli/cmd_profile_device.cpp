// Putting a profile on the mouse: "profile switch N" applies the whole profile, as the window's
// ALL SAVE does (and the pointer settings it keeps); "profile current" prints the profile the
// mouse holds, as the computer remembers it.
#include "Cli.h"
#include "CliSession.h"
#include "FollowSetup.h"
#include "MouseSession.h"
#include "MouseSettings.h"

namespace {

int current(CliContext& ctx) {
    if (!ctx.args.isEmpty())
        return ctx.usage(QStringLiteral("profile current takes no arguments"));
    CliSession s(ctx);
    const std::optional<int> profile = s.config.appliedProfile();
    if (s.config.mouseHoldsNoProfile())
        ctx.out << "none: the last switch was cut short, and the mouse holds parts of two "
                   "profiles"
                << Qt::endl;
    else if (!profile)
        ctx.out << "none: no profile was applied to the mouse from this computer yet" << Qt::endl;
    else
        ctx.out << *profile + 1 << Qt::endl;
    return kExitOk;
}

int switchTo(CliContext& ctx) {
    bool ok = false;
    const int n = ctx.args.size() == 1 ? ctx.args.first().toInt(&ok) : 0;
    if (!ok || n < 1 || n > ProfileStore::kProfileCount)
        return ctx.usage(QStringLiteral("profile switch takes a profile number from 1 to 10"));
    // The window edits the profile it shows; a switch behind its back would leave its pages
    // showing one profile while the mouse holds another.
    if (configWindowOpen())
        return ctx.deviceError(
            QStringLiteral("the X7 window is open: choose the profile there and press ALL SAVE"));
    CliSession s(ctx);
    QString error;
    // An unreadable profile reads as the factory values: those are not the profile asked for.
    if (!s.profiles.readable(n - 1, &error))
        return ctx.deviceError(error + QStringLiteral("; nothing was sent"));
    if (!s.mouse())
        return kExitDevice;
    QStringList notes;
    const bool applied = s.session().apply(n - 1, MouseSettings::All, &error, &notes);
    for (const QString& note : notes)
        ctx.err << "x7ctl: " << note << Qt::endl;
    if (!applied)
        return ctx.deviceError(error);
    // Only the computer knows which profile the mouse holds; a switch it cannot record would
    // leave later edits going to the old one.
    if (!s.config.sync(&error))
        return ctx.deviceError(
            QStringLiteral("the mouse holds profile %1, but it could not be recorded: %2")
                .arg(n)
                .arg(error));
    ctx.out << n << Qt::endl;
    return kExitOk;
}
}  // namespace

extern int (*profileOnDevice)(CliContext& ctx);

namespace {
// The profile command hands its "switch" and "current" forms here.
int onDevice(CliContext& ctx) {
    const QString sub = ctx.args.takeFirst();
    return sub == QLatin1String("current") ? current(ctx) : switchTo(ctx);
}
[[maybe_unused]] const bool registered = (profileOnDevice = onDevice, true);
}  // namespace
