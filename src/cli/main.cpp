// x7ctl: the command-line face of the X7 libraries, for users, testers and firmware work.
#include <QCoreApplication>
#include <algorithm>

#include "Cli.h"

namespace {
void printHelp(QTextStream& out) {
    out << "Usage: x7ctl [--simulate[=STATEFILE]] COMMAND [ARGS...]\n\n"
           "  --simulate   talk to the simulated X7 mouse instead of the USB bus; its state is\n"
           "               kept in STATEFILE (default simulated-x7.ini in the user's data\n"
           "               folder, see x7ctl paths)\n"
           "  --help       show this text\n"
           "  --version    show the version\n\ncommands:\n";
    auto commands = cliCommands();
    // Sorts a copy by command name, so the help lists commands alphabetically whatever order
    // cliCommands() returns them in.
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    for (const CliCommand& c : commands)
        out << "  " << c.synopsis << "\n";
    out << "\nThe actions of button set, as button get prints them:\n"
           "key KEY | combo [MODIFIER...] KEY [KEY] | media NAME | mouse FUNCTION\n"
           "| dpi +|-|switch | macro NAME [--mode times|repeat|held] [--count N]\n"
           "| fire [BUTTON|KEY] [--speed 0-7] [--shots N] | gun loop|two|three | light | off\n"
           "| raw B0 B1 B2 B3. Quote names with spaces: combo \"L Ctrl\" C, media \"Play/Pause\".\n"
           "\nDPI values are in DPI, rates in Hz. Bytes are upper-case hexadecimal pairs.\n"
           "Exit status: 0 success, 1 device failure, 2 bad arguments.\n";
    out.flush();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool simulate = false;
    QString stateFile;
    // Options are taken only while the leading words start with "--". The first word that does not
    // is the command, so later "--" words reach the command as arguments. For example, "x7ctl
    // --simulate button get" sets simulate, picks "button" and passes ["get"].
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString opt = args.takeFirst();
        // The exact "--simulate" is tested before the "--simulate=" prefix; it leaves stateFile
        // empty.
        if (opt == QLatin1String("--simulate")) {
            simulate = true;
        } else if (opt.startsWith(QLatin1String("--simulate="))) {
            simulate = true;
            // mid(11) drops the 11 characters of "--simulate=", so "--simulate=a.ini" gives
            // "a.ini".
            stateFile = opt.mid(11);
        } else if (opt == QLatin1String("--help")) {
            QTextStream out(stdout);
            printHelp(out);
            return kExitOk;
        } else if (opt == QLatin1String("--version")) {
            QTextStream(stdout) << "x7ctl " X7_VERSION "\n";
            return kExitOk;
        } else {
            QTextStream(stderr) << "x7ctl: unknown option " << opt << " (see x7ctl --help)\n";
            return kExitUsage;
        }
    }
    if (args.isEmpty()) {
        QTextStream err(stderr);
        err << "x7ctl: no command given (see x7ctl --help)\n";
        return kExitUsage;
    }
    const QString name = args.takeFirst();
    // First command whose name matches exactly wins; the comparison is case-sensitive.
    for (const CliCommand& c : cliCommands()) {
        if (c.name == name) {
            QString folderError;
            // Data folders are prepared only once a known command is found, so usage errors and
            // --help never touch them. A failure here exits with the device status.
            if (!initDataFolders(&folderError)) {
                QTextStream(stderr) << "x7ctl: " << folderError << "\n";
                return kExitDevice;
            }
            CliContext ctx(args, simulate, stateFile);
            // The command's return value goes through ctx.finish, whose result becomes the exit
            // status.
            return ctx.finish(c.run(ctx));
        }
    }
    QTextStream(stderr) << "x7ctl: unknown command " << name << " (see x7ctl --help)\n";
    return kExitUsage;
}
