#pragma once

#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "HidBus.h"
#include "VirtualDevice.h"

// A HID bus hosting virtual devices. Each device shows two interfaces, "sim/<name>/cmd" and
// "sim/<name>/event". With a state file, the devices' registers survive a restart.
class SimulatedBus final : public HidBus {
public:
    SimulatedBus() = default;
    ~SimulatedBus() override;

    // The simulated X7 mouse alone on a bus, its state kept in `stateFile` (its folder is
    // made when missing); null with `error` set when the file cannot be read.
    static std::shared_ptr<SimulatedBus> mouseWithState(const QString& stateFile,
                                                        QString* error = nullptr);
    // Name of the state file the programs keep beside their modules/ data by default.
    static inline const QString kDefaultStateFileName = QStringLiteral("simulated-x7.ini");

    std::shared_ptr<VirtualDevice> addDevice(VirtualDevice::Kind kind);
    std::shared_ptr<VirtualDevice> device(VirtualDevice::Kind kind) const;

    // Loads the state file if it exists, then writes each change of a device to it. Other
    // processes (the window, x7ctl) may share the file: a change is applied to the file as
    // it is on disk, under its lock, and what others changed is taken in before each
    // command. The file's "config/faults" (or the environment's X7_SIM_FAULTS, which wins)
    // switches on the device's faults. Returns false with `error` set when the file cannot be
    // read, cannot be written, or names an unknown fault.
    bool attachStateFile(const QString& path, QString* error = nullptr);
    bool saveState(QString* error = nullptr);
    // The first change that could not be saved since the file was attached (empty when none).
    // A program that reports it itself turns off the warning each failed save prints.
    QString saveError() const;
    void setKeepSaveErrors(bool keep) { keepSaveErrors_ = keep; }
    // With the environment variable X7_SIM_WIRE_LOG naming a file when the state file is
    // attached, every command frame a device accepts is appended to that file after each
    // change, one line "<device> <cmd> <P1> ... <P6>" in hexadecimal: the order of commands
    // another process can check.
    void appendWireLog() const;

    std::vector<HidInterfaceInfo> enumerate(uint16_t vendorId, uint16_t productId) override;
    HidHandle* openPath(const std::string& path) override;
    int setNonblocking(HidHandle* handle, int nonblock) override;
    int sendFeatureReport(HidHandle* handle, const unsigned char* data, size_t length) override;
    int getFeatureReport(HidHandle* handle, unsigned char* data, size_t length) override;
    int write(HidHandle* handle, const unsigned char* data, size_t length) override;
    int read(HidHandle* handle, unsigned char* data, size_t length) override;
    int readTimeout(HidHandle* handle, unsigned char* data, size_t length,
                    int milliseconds) override;
    void close(HidHandle* handle) override;
    std::string lastError(HidHandle* handle) override;

    // Handles open right now (a leak check for tests).
    int openHandles() const;

    struct Handle;

private:
    // Takes what other processes wrote to the state file since it was last seen.
    void refreshFromState();
    bool stateChangedOnDisk() const;
    void noteStateStamp();

    std::vector<std::shared_ptr<VirtualDevice>> devices_;
    QString statePath_;
    QString wireLogPath_;
    std::mutex stateMutex_;  // the state file's view below; taken before mutex_
    // Registers and code of each device as the state file held them when last read or
    // written: a change is what differs from this.
    std::map<std::string, VirtualDevice::Registers> synced_;
    std::map<std::string, std::string> syncedCode_;
    QString syncedFaults_;
    bool faultsFromEnvironment_ = false;
    qint64 stateSize_ = -1;
    qint64 stateTime_ = -1;
    mutable std::mutex mutex_;
    int openHandles_ = 0;
    std::string lastError_;
    QString saveError_;
    std::atomic<bool> keepSaveErrors_{false};
};
