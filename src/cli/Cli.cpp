/*
 * Holds the command-line tool's shared plumbing: a registry of commands filled by static
 * CliRegistration objects, data folders resolved once per process, and a per-run CliContext that
 * builds the HID link on first use, either over a simulated mouse kept in a state file or over
 * hidapi. mouse() adds a check that a device is present, and finish() waits for the simulated
 * mouse's writes and turns a failed save into a device exit status.
 */
#include "Cli.h"

#include <QCoreApplication>
#include <QDir>

#include "FileSetCommit.h"
#include "HidLink.h"
#include "HidapiBus.h"
#include "IniLinkOwner.h"
#include "SimulatedBus.h"

// A function-local static, so registrations made during other files' static initialisation find
// the vector already constructed.
std::vector<CliCommand>& cliCommands() {
    static std::vector<CliCommand> commands;
    return commands;
}

CliRegistration::CliRegistration(const char* name, const char* synopsis, CliHandler run) {
    cliCommands().push_back(
        {QString::fromLatin1(name), QString::fromLatin1(synopsis), std::move(run)});
}

CliContext::CliContext(QStringList a, bool sim, QString state)
    : args(std::move(a)), simulate(sim), stateFile(std::move(state)), out(stdout), err(stderr) {}

CliContext::~CliContext() = default;

namespace {
std::optional<DataFolders>& resolvedFolders() {
    static std::optional<DataFolders> folders;
    return folders;
}
}  // namespace

// On failure resolvedFolders() stays empty and `error` holds the reason, so later dataFolders()
// calls use the fallback.
bool initDataFolders(QString* error) {
    resolvedFolders() = DataFolders::forProgram(QCoreApplication::applicationDirPath(), error);
    if (!resolvedFolders())
        return false;
    // A restore killed half way is finished (or undone) before anything reads the files.
    return FileSetCommit::recover(userFiles(), error);
}

UserFiles userFiles() {
    return UserFiles(dataFolders().user, DataFolders::appRulesPath());
}

// Falls back to "<program dir>/modules" when initDataFolders() was never called or failed.
const DataFolders& dataFolders() {
    if (!resolvedFolders())
        resolvedFolders() =
            DataFolders(QCoreApplication::applicationDirPath() + QStringLiteral("/modules"));
    return *resolvedFolders();
}

QString defaultStateFile() {
    return dataFolders().user + QLatin1Char('/') + SimulatedBus::kDefaultStateFileName;
}

SimulatedBus* CliContext::simulatedBus() {
    link();
    return sim_.get();
}

// Builds the link once and returns the same one afterwards; if the state file cannot be loaded it
// reports the error and returns null, and each later call tries again.
HidLink* CliContext::link() {
    if (link_)
        return link_.get();
    std::shared_ptr<HidBus> bus;
    if (simulate) {
        QString error;
        sim_ = SimulatedBus::mouseWithState(stateFile.isEmpty() ? defaultStateFile() : stateFile,
                                            &error);
        if (!sim_) {
            deviceError(error);
            return nullptr;
        }
        // Keeps save errors for finish(), which reports them after the link is idle.
        sim_->setKeepSaveErrors(true);
        bus = sim_;
    } else {
        bus = std::make_shared<HidapiBus>();
    }
    owner_ = std::make_unique<IniLinkOwner>(dataFolders().user +
                                            QStringLiteral("/setting/apConfig.bin"));
    link_ = std::make_unique<HidLink>(bus);
    link_->owner = owner_.get();
    link_->readDeviceTable();
    link_->loadSecrecyCode();
    return link_.get();
}

bool CliContext::mousePresent() {
    HidLink* l = link();
    if (!l)
        return false;
    const QList<HidDevice> devices = l->deviceSnapshot();
    const int did = l->curDevice();
    // True only when the current device index is in range and that device has a command path.
    return did >= 0 && did < devices.size() && !devices.at(did).cmdPath.isEmpty();
}

HidLink* CliContext::mouse() {
    HidLink* l = link();
    if (!l)
        return nullptr;
    if (!mousePresent()) {
        deviceError(QStringLiteral("no X7 found"));
        return nullptr;
    }
    l->watchCurrentDevice();
    return l;
}

int CliContext::finish(int status) {
    if (!sim_)
        return status;
    // Every write has reached the simulated mouse (and its save has run) once the link is idle.
    if (link_)
        link_->waitIdle(10000);
    const QString error = sim_->saveError();
    if (error.isEmpty())
        return status;
    err << "x7ctl: " << error << "; the simulated mouse forgets the change" << Qt::endl;
    // A save error turns only a success into kExitDevice; an earlier failure status is kept as it
    // is.
    return status == kExitOk ? kExitDevice : status;
}

int CliContext::usage(const QString& message) {
    err << "x7ctl: " << message << Qt::endl;
    return kExitUsage;
}

int CliContext::deviceError(const QString& message) {
    err << "x7ctl: " << message << Qt::endl;
    return kExitDevice;
}

// One byte per word, with an optional 0x prefix and one or two hex digits: "0x1f" gives 0x1F and
// "7" gives 0x07, while "123" or a bare "0x" rejects the whole list. An empty list gives an empty
// vector.
std::optional<std::vector<uint8_t>> parseHexBytes(const QStringList& words) {
    std::vector<uint8_t> out;
    for (QString w : words) {
        if (w.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            w = w.mid(2);
        bool ok = false;
        const uint v = w.toUInt(&ok, 16);
        if (!ok || w.isEmpty() || w.size() > 2 || v > 0xFF)
            return std::nullopt;
        out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

QString formatHex(const uint8_t* data, size_t length) {
    QStringList parts;
    for (size_t i = 0; i < length; ++i)
        parts << QStringLiteral("%1").arg(data[i], 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

// Removes only the first occurrence of `name` together with its value; a trailing name with no
// value is removed, flagged in `missingValue` and yields nullopt.
std::optional<QString> takeOption(QStringList& args, const QString& name, bool* missingValue) {
    if (missingValue)
        *missingValue = false;
    const int i = args.indexOf(name);
    if (i < 0)
        return std::nullopt;
    if (i + 1 >= args.size()) {
        if (missingValue)
            *missingValue = true;
        args.removeAt(i);
        return std::nullopt;
    }
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}
