#include "SimulatedBus.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "FaultList.h"
#include "FileOps.h"

struct SimulatedBus::Handle {
    std::shared_ptr<VirtualDevice> device;
    int itf = 0;  // 0 command interface, 1 event interface
    bool nonblocking = false;
};

namespace {
SimulatedBus::Handle* asHandle(HidHandle* h) {
    return reinterpret_cast<SimulatedBus::Handle*>(h);
}
std::string pathOf(const VirtualDevice& d, int itf) {
    return "sim/" + d.name() + (itf == 0 ? "/cmd" : "/event");
}
}  // namespace

SimulatedBus::~SimulatedBus() = default;

std::shared_ptr<SimulatedBus> SimulatedBus::mouseWithState(const QString& stateFile,
                                                           QString* error) {
    auto bus = std::make_shared<SimulatedBus>();
    bus->addDevice(VirtualDevice::Kind::Mouse);
    if (!QDir().mkpath(QFileInfo(stateFile).absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot make the folder of simulator state %1").arg(stateFile);
        return nullptr;
    }
    if (!bus->attachStateFile(stateFile, error))
        return nullptr;
    return bus;
}

std::shared_ptr<VirtualDevice> SimulatedBus::addDevice(VirtualDevice::Kind kind) {
    auto dev = std::make_shared<VirtualDevice>(kind);
    std::lock_guard<std::mutex> lock(mutex_);
    devices_.push_back(dev);
    return dev;
}

std::shared_ptr<VirtualDevice> SimulatedBus::device(VirtualDevice::Kind kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& d : devices_)
        if (d->kind() == kind)
            return d;
    return nullptr;
}

namespace {
QString hexOf(const std::vector<uint8_t>& bytes) {
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<int>(bytes.size()));
    return QString::fromLatin1(raw.toHex());
}

// The registers of one device's group as the file holds them.
VirtualDevice::Registers readRegisters(QSettings& ini) {
    VirtualDevice::Registers regs;
    for (const QString& key : ini.allKeys()) {
        if (key.isEmpty() || key.startsWith(QLatin1String("config/")))
            continue;
        const QByteArray bytes = QByteArray::fromHex(ini.value(key).toByteArray());
        regs[key.toStdString()] = std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    return regs;
}
// Empty, or holding the group every save writes.
bool isStateFile(const QByteArray& content) {
    if (content.trimmed().isEmpty())
        return true;
    for (const QByteArray& line : content.split('\n'))
        if (line.trimmed() == "[mouse]")
            return true;
    return false;
}
}  // namespace

bool SimulatedBus::attachStateFile(const QString& path, QString* error) {
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    std::lock_guard<std::mutex> stateLock(stateMutex_);
    statePath_ = path;
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // A state that cannot be kept would make every change vanish at exit without a word.
    if (!folder.isDir() || !folder.isWritable() || (file.exists() && !file.isWritable()))
        return fail(QStringLiteral("cannot write simulator state %1").arg(path));
    if (file.exists() && !file.isFile())
        return fail(QStringLiteral("simulator state %1 is not a file").arg(path));

    QString faultText;
    if (file.exists()) {
        // A mistyped --simulate=FILE must not turn someone's notes into a mouse.
        QByteArray content;
        QString readError;
        if (!FileOps::readWhole(path, content, &readError))
            return fail(readError);
        if (!isStateFile(content))
            return fail(QStringLiteral("%1 is not a state file of the simulated mouse (it has "
                                       "no [mouse] group) and was left as it is; name a new "
                                       "file or an existing state file")
                            .arg(path));
        FileOps::IniCopy copy;
        if (!copy.load(content, &readError))
            return fail(readError);
        QSettings& ini = copy.settings();
        if (ini.status() != QSettings::NoError)
            return fail(QStringLiteral("cannot read simulator state %1").arg(path));
        for (const auto& dev : devices_) {
            ini.beginGroup(QString::fromStdString(dev->name()));
            const VirtualDevice::Registers stored = readRegisters(ini);
            if (!stored.empty()) {
                VirtualDevice::Registers regs = dev->registers();
                for (const auto& [key, bytes] : stored)
                    regs[key] = bytes;
                dev->setRegisters(regs);
            }
            const QString code = ini.value(QStringLiteral("config/secrecy_code")).toString();
            // How many DPI stages the mouse supports (1..8), for trying a smaller model.
            bool stagesOk = false;
            const int stages = ini.value(QStringLiteral("config/dpi_stages")).toInt(&stagesOk);
            if (code.size() == 6)
                dev->setSecrecyCode(code.toStdString());
            if (stagesOk && stages >= 1 && stages <= 8)
                dev->setSupportedStages(static_cast<uint8_t>(stages));
            if (dev->kind() == VirtualDevice::Kind::Mouse)
                faultText = ini.value(FaultList::kStateKey).toString();
            ini.endGroup();
        }
    }
    const QByteArray envFaults = qgetenv(FaultList::kEnvironmentVariable);
    faultsFromEnvironment_ = !envFaults.isNull();
    VirtualDevice::Faults faults;
    QString faultError;
    const QString faultList =
        faultsFromEnvironment_ ? QString::fromLocal8Bit(envFaults) : faultText;
    if (!FaultList::parse(faultList, &faults, &faultError))
        return fail(faultError);
    syncedFaults_ = faultText;
    wireLogPath_ = qEnvironmentVariable("X7_SIM_WIRE_LOG");
    for (const auto& dev : devices_) {
        // Only the wire log file reads the reports, and it drains them.
        dev->setLogKept(!wireLogPath_.isEmpty());
        synced_[dev->name()] = dev->registers();
        syncedCode_[dev->name()] = dev->secrecyCode();
        if (dev->kind() == VirtualDevice::Kind::Mouse && !faultList.isEmpty())
            dev->setFaults(faults);
        dev->setOnChanged([this] {
            QString saveError;
            if (!saveState(&saveError)) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    if (saveError_.isEmpty())
                        saveError_ = saveError;
                }
                if (!keepSaveErrors_)
                    qWarning().noquote() << saveError;
            }
            appendWireLog();
        });
    }
    noteStateStamp();
    return true;
}

