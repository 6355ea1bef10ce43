#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where the program's files live. `factory` is the shipped modules/ folder beside the
// executable: languages, skins, sounds and the factory copies apConfigD.bin and pD.bin, only
// ever read. `user` holds what the user changes: the configuration, the ten profiles, the
// macros, the gun tables and the simulated device's state.
//
// A modules/ folder the user can write to (a build tree, a portable copy) is both, as it
// always was. An installed program's modules/ is read-only (or carries kInstalledMarker), and
// each user's files then live in the user's data folder, seeded from the shipped ones.
struct DataFolders {
    QString factory;
    QString user;

    // One folder for everything (implicit, so a single modules path still reads as before).
    DataFolders(const QString& modulesDir) : factory(modulesDir), user(modulesDir) {}
    DataFolders(const QString& factoryDir, const QString& userDir)
        : factory(factoryDir), user(userDir) {}

    bool separate() const { return factory != user; }

    // The file an install places in its modules/ folder: such a folder is never written to,
    // even by a user (root) who could.
    static inline const QString kInstalledMarker = QStringLiteral("INSTALLED");
    // The list of files the user's folder has been given, written once they are all in place.
    static inline const QString kSeedList = QStringLiteral("seeded-files");
    // The user's data folder: $XDG_DATA_HOME/x7config (~/.local/share/x7config), the same for
    // x7config and x7ctl.
    static QString userDataFolder();
    // The application rules of follow-apps: $XDG_CONFIG_HOME/x7config/apps.ini.
    static QString appRulesPath();

    // The folders of the program in `programDir`, with the user's folder created and seeded
    // when it is separate; nullopt, with `error` set, when that folder cannot be made.
    static std::optional<DataFolders> forProgram(const QString& programDir, QString* error);

    // Copies the shipped user files (setting/ but the factory copies, gun/, macro/) that the
    // user's folder has never been given. A file already there is never replaced; a file that
    // was given once and later removed stays removed. Every copy is written beside its target
    // and renamed, and the list of given files is written last, so a seeding cut short is
    // simply finished by the next start.
    static bool seed(const QString& factoryDir, const QString& userDir, QString* error);
    // The shipped files seeding copies, relative to the modules/ folder.
    static QStringList seedFiles(const QString& factoryDir);
};
