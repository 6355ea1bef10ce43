#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "DataFolders.h"
#include "UserFiles.h"

class HidLink;
class SimulatedBus;

// Exit codes of every x7ctl command.
enum CliExit { kExitOk = 0, kExitDevice = 1, kExitUsage = 2 };

// What a command gets: its own arguments (after the command name), the global options, the
// output streams, and the link, opened on first use.
class CliContext {
public:
    CliContext(QStringList args, bool simulate, QString stateFile);
    ~CliContext();

    QStringList args;
    bool simulate = false;
    QString stateFile;
    QTextStream out;
    QTextStream err;

    // The link to the device: reads the device table and loads the secrecy code.
    // Returns null (after printing the reason) when the bus cannot be set up.
    HidLink* link();
    // The link, when an X7 is on the bus; otherwise null after saying "no X7 found".
    HidLink* mouse();
    // Whether an X7 is on the bus, without saying anything when it is not.
    bool mousePresent();
    // The simulated bus, when --simulate is given.
    SimulatedBus* simulatedBus();

    // What the command answered, or a device failure when a change of the simulated mouse
    // could not be kept in its state file (the change would be gone at the next run).
    int finish(int status);

    // Prints "x7ctl: <message>" on stderr and returns kExitUsage.
    int usage(const QString& message);
    int deviceError(const QString& message);

private:
    std::shared_ptr<SimulatedBus> sim_;
    std::unique_ptr<class LinkOwner> owner_;
    std::unique_ptr<HidLink> link_;
};

using CliHandler = std::function<int(CliContext&)>;

struct CliCommand {
    QString name;
    QString synopsis;  // one line for --help
    CliHandler run;
};

// Commands register themselves from their own files.
std::vector<CliCommand>& cliCommands();
struct CliRegistration {
    CliRegistration(const char* name, const char* synopsis, CliHandler run);
};

// Parses hexadecimal byte arguments ("7E", "0x7e"); nullopt when one is not a byte.
std::optional<std::vector<uint8_t>> parseHexBytes(const QStringList& words);
// Upper-case hexadecimal pairs separated by single spaces.
QString formatHex(const uint8_t* data, size_t length);
inline QString formatHex(const std::vector<uint8_t>& bytes) {
    return formatHex(bytes.data(), bytes.size());
}
// Takes "--name VALUE" out of `args`; nullopt when absent. `missingValue` is set when the
// option is last with no value.
std::optional<QString> takeOption(QStringList& args, const QString& name, bool* missingValue);
// Decides where the data files live (modules/ beside the executable, or the user's data
// folder for an installed program) and prepares the user's folder, finishing a restore that
// was cut short. Run once before a command.
bool initDataFolders(QString* error);
// The user's files a backup holds, the application rules among them where this build has them.
UserFiles userFiles();
const DataFolders& dataFolders();
QString defaultStateFile();
