#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

// The window's and x7ctl's folders of the test: the configuration (where the application rules
// live) and the runtime folder (where the window's copy-data socket is), both inside `dir`.
inline void useTestFolders(QProcessEnvironment& e, const QTemporaryDir& dir) {
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
}

// The environment x7ctl runs in: this one with the test's folders, and the X server in DISPLAY
// as the desktop even when the test itself runs inside a Wayland session.
inline QProcessEnvironment followEnv(const QTemporaryDir& dir) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    useTestFolders(e, dir);
    e.remove(QStringLiteral("WAYLAND_DISPLAY"));
    e.remove(QStringLiteral("XDG_SESSION_TYPE"));
    return e;
}
