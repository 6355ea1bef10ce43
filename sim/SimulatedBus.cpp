/*
 * Stands in for the HID bus by sending each call on an opaque handle to a VirtualDevice. Every
 * device shows two interfaces: a command one that takes feature reports and writes, and an event
 * one that only reads. openPath allocates a Handle record cast to HidHandle and close deletes it,
 * keeping a count in openHandles_. Once a state file is attached, its stored registers and
 * settings are loaded into the devices, and every later device change saves all registers back and
 * appends the new accepted command frames to an optional wire log. One mutex guards the device
 * list, the error text, the handle count and the log positions.
 */
#include "SimulatedBus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

// The record behind each HidHandle: the shared_ptr keeps the device alive while the handle is
// open, and itf decides which device call a transfer reaches.
struct SimulatedBus::Handle {
    std::shared_ptr<VirtualDevice> device;
    int itf = 0;  // 0 command interface, 1 event interface
    bool nonblocking = false;
};

namespace {
// Only reverses the cast made in openPath, so the handle must have come from this bus.
SimulatedBus::Handle* asHandle(HidHandle* h) {
    return reinterpret_cast<SimulatedBus::Handle*>(h);
}
// Gives "sim/<name>/cmd" for interface 0 and "sim/<name>/event" otherwise; openPath matches these
// exactly and takes the first device whose path fits.
std::string pathOf(const VirtualDevice& d, int itf) {
    return "sim/" + d.name() + (itf == 0 ? "/cmd" : "/event");
}
}  // namespace

SimulatedBus::~SimulatedBus() = default;

