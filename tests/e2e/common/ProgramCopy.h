#pragma once

// A copy of x7config in a folder of its own, and one run of it under the X server in DISPLAY.
// The paths come from the target that links x7e2e_program.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

struct Install {
    QTemporaryDir dir;
    QString exe;
    QString title;

    // The configuration as shipped, with only the mouse's secrecy code changed.
    explicit Install(const QString& mouseCode) {
        exe = dir.filePath(QStringLiteral("x7config"));
        QFile::copy(QStringLiteral(X7CONFIG_PATH), exe);
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(QStringLiteral(X7SOUND_PATH), dir.filePath(QStringLiteral("libx7sound.so")));
        QDir(dir.path()).mkpath(QStringLiteral("modules/setting"));
        QSettings ini(placeShipped(QStringLiteral("setting/apConfig.bin")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("common/sCode1"), mouseCode);
        ini.sync();
        title = ini.value(QStringLiteral("common/name")).toString();
    }

    QString modulesPath(const QString& relative) const {
        return dir.filePath(QStringLiteral("modules/") + relative);
    }

    // Adds the built folders the scene loads from (skins, sounds, languages, ...), as the build
    // placed them beside the real executable.
    void copyBuiltModules(const QStringList& folders) {
        for (const QString& folder : folders) {
            const QDir from(QStringLiteral(X7_MODULES_DIR "/") + folder);
            QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString source = it.next();
                const QString target = modulesPath(folder + u'/' + from.relativeFilePath(source));
                QDir().mkpath(QFileInfo(target).path());
                QFile::copy(source, target);
            }
        }
    }

    // A simulator state whose mouse holds `code`.
    QString stateWithCode(const QString& code) const {
        const QString path = dir.filePath(QStringLiteral("state.ini"));
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("mouse/config/secrecy_code"), code);
        return path;
    }

private:
    // A writable copy of a file of the source tree's data/ under modules/.
    QString placeShipped(const QString& relative) {
        const QString target = modulesPath(relative);
        QFile::copy(QStringLiteral(X7_SOURCE_DIR "/data/") + relative, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
};

struct Run {
    QProcess process;
    QByteArray err;

    Run(const Install& install, const QStringList& args, const QProcessEnvironment& extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("X7_DIALOGS"), QStringLiteral("log"));
        // The window runs once per user and runtime folder: a folder of its own, so a window
        // the developer has open, or another test's, is not taken for this one. A test that
        // lets x7ctl see the window passes the folder both share.
        const QString runtime = install.dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(extra);
        process.setProcessEnvironment(env);
        // Started from elsewhere, as from a desktop shortcut.
        process.setWorkingDirectory(QDir::rootPath());
        QObject::connect(&process, &QProcess::readyReadStandardError,
                         [this] { err += process.readAllStandardError(); });
        process.start(install.exe, args);
    }
    ~Run() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    QString text() const { return QString::fromUtf8(err); }
    int count(const QString& line) const { return text().count(line); }
};
