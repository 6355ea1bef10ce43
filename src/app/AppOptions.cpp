/*
 * Reads the arguments in order. The first --help, --version or unknown argument ends the scan at
 * once, so nothing after it is looked at: "--verbose --help --bogus" gives Help with verbose set
 * and no error. helpText returns fixed text.
 */
#include "AppOptions.h"

AppOptions AppOptions::parse(const QStringList& args) {
    AppOptions o;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--simulate")) {
            o.simulate = true;
        } else if (arg.startsWith(QLatin1String("--simulate="))) {
            o.simulate = true;
            // "--simulate=" is 11 characters long, so mid(11) is the file name. A later
            // --simulate=NAME replaces the name, while a later bare --simulate keeps it.
            o.stateFile = arg.mid(11);
            // An empty name is an error, not a fallback to the default file.
            if (o.stateFile.isEmpty()) {
                o.action = Action::Error;
                o.error = QStringLiteral("--simulate= needs a state file name");
                return o;
            }
        } else if (arg == QLatin1String("--verbose")) {
            o.verbose = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.action = Action::Help;
            return o;
        } else if (arg == QLatin1String("--version")) {
            o.action = Action::Version;
            return o;
        } else {
            // Any argument not matched above, including a stray value or a misspelled flag, stops
            // parsing with this error.
            o.action = Action::Error;
            o.error = QStringLiteral("unknown argument %1 (see x7config --help)").arg(arg);
            return o;
        }
    }
    return o;
}

QString AppOptions::helpText() {
    return QStringLiteral(
        "Usage: x7config [--simulate[=STATEFILE]] [--verbose]\n"
        "\n"
        "Configures the X7 gaming mouse: DPI stages, report rate, lighting, buttons, macros,\n"
        "recoil tables and profiles.\n"
        "\n"
        "  --simulate[=STATEFILE]  use the simulated X7 mouse instead of the USB bus; its\n"
        "                          settings are kept in STATEFILE (default\n"
        "                          simulated-x7.ini in the data folder: see x7ctl paths)\n"
        "  --verbose               write the program's and the scene's debug lines to the\n"
        "                          terminal (or set QT_LOGGING_RULES, e.g. \"x7.*.debug=true\")\n"
        "  --help                  show this text\n"
        "  --version               show the version\n"
        "\n"
        "Environment: QT_QUICK_BACKEND picks another Qt Quick renderer (default: software);\n"
        "X7_DIALOGS=log writes message boxes to standard error instead of showing them.\n"
        "\n"
        "Files: the factory files are read from modules/ beside the program. When that\n"
        "folder is writable (a build or a portable copy) the user's settings, profiles,\n"
        "macros and gun tables are kept there too; for an installed program they are kept\n"
        "in $XDG_DATA_HOME/x7config (~/.local/share/x7config), copied from the shipped\n"
        "files on the first start. x7ctl paths prints where each file lives.\n");
}
