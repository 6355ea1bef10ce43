#pragma once

#include <QString>
#include <QStringList>

// The command line of x7config. Parsed before the application object exists, so --help and
// --version work without a display.
struct AppOptions {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    bool simulate = false;
    bool verbose = false;  // the program's and the scene's debug lines on the terminal
    QString stateFile;     // empty: simulated-x7.ini among the user's files
    QString error;         // for Action::Error

    // `args` without the program name.
    static AppOptions parse(const QStringList& args);
    static QString helpText();
};
