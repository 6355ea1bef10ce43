#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "DeviceKind.h"

// A simulated X7-family HID device: it speaks the scrambled command link, keeps every
// setting the host writes as named byte registers, answers reads from them, and logs every
// report that crosses its interfaces. Thread-safe: the link calls it from pool threads.
class VirtualDevice {
public:
    enum class Kind { Mouse, Keyboard };
    enum class Direction { FeatureOut, FeatureIn, Output, Input, Event };
    // How long the kernel waits for a device to answer a control transfer before it fails it.
    static constexpr int kKernelTransferTimeoutMs = 5000;

    struct LogEntry {
        std::chrono::steady_clock::time_point time;
        Direction direction;
        std::vector<uint8_t> bytes;  // as on the wire
        std::vector<uint8_t> plain;  // command/reply frames unscrambled; else equal to bytes
        bool accepted = true;        // false for a command frame with a bad checksum
    };

    // Ways to make the device misbehave.
    struct Faults {
        bool failOpen = false;        // every open of its interfaces fails
        int failReport = 0;           // the Nth report transfer (1-based, all kinds) fails
        int missingInputReports = 0;  // this many fewer input reports per bulk reply
        int answerDelayMs = 0;        // replies and input reports come this much later
        int applyTimeMs = 12;         // a settling command signals ready this much later
        bool disappeared = false;     // gone from the bus: not enumerated, nothing opens
        int unplugAtReport = 0;       // leaves the bus at the Nth report transfer (1-based)
        bool shortReports = false;    // replies and input reports arrive cut short
        bool badChecksum = false;     // replies carry a wrong checksum
        std::string otherCode;        // speaks this six-character secrecy code instead
    };

    using Registers = std::map<std::string, std::vector<uint8_t>>;

    explicit VirtualDevice(Kind kind);

    Kind kind() const { return kind_; }
    std::string name() const { return kind_ == Kind::Mouse ? "mouse" : "keyboard"; }
    uint16_t vendorId() const { return 0x04D9; }
    uint16_t productId() const { return kind_ == Kind::Mouse ? 0xA09F : 0x8008; }
    // Usage page / usage of the command (0) and event (1) interfaces.
    std::pair<uint16_t, uint16_t> usageOf(int itf) const;
    int reportLength() const { return kind_ == Kind::Mouse ? 32 : 64; }

    // Configuration.
    void setSecrecyCode(const std::string& sixChars);
    std::string secrecyCode() const;
    void setEncoding(bool on);
    void setSensorType(uint8_t type);
    void setSupportedStages(uint8_t stages);
    void setLogoLedKind(uint8_t kind);  // first option byte of the LED instruct type 0
    void setFirmwareVersion(uint8_t major, uint8_t minor);
    void setFaults(const Faults& faults);
    Faults faults() const;
    // Makes write command `cmd` carry a payload of `length` bytes, stored in register
    // "raw/<cmd>": for commands the firmware is still growing, benchmarks and experiments.
    void expectPayload(uint8_t cmd, int length);
    // Called (outside the device lock) after a write changed the registers.
    void setOnChanged(std::function<void()> callback);

    // State.
    std::vector<uint8_t> reg(const std::string& key) const;
    Registers registers() const;
    void setRegisters(const Registers& registers);

    // Log of every report, oldest first. A device that lives as long as a program (the
    // simulated mouse of the window or of follow-apps) keeps none, or hands it over as it
    // goes: its history must not grow with every exchange.
    std::vector<LogEntry> log() const;
    std::vector<LogEntry> takeLog();
    void clearLog();
    void setLogKept(bool kept);

    // Bus side (interface 0: commands, 1: events).
    bool canOpen() const;
    int featureOut(const uint8_t* data, size_t length);
    int featureIn(uint8_t* data, size_t length);
    int output(const uint8_t* data, size_t length);
    int readInput(uint8_t* data, size_t length, int timeoutMs);
    int readEvent(uint8_t* data, size_t length, int timeoutMs);

private:
    using Frame = std::array<uint8_t, 8>;

    bool faultHere();                 // counts one report transfer; true when it must fail
    const uint8_t* linkCode() const;  // the code it scrambles with, a fault's if one is set
    void logEntry(Direction d, const uint8_t* data, size_t n, std::vector<uint8_t> plain = {},
                  bool accepted = true);
    DeviceKind tableKind() const;
    int payloadLengthOf(const Frame& f) const;
    bool settles(uint8_t cmd) const;
    void applyWrite(const Frame& f, const std::vector<uint8_t>& payload);
    // Fills R1..R6 of `reply` and the bulk bytes; returns false for an unknown read.
    bool answerRead(const Frame& f, Frame& reply, std::vector<uint8_t>& bulk);
    void signalReady();
    std::vector<uint8_t>& regRef(const std::string& key, size_t size);
    void setDefaults();

    const Kind kind_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    uint8_t code_[8] = {};
    uint8_t faultCode_[8] = {};
    bool encoding_ = true;
    uint8_t supportedStages_ = 8;
    Faults faults_;
    int reportCounter_ = 0;
    Registers regs_;
    std::vector<LogEntry> log_;
    bool logKept_ = true;
    std::function<void()> onChanged_;
    std::map<uint8_t, int> extraPayloads_;

    // Command in progress.
    bool hasReply_ = false;
    bool replyScrambled_ = false;
    std::array<uint8_t, 9> reply_ = {};
    std::deque<std::vector<uint8_t>> inputQueue_;
    struct PendingEvent {
        std::chrono::steady_clock::time_point due;
        std::array<uint8_t, 4> bytes;
    };
    std::deque<PendingEvent> eventQueue_;
    Frame pendingWrite_ = {};
    int pendingLength_ = 0;
    std::vector<uint8_t> pendingPayload_;
};
