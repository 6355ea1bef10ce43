// The rules of follow-apps: which profile each application gets. Lines of the file that are
// not rules are named with their line number on stderr and left as they are.
#include "AppRules.h"
#include "Cli.h"
#include "ProfileStore.h"

namespace {

void reportProblems(CliContext& ctx, const QString& path, const AppRules& rules) {
    for (const AppRules::Problem& p : rules.problems())
        ctx.err << "x7ctl: " << path << ':' << p.line << ": " << p.message << Qt::endl;
}

std::optional<int> profileArgument(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > ProfileStore::kProfileCount)
        return std::nullopt;
    return n - 1;
}

int apps(CliContext& ctx) {
    const QString usageText =
        QStringLiteral("usage: x7ctl apps list | add APP N | rm APP | default N   (N is 1 to 10)");
    if (ctx.args.isEmpty())
        return ctx.usage(usageText);
    const QString sub = ctx.args.takeFirst();
    const QString path = AppRules::defaultPath();
    AppRules rules;
    QString error;

    if (sub == QLatin1String("list") && ctx.args.isEmpty()) {
        if (!rules.load(path, &error))
            return ctx.usage(error);
        reportProblems(ctx, path, rules);
        for (const AppRules::Rule& r : rules.rules())
            ctx.out << r.app << " = " << r.profile + 1 << Qt::endl;
        if (const auto d = rules.defaultProfile())
            ctx.out << "default = " << *d + 1 << Qt::endl;
        return kExitOk;
    }

    std::optional<int> profile;
    QString app;
    if (sub == QLatin1String("add") && ctx.args.size() == 2) {
        app = ctx.args.at(0).trimmed();
        if (const QString bad = AppRules::badAppName(app); !bad.isEmpty())
            return ctx.usage(bad);
        if (!(profile = profileArgument(ctx.args.at(1))))
            return ctx.usage(QStringLiteral("profiles are numbered 1 to 10"));
    } else if (sub == QLatin1String("rm") && ctx.args.size() == 1) {
        app = ctx.args.at(0).trimmed();
    } else if (sub == QLatin1String("default") && ctx.args.size() == 1) {
        if (!(profile = profileArgument(ctx.args.at(0))))
            return ctx.usage(QStringLiteral("profiles are numbered 1 to 10"));
    } else {
        return ctx.usage(usageText);
    }

    // The file is read under its lock: several edits at once all keep their change.
    const bool saved = AppRules::update(
        path,
        [&](AppRules& current, QString* why) {
            reportProblems(ctx, path, current);
            if (sub == QLatin1String("add")) {
                current.setRule(app, *profile);
            } else if (sub == QLatin1String("default")) {
                current.setDefaultProfile(*profile);
            } else if (!current.removeRule(app)) {
                *why = QStringLiteral("no rule for %1").arg(app);
                return false;
            }
            return true;
        },
        &error);
    if (!saved)
        return ctx.usage(error);
    return kExitOk;
}

const CliRegistration reg("apps",
                          "apps list | add APP N | rm APP | default N   profiles for follow-apps",
                          apps);

}  // namespace