void SimulatedBus::appendWireLog() const {
    if (wireLogPath_.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    QByteArray lines;
    for (size_t d = 0; d < devices_.size(); ++d) {
        for (const auto& e : devices_[d]->takeLog()) {
            // The plain frame: report id, command, P1..P6, checksum.
            if (e.direction != VirtualDevice::Direction::FeatureOut || !e.accepted ||
                e.plain.size() < 8)
                continue;
            lines += QByteArray::fromStdString(devices_[d]->name());
            for (size_t b = 1; b < 8; ++b)
                lines += ' ' + QByteArray::number(e.plain[b], 16).rightJustified(2, '0').toUpper();
            lines += '\n';
        }
    }
    QFile file(wireLogPath_);
    if (!lines.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(lines);
}

void SimulatedBus::noteStateStamp() {
    const QFileInfo info(statePath_);
    stateSize_ = info.exists() ? info.size() : -1;
    stateTime_ = info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

bool SimulatedBus::stateChangedOnDisk() const {
    const QFileInfo info(statePath_);
    const qint64 size = info.exists() ? info.size() : -1;
    const qint64 time = info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
    return size != stateSize_ || time != stateTime_;
}

bool SimulatedBus::saveState(QString* error) {
    std::lock_guard<std::mutex> stateLock(stateMutex_);
    if (statePath_.isEmpty())
        return true;
    // Only what changed here is written, merged into the file as it is on disk under its
    // lock, and the file is replaced through a rename: a change another process made
    // meanwhile is kept and a reader never sees half a file.
    QByteArray written;
    const bool saved = FileOps::updateFile(
        statePath_,
        [this, &written](QByteArray& content, QString* why) {
            FileOps::IniCopy copy;
            if (!copy.load(content, why))
                return false;
            QSettings& ini = copy.settings();
            for (const auto& dev : devices_) {
                const std::string name = dev->name();
                ini.beginGroup(QString::fromStdString(name));
                const VirtualDevice::Registers& base = synced_[name];
                for (const auto& [key, bytes] : dev->registers()) {
                    const auto it = base.find(key);
                    if (it == base.end() || it->second != bytes)
                        ini.setValue(QString::fromStdString(key), hexOf(bytes));
                }
                if (dev->secrecyCode() != syncedCode_[name])
                    ini.setValue(QStringLiteral("config/secrecy_code"),
                                 QString::fromStdString(dev->secrecyCode()));
                ini.endGroup();
            }
            if (!copy.content(content, why))
                return false;
            written = content;
            return true;
        },
        error);
    if (!saved) {
        if (error)
            *error = QStringLiteral("cannot write simulator state %1: %2").arg(statePath_, *error);
        return false;
    }
    FileOps::IniCopy copy;
    copy.load(written, nullptr);
    QSettings& ini = copy.settings();
    // The file now holds this process's changes and everyone else's: take the lot.
    for (const auto& dev : devices_) {
        const std::string name = dev->name();
        ini.beginGroup(QString::fromStdString(name));
        VirtualDevice::Registers regs = dev->registers();
        for (const auto& [key, bytes] : readRegisters(ini))
            regs[key] = bytes;
        ini.endGroup();
        dev->setRegisters(regs);
        synced_[name] = regs;
        syncedCode_[name] = dev->secrecyCode();
    }
    noteStateStamp();
    return true;
}

void SimulatedBus::refreshFromState() {
    std::lock_guard<std::mutex> stateLock(stateMutex_);
    if (statePath_.isEmpty() || !stateChangedOnDisk())
        return;
    const std::unique_ptr<FileOps::IniCopy> copy = FileOps::readIni(statePath_, nullptr);
    if (!copy || copy->settings().status() != QSettings::NoError)
        return;
    QSettings& ini = copy->settings();
    for (const auto& dev : devices_) {
        const std::string name = dev->name();
        ini.beginGroup(QString::fromStdString(name));
        VirtualDevice::Registers& base = synced_[name];
        VirtualDevice::Registers regs = dev->registers();
        bool changed = false;
        for (const auto& [key, bytes] : readRegisters(ini)) {
            const auto it = base.find(key);
            if (it != base.end() && it->second == bytes)
                continue;  // unchanged on disk: keep what this device holds
            regs[key] = bytes;
            base[key] = bytes;
            changed = true;
        }
        if (changed)
            dev->setRegisters(regs);
        const QString code = ini.value(QStringLiteral("config/secrecy_code")).toString();
        if (code.size() == 6 && code.toStdString() != syncedCode_[name]) {
            dev->setSecrecyCode(code.toStdString());
            syncedCode_[name] = code.toStdString();
        }
        // Faults switched on or off in the file take effect at the next command.
        const QString faultText = ini.value(FaultList::kStateKey).toString();
        if (dev->kind() == VirtualDevice::Kind::Mouse && !faultsFromEnvironment_ &&
            faultText != syncedFaults_) {
            VirtualDevice::Faults faults;
            if (FaultList::parse(faultText, &faults, nullptr))
                dev->setFaults(faults);
            else
                qWarning().noquote() << "simulator state: unknown device fault in" << faultText;
            syncedFaults_ = faultText;
        }
        ini.endGroup();
    }
    noteStateStamp();
}

std::vector<HidInterfaceInfo> SimulatedBus::enumerate(uint16_t vendorId, uint16_t productId) {
    // A mouse the file says is back on the bus (its fault cleared) must be found by the next
    // look at the bus: no command reaches a device that is not listed, so none would notice.
    refreshFromState();
    std::vector<HidInterfaceInfo> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& d : devices_) {
        if (d->faults().disappeared)
            continue;
        if ((vendorId && d->vendorId() != vendorId) || (productId && d->productId() != productId))
            continue;
        for (int itf = 0; itf < 2; ++itf) {
            const auto [page, usage] = d->usageOf(itf);
            out.push_back({pathOf(*d, itf), d->vendorId(), d->productId(), page, usage});
        }
    }
    return out;
}

HidHandle* SimulatedBus::openPath(const std::string& path) {
    // The same for a device that could not be opened: the fault may have been cleared since.
    refreshFromState();
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& d : devices_) {
        for (int itf = 0; itf < 2; ++itf) {
            if (pathOf(*d, itf) != path)
                continue;
            if (!d->canOpen()) {
                lastError_ = "open failed: " + path;
                return nullptr;
            }
            ++openHandles_;
            return reinterpret_cast<HidHandle*>(new Handle{d, itf, false});
        }
    }
    lastError_ = "no such device: " + path;
    return nullptr;
}

int SimulatedBus::setNonblocking(HidHandle* handle, int nonblock) {
    asHandle(handle)->nonblocking = nonblock != 0;
    return 0;
}

int SimulatedBus::sendFeatureReport(HidHandle* handle, const unsigned char* data, size_t length) {
    Handle* h = asHandle(handle);
    // Every command starts with this report: let it see the state as the file holds it now.
    refreshFromState();
    return h->itf == 0 ? h->device->featureOut(data, length) : -1;
}

int SimulatedBus::getFeatureReport(HidHandle* handle, unsigned char* data, size_t length) {
    Handle* h = asHandle(handle);
    return h->itf == 0 ? h->device->featureIn(data, length) : -1;
}

int SimulatedBus::write(HidHandle* handle, const unsigned char* data, size_t length) {
    Handle* h = asHandle(handle);
    return h->itf == 0 ? h->device->output(data, length) : -1;
}

int SimulatedBus::read(HidHandle* handle, unsigned char* data, size_t length) {
    return readTimeout(handle, data, length, asHandle(handle)->nonblocking ? 0 : -1);
}

int SimulatedBus::readTimeout(HidHandle* handle, unsigned char* data, size_t length,
                              int milliseconds) {
    Handle* h = asHandle(handle);
    return h->itf == 0 ? h->device->readInput(data, length, milliseconds)
                       : h->device->readEvent(data, length, milliseconds);
}

void SimulatedBus::close(HidHandle* handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    --openHandles_;
    delete asHandle(handle);
}

std::string SimulatedBus::lastError(HidHandle*) {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastError_;
}

QString SimulatedBus::saveError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return saveError_;
}

int SimulatedBus::openHandles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return openHandles_;
}
