// Profile files: export, import and reset, as the profile menu does them; switching the
// mouse's profile is in cmd_profile_device.cpp.
#include "Cli.h"
#include "ProfileStore.h"

// "switch" and "current" talk to the mouse; cmd_profile_device.cpp sets this where it is built.
int (*profileOnDevice)(CliContext& ctx) = nullptr;

namespace {

int profile(CliContext& ctx) {
    const QString usageText = QStringLiteral(
        "usage: x7ctl profile export N FILE | import N FILE | reset N | switch N | "
        "current   (N is 1 to 10)");
    if (!ctx.args.isEmpty() && (ctx.args.first() == QLatin1String("switch") ||
                                ctx.args.first() == QLatin1String("current"))) {
        if (!profileOnDevice)
            return ctx.usage(
                QStringLiteral("profile %1 is not available on this system").arg(ctx.args.first()));
        return profileOnDevice(ctx);
    }
    if (ctx.args.size() < 2)
        return ctx.usage(usageText);
    const QString sub = ctx.args.takeFirst();
    bool ok = false;
    const int n = ctx.args.takeFirst().toInt(&ok);
    if (!ok || n < 1 || n > ProfileStore::kProfileCount)
        return ctx.usage(QStringLiteral("profiles are numbered 1 to 10"));
    ProfileStore store(dataFolders().user, nullptr, dataFolders().factory);
    QString error;
    if (sub == QLatin1String("export") && ctx.args.size() == 1) {
        if (!store.exportProfile(n - 1, ctx.args.first(), &error))
            return ctx.usage(error);
        return kExitOk;
    }
    if (sub == QLatin1String("import") && ctx.args.size() == 1) {
        if (!store.importProfile(n - 1, ctx.args.first(), &error))
            return ctx.usage(error + QStringLiteral("; profile %1 is unchanged").arg(n));
        return kExitOk;
    }
    if (sub == QLatin1String("reset") && ctx.args.isEmpty()) {
        if (!store.importProfile(n - 1, store.factoryPath(), &error))
            return ctx.usage(error + QStringLiteral("; profile %1 is unchanged").arg(n));
        return kExitOk;
    }
    return ctx.usage(usageText);
}

const CliRegistration reg("profile",
                          "profile export N FILE | import N FILE | reset N | switch N | current",
                          profile);

}  // namespace
