// The mouse's current profile: "profile switch N" makes N current as the window's profile
// menu does (the mouse, and the pointer settings the profile keeps); "profile current"
// prints the one the mouse is on.
#include "Cli.h"
#include "FollowSetup.h"

namespace {
constexpr int kConfirmTimeoutMs = 5000;

int noAnswer(CliContext& ctx) {
    return ctx.deviceError(QStringLiteral("no answer from the device"));
}

int current(CliContext& ctx) {
    if (!ctx.args.isEmpty())
        return ctx.usage(QStringLiteral("profile current takes no arguments"));
    ProfileSwitching s(ctx);
    if (!s.ok())
        return kExitDevice;
    const std::optional<int> profile = s.profileSwitch->deviceProfile();
    if (!profile)
        return noAnswer(ctx);
    ctx.out << *profile + 1 << Qt::endl;
    return kExitOk;
}

int switchTo(CliContext& ctx) {
    bool ok = false;
    const int n = ctx.args.size() == 1 ? ctx.args.first().toInt(&ok) : 0;
    if (!ok || n < 1 || n > ProfileStore::kProfileCount)
        return ctx.usage(QStringLiteral("profile switch takes a profile number from 1 to 10"));
    // The window edits the profile it shows; a switch behind its back would send its edits
    // to another profile on the mouse.
    if (ProfileSwitching::windowOpen())
        return ctx.deviceError(
            QStringLiteral("the X7 window is open: choose the profile in its profile menu"));
    ProfileSwitching s(ctx);
    if (!s.ok())
        return kExitDevice;
    if (!s.profileSwitch->deviceProfile())
        return noAnswer(ctx);
    s.profileSwitch->switchTo(n - 1);
    if (!s.profileSwitch->deviceIsOn(n - 1, kConfirmTimeoutMs))
        return ctx.deviceError(QStringLiteral("the device did not take profile %1").arg(n));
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
