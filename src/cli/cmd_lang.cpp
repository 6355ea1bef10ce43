// Language files: the installed languages, and the check string a file must carry.
#include "Cli.h"
#include "FileOps.h"
#include "LanguageCatalog.h"

namespace {

int lang(CliContext& ctx) {
    const QString sub = ctx.args.isEmpty() ? QString() : ctx.args.takeFirst();
    if (sub == QLatin1String("list") && ctx.args.isEmpty()) {
        const QVariantMap languages = LanguageCatalog(dataFolders().factory).chkLanguages();
        for (auto it = languages.cbegin(); it != languages.cend(); ++it)
            ctx.out << it.key() << "  " << it.value().toString() << Qt::endl;
        return kExitOk;
    }
    if (sub == QLatin1String("check") && ctx.args.size() == 1) {
        const QString path = ctx.args.first();
        QByteArray content;
        QString error;
        if (!FileOps::readWhole(path, content, &error))
            return ctx.usage(error);
        int keys = 0;
        if (!FileOps::looksLikeIni(content, &error, &keys))
            return ctx.usage(QStringLiteral("%1: %2").arg(path, error));
        if (keys == 0)
            return ctx.usage(
                QStringLiteral("%1 holds no settings: it is not a language file").arg(path));
        const LanguageCatalog::Check check = LanguageCatalog::checkFile(path);
        ctx.out << check.computed << Qt::endl;
        ctx.out << "font/cs "
                << (check.stored.isEmpty() ? QStringLiteral("(missing)") : check.stored)
                << (check.matches() ? ": matches" : ": differs") << Qt::endl;
        return check.matches() ? kExitOk : 1;
    }
    return ctx.usage(QStringLiteral("usage: x7ctl lang list | lang check FILE"));
}

const CliRegistration reg("lang", "lang list | check FILE   languages and their check strings",
                          lang);

}  // namespace
