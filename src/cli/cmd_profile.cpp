// Profile files: export, import and reset, as the profile menu does them; switching the
// mouse's profile is in cmd_profile_device.cpp.
#include "ApConfig.h"
#include "Cli.h"
#include "MacroLibrary.h"
#include "MouseSettings.h"
#include "ProfileStore.h"
#include "ReportRate.h"

// "switch" and "current" talk to the mouse; cmd_profile_device.cpp sets this where it is built.
int (*profileOnDevice)(CliContext& ctx) = nullptr;

namespace {

// Formats a colour as #RRGGBB in upper case, each channel padded to two hex digits. Example: r
// 255, g 0, b 128 gives "#FF0080".
QString hexColor(const colors::Rgb& c) {
    return QStringLiteral("#%1%2%3")
        .arg(c.r, 2, 16, QLatin1Char('0'))
        .arg(c.g, 2, 16, QLatin1Char('0'))
        .arg(c.b, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// An unset pointer setting means the profile leaves the desktop's own value alone.
QString optionalNumber(const std::optional<int>& n) {
    return n ? QString::number(*n) : QStringLiteral("not set (the desktop's is kept)");
}

// A profile's settings in units, as they stand in its file.
int show(CliContext& ctx, const ProfileStore& store, int profile) {
    // Reads the profile's values straight from its stored keys; profile is zero-based here.
    const MouseSettings m =
        MouseSettings::read([&](const QString& key) { return store.valueOf(profile, key); });
    // The configuration is only asked which profile was last applied, so that one can be marked.
    const ApConfig config(dataFolders().user, nullptr, dataFolders().factory);
    const MacroLibrary macros(dataFolders().user, nullptr, [] { return -1; });
    QTextStream& out = ctx.out;
    // Printed one-based, so index 0 shows as profile 1.
    out << "profile " << profile + 1
        << (config.appliedProfile() == profile ? " (on the mouse)" : "") << Qt::endl;
    out << "rate: " << m.rateHz << " Hz" << Qt::endl;
    if (m.storedDpi) {
        QStringList words;
        // A stage value of 0 or below prints as off.
        for (int v : *m.storedDpi)
            words << (v > 0 ? QString::number(v) : QStringLiteral("off"));
        out << "dpi: " << words.join(u' ') << Qt::endl;
    } else {
        out << "dpi: the sensor's own stage defaults" << Qt::endl;
    }
    out << "stage: " << (m.stage > 0 ? QString::number(m.stage) : QStringLiteral("not set"))
        << Qt::endl;
    QStringList rgb, ids;
    for (const colors::Rgb& c : m.rgb)
        rgb << hexColor(c);
    for (uint8_t id : m.paletteIds)
        ids << QString::number(id);
    out << "indicator colours: " << rgb.join(u' ') << Qt::endl;
    out << "indicator palette ids: " << ids.join(u' ') << Qt::endl;
    const lighting::EffectInfo* effect = lighting::infoOf(m.light.effect);
    out << "lighting: " << effect->name;
    // Brightness and speed are printed only for effects that use them, in the same option form the
    // lighting command takes.
    if (effect->usesBrightness)
        out << " --brightness " << m.light.brightness;
    if (effect->usesSpeed)
        out << " --speed " << m.light.speed;
    out << Qt::endl;
    out << "cursor speed: " << optionalNumber(m.cursorSpeed) << Qt::endl;
    out << "scroll lines: " << optionalNumber(m.scrollLines) << Qt::endl;
    out << "double-click speed: " << optionalNumber(m.doubleClickSpeed) << Qt::endl;
    for (int b = 0; b < buttons::kButtons; ++b) {
        const buttons::Assignment a = buttons::decode(m.keys[b]);
        // macroSlot is one-based on the button, while macroAt takes a zero-based index.
        const QString macro =
            a.kind == buttons::Kind::Macro ? macros.macroAt(a.macroSlot - 1) : QString();
        out << "button " << b + 1 << ": " << buttons::describeLine(a, macro) << Qt::endl;
    }
    return kExitOk;
}

int profile(CliContext& ctx) {
    const QString usageText = QStringLiteral(
        "usage: x7ctl profile show N | export N FILE | import N FILE | reset N | switch N | "
        "current   (N is 1 to 10)");
    // switch and current are handed off before any number is parsed, because current takes none.
    // Without profileOnDevice set, both are refused.
    if (!ctx.args.isEmpty() && (ctx.args.first() == QLatin1String("switch") ||
                                ctx.args.first() == QLatin1String("current"))) {
        if (!profileOnDevice)
            return ctx.usage(
                QStringLiteral("profile %1 is not available on this system").arg(ctx.args.first()));
        return profileOnDevice(ctx);
    }
    // Every other form needs at least a subcommand and N.
    if (ctx.args.size() < 2)
        return ctx.usage(usageText);
    const QString sub = ctx.args.takeFirst();
    bool ok = false;
    const int n = ctx.args.takeFirst().toInt(&ok);
    // N is one-based on the command line and is passed on as n - 1.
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
        // A failed import leaves the stored profile as it was, and the message says so.
        if (!store.importProfile(n - 1, ctx.args.first(), &error))
            return ctx.usage(error + QStringLiteral("; profile %1 is unchanged").arg(n));
        return kExitOk;
    }
    if (sub == QLatin1String("show") && ctx.args.isEmpty())
        return show(ctx, store, n - 1);
    if (sub == QLatin1String("reset") && ctx.args.isEmpty()) {
        // reset is an import of the factory profile file into profile N.
        if (!store.importProfile(n - 1, store.factoryPath(), &error))
            return ctx.usage(error + QStringLiteral("; profile %1 is unchanged").arg(n));
        return kExitOk;
    }
    return ctx.usage(usageText);
}

// Registers the profile command when this namespace-scope object is initialised.
const CliRegistration reg("profile",
                          "profile show N | export N FILE | import N FILE | reset N | switch N | "
                          "current",
                          profile);

}  // namespace
