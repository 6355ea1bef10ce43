// Where each file of the program lives: the shipped (factory) files, and the user's own files,
// which an installed program keeps in the user's data folder.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "Cli.h"
#ifdef X7_FOLLOW_APPS
#include "AppRules.h"
#endif

namespace {

// Prints one labelled line per file or folder. It takes no arguments and never opens a device.
int paths(CliContext& ctx) {
    if (!ctx.args.isEmpty())
        return ctx.usage(QStringLiteral("usage: x7ctl paths"));
    const DataFolders& folders = dataFolders();
    const QDir factory(folders.factory);
    const QDir user(folders.user);
    // A state file given on the command line is shown as an absolute path; without one, the
    // default is printed.
    const QString state =
        ctx.stateFile.isEmpty() ? defaultStateFile() : QFileInfo(ctx.stateFile).absoluteFilePath();
    // The profiles entry is a pattern naming the ten files, not one real path.
    QList<QPair<const char*, QString>> lines = {
        {"program", QCoreApplication::applicationDirPath()},
        {"factory files", folders.factory},
        {"user files", folders.user},
        {"configuration", user.filePath(QStringLiteral("setting/apConfig.bin"))},
        {"profiles", user.filePath(QStringLiteral("setting/p1.bin ... p10.bin"))},
        {"macros", user.filePath(QStringLiteral("macro"))},
        {"gun tables", user.filePath(QStringLiteral("gun"))},
        {"simulated device", state},
        {"factory configuration", factory.filePath(QStringLiteral("setting/apConfigD.bin"))},
        {"factory profile", factory.filePath(QStringLiteral("setting/pD.bin"))},
        {"languages", factory.filePath(QStringLiteral("i18n"))},
        {"skins", factory.filePath(QStringLiteral("img"))},
        {"sounds", factory.filePath(QStringLiteral("media"))},
    };
#ifdef X7_FOLLOW_APPS
    // This entry is present only when built with X7_FOLLOW_APPS.
    lines.append({"application rules", AppRules::defaultPath()});
#endif
    for (const auto& [label, path] : lines)
        ctx.out << (QLatin1String(label) + QLatin1Char(':')).leftJustified(23) << path << Qt::endl;
    return kExitOk;
}

const CliRegistration reg(
    "paths", "paths                      where the program's and the user's files live", paths);

}  // namespace
