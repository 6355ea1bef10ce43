/*
 * Decides where the program's files live and fills a separate user folder from the shipped one.
 * forProgram uses the single modules/ folder when it is writable and carries no INSTALLED marker;
 * otherwise it switches to the per-user data folder and seeds it. Seeding copies the shipped files
 * under setting/, gun/ and macro/ (minus the factory copies) that the seed list does not yet name.
 * That list, kept in the user folder, is the state shared between starts.
 */
#include "DataFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include "FileOps.h"

namespace {
// The folders that hold the user's own files.
const QStringList kUserFolders = {QStringLiteral("setting"), QStringLiteral("gun"),
                                  QStringLiteral("macro")};
// The factory copies that sit in setting/ beside the user's files but stay in the install.
const QStringList kFactoryFiles = {QStringLiteral("setting/apConfigD.bin"),
                                   QStringLiteral("setting/pD.bin")};

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

bool writableFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}
}  // namespace

QString DataFolders::appRulesPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/x7config/apps.ini");
}

QString DataFolders::userDataFolder() {
    // What QStandardPaths::AppDataLocation gives x7config, fixed here so x7ctl (another
    // application name) shares it.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/x7config");
}

std::optional<DataFolders> DataFolders::forProgram(const QString& programDir, QString* error) {
    // An absolute path keeps the folder valid whatever the working directory is.
    const QString modules = QDir(programDir).absoluteFilePath(QStringLiteral("modules"));
    const bool installed = QFileInfo::exists(modules + QLatin1Char('/') + kInstalledMarker);
    // Without a modules/ folder yet, the program's folder decides, as the stores create it.
    const bool writable =
        QFileInfo::exists(modules) ? writableFolder(modules) : writableFolder(programDir);
    // Example: a build tree with a writable modules/ and no marker gets one folder; the marker
    // forces a separate user folder even when modules/ is writable.
    if (writable && !installed)
        return DataFolders(modules);

    const QString user = userDataFolder();
    if (user.isEmpty()) {
        setError(error, QStringLiteral("%1 is read-only and there is no user data folder "
                                       "(is HOME set?)")
                            .arg(modules));
        return std::nullopt;
    }
    if (!seed(modules, user, error))
        return std::nullopt;
    return DataFolders(modules, user);
}

QStringList DataFolders::seedFiles(const QString& factoryDir) {
    const QDir factory(factoryDir);
    QStringList files;
    for (const QString& folder : kUserFolders) {
        // Walks subfolders recursively; a shipped folder that is missing contributes nothing.
        QDirIterator it(factory.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = factory.relativeFilePath(it.next());
            if (!kFactoryFiles.contains(relative))
                files << relative;
        }
    }
    // Sorted so that copies and the written list follow a stable order.
    files.sort();
    return files;
}

bool DataFolders::seed(const QString& factoryDir, const QString& userDir, QString* error) {
    const QDir user(userDir);
    for (const QString& folder : kUserFolders) {
        if (!user.mkpath(folder)) {
            setError(error, QStringLiteral("cannot create %1").arg(user.filePath(folder)));
            return false;
        }
    }
    const QString listPath = user.filePath(kSeedList);
    QStringList given;
    QByteArray listed;
    // A list that is missing or unreadable counts as empty: every shipped file is considered
    // again, but files already present are not overwritten.
    if (QFileInfo::exists(listPath) && FileOps::readWhole(listPath, listed, nullptr))
        given = QString::fromUtf8(listed).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    bool added = false;
    for (const QString& relative : seedFiles(factoryDir)) {
        // Example: the list names setting/p0.bin and the user deleted it, so it is skipped and
        // stays gone.
        if (given.contains(relative))
            continue;
        // A file already there is the user's (or a complete copy of a start cut short).
        const QString target = user.filePath(relative);
        if (!QFileInfo::exists(target)) {
            QDir().mkpath(QFileInfo(target).path());
            if (!FileOps::copyAtomically(QDir(factoryDir).filePath(relative), target, error))
                return false;
        }
        // Files that were already present are recorded too, so a later removal by the user sticks.
        given << relative;
        added = true;
    }
    // The list is rewritten only when something new was recorded. A failed copy returns before
    // this point, so the next start tries that file again.
    if (added &&
        !FileOps::writeAtomically(listPath, given.join(QLatin1Char('\n')).toUtf8() + '\n', error))
        return false;
    return true;
}