// Returns null, with error filled, only when an existing state file cannot be read; mkpath lets
// the first save create the file in a new folder.
std::shared_ptr<SimulatedBus> SimulatedBus::mouseWithState(const QString& stateFile,
                                                           QString* error) {
    auto bus = std::make_shared<SimulatedBus>();
    bus->addDevice(VirtualDevice::Kind::Mouse);
    QDir().mkpath(QFileInfo(stateFile).absolutePath());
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

bool SimulatedBus::attachStateFile(const QString& path, QString* error) {
    // Set before the existence check, so a missing file still turns saving on and the first device
    // change writes it.
    statePath_ = path;
    if (QFileInfo::exists(path)) {
        QSettings ini(path, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError) {
            if (error)
                *error = QStringLiteral("cannot read simulator state %1").arg(path);
            return false;
        }
        for (const auto& dev : devices_) {
            const QString group = QString::fromStdString(dev->name());
            ini.beginGroup(group);
            const QStringList keys = ini.allKeys();
            if (!keys.isEmpty()) {
                // Starts from the device's current registers, so registers absent from the file
                // keep their values; each other key's hex text becomes that register's bytes.
                VirtualDevice::Registers regs = dev->registers();
                for (const QString& key : keys) {
                    if (key.startsWith(QLatin1String("config/")))
                        continue;
                    const QByteArray bytes = QByteArray::fromHex(ini.value(key).toByteArray());
                    regs[key.toStdString()] = std::vector<uint8_t>(bytes.begin(), bytes.end());
                }
                dev->setRegisters(regs);
            }
            const QString code = ini.value(QStringLiteral("config/secrecy_code")).toString();
            // How many DPI stages the mouse supports (1..8), for trying a smaller model.
            bool stagesOk = false;
            const int stages = ini.value(QStringLiteral("config/dpi_stages")).toInt(&stagesOk);
            ini.endGroup();
            // A code of any length other than 6 characters leaves the device's own code, and a
            // stage count that is not a number or lies outside 1..8 is ignored.
            if (code.size() == 6)
                dev->setSecrecyCode(code.toStdString());
            if (stagesOk && stages >= 1 && stages <= 8)
                dev->setSupportedStages(static_cast<uint8_t>(stages));
        }
    }
    wireLogPath_ = qEnvironmentVariable("X7_SIM_WIRE_LOG");
    // Only devices present now get the callback; each change saves the whole state and then
    // extends the wire log.
    for (const auto& dev : devices_)
        dev->setOnChanged([this] {
            saveState();
            appendWireLog();
        });
    return true;
}

// Writes nothing when X7_SIM_WIRE_LOG was empty at attach time.
void SimulatedBus::appendWireLog() const {
    if (wireLogPath_.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    // wireLogged_ counts, per device index, the log entries already looked at, so each call
    // handles only newer ones; resize starts a newly added device at 0.
    wireLogged_.resize(devices_.size(), 0);
    QByteArray lines;
    for (size_t d = 0; d < devices_.size(); ++d) {
        const auto log = devices_[d]->log();
        for (size_t i = wireLogged_[d]; i < log.size(); ++i) {
            const auto& e = log[i];
            // The plain frame: report id, command, P1..P6, checksum.
            if (e.direction != VirtualDevice::Direction::FeatureOut || !e.accepted ||
                e.plain.size() < 8)
                continue;
            // One line per accepted FeatureOut frame of at least 8 bytes: the device name, then
            // bytes 1 to 7 (the command and P1..P6) as two-digit uppercase hex, so the report id
            // and checksum are left out.
            lines += QByteArray::fromStdString(devices_[d]->name());
            for (size_t b = 1; b < 8; ++b)
                lines += ' ' + QByteArray::number(e.plain[b], 16).rightJustified(2, '0').toUpper();
            lines += '\n';
        }
        wireLogged_[d] = log.size();
    }
    // The file is opened only when there is something to add; if opening fails, those lines are
    // lost, because the counts have already moved on.
    QFile file(wireLogPath_);
    if (!lines.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(lines);
}

// With no state file this writes nothing and reports success. Only registers and the secrecy code
// are written; config/dpi_stages is never written here, so a value stays only because QSettings
// keeps the keys it does not overwrite.
bool SimulatedBus::saveState(QString* error) const {
    if (statePath_.isEmpty())
        return true;
    std::lock_guard<std::mutex> lock(mutex_);
    // QSettings writes through a temporary file and a rename, so a reader never sees half.
    QSettings ini(statePath_, QSettings::IniFormat);
    for (const auto& dev : devices_) {
        ini.beginGroup(QString::fromStdString(dev->name()));
        for (const auto& [key, bytes] : dev->registers()) {
            const QByteArray raw(reinterpret_cast<const char*>(bytes.data()),
                                 static_cast<int>(bytes.size()));
            ini.setValue(QString::fromStdString(key), QString::fromLatin1(raw.toHex()));
        }
        ini.setValue(QStringLiteral("config/secrecy_code"),
                     QString::fromStdString(dev->secrecyCode()));
        ini.endGroup();
    }
    // Forces the write now, so status() reflects this save.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("cannot write simulator state %1").arg(statePath_);
        return false;
    }
    return true;
}

// A zero vendor or product id matches any; a device with the disappeared fault is left out, and
// each match yields its command entry, then its event entry.
std::vector<HidInterfaceInfo> SimulatedBus::enumerate(uint16_t vendorId, uint16_t productId) {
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

// A known path whose device refuses to open gives "open failed", an unknown one "no such device";
// lastError returns the latest message whatever handle it is given.
HidHandle* SimulatedBus::openPath(const std::string& path) {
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

// Only read() uses this flag: nonblocking gives a 0 ms timeout, blocking -1.
int SimulatedBus::setNonblocking(HidHandle* handle, int nonblock) {
    asHandle(handle)->nonblocking = nonblock != 0;
    return 0;
}

// Feature reports and writes exist only on the command interface; on the event interface they
// return -1 and never touch the device.
int SimulatedBus::sendFeatureReport(HidHandle* handle, const unsigned char* data, size_t length) {
    Handle* h = asHandle(handle);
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
    // The command interface reads the device's input reports, the event interface its event queue.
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

int SimulatedBus::openHandles() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return openHandles_;
}
