/*
 * Simulates a HID device's vendor command protocol over a register map. featureOut takes a 9-byte
 * feature report (report id, then command, P1..P6 and checksum), unscrambling it with the link
 * code when encoding is on. It then either stores a write, starts gathering a write's payload from
 * later output() reports, or prepares a read's answer: a reply frame that featureIn hands back,
 * plus bulk data queued as input reports for readInput. Writes that settle queue a ready event for
 * readEvent. One mutex guards all state, the condition variable wakes blocked readers, and faults
 * injected through setFaults make calls fail, stall or truncate.
 */
#include "VirtualDevice.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

#include "CommandTable.h"
#include "LinkCipher.h"

namespace {
// Builds an indexed register key, e.g. keyed("matrix", 1) gives "matrix/1".
std::string keyed(const char* base, int n) {
    return std::string(base) + "/" + std::to_string(n);
}
}  // namespace

// The code is set before the defaults so a fresh device already answers with the default link
// code.
VirtualDevice::VirtualDevice(Kind kind) : kind_(kind) {
    setSecrecyCode(kDefaultSecrecyCodeAscii);
    setDefaults();
}

// Takes no lock of its own: it runs during construction or from applyWrite, which is already under
// mutex_. The mouse's dpi_count follows supportedStages_, so a stage count set earlier survives a
// reset.
void VirtualDevice::setDefaults() {
    regs_.clear();
    if (kind_ == Kind::Mouse) {
        // A mouse fresh from the box holds the factory profile (the program's pD.bin): 500,
        // 1000, 1500 and 2000 DPI on stage 2, 500 Hz, the palette's indicator colours, the
        // power-on lighting and the factory buttons. A test holds this equal to what putting
        // the factory profile on a mouse leaves there.
        regs_["dpi_count"] = {supportedStages_};
        regs_["dpi_codes"] = {0x02, 0x04, 0x06, 0x08, 0x80, 0x80, 0x80, 0x80};
        regs_["stage"] = {2};
        regs_["rate"] = {2};
        regs_["color/2"] = {0x10, 0x32, 0x54, 0x76};
        regs_["rgb"] = {0x02, 0x01, 0x02};
        regs_["matrix/1"] = {
            0x01, 0x00, 0xF0, 0x00, 0x01, 0x00, 0xF1, 0x00, 0x01, 0x00, 0xF2, 0x00, 0x01,
            0x00, 0xF4, 0x00, 0x01, 0x00, 0xF3, 0x00, 0x07, 0x00, 0x03, 0x00, 0x0B, 0x00,
            0x00, 0x00, 0x07, 0x00, 0x03, 0x00, 0x05, 0x00, 0x03, 0x00, 0x03, 0x00, 0x8A,
            0x01, 0x03, 0x00, 0x23, 0x02, 0x03, 0x00, 0x94, 0x01, 0x00, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x01, 0x00, 0x04, 0x00, 0x02, 0x00,
        };
        // Byte 1 of options matches the rate of 2 above, because on the mouse that byte and the
        // rate are one setting.
        regs_["options"] = {0, 2, 0, 0};
        regs_["led_instruct/0"] = {0, 0, 0};
    } else {
        regs_["fw"] = {0x01, 0x0A};
        regs_["mode"] = {0};
        regs_["rate"] = {2};
        regs_["options"] = {0, 0, 0, 0};
    }
    regs_["profile"] = {0};
}

// Interface 0 gets the first pair and every other index gets the second.
std::pair<uint16_t, uint16_t> VirtualDevice::usageOf(int itf) const {
    if (kind_ == Kind::Mouse)
        return itf == 0 ? std::pair{0xFF00, 0xFF00} : std::pair{0xFF01, 0xFF01};
    return itf == 0 ? std::pair{0xFF01, 0x0001} : std::pair{0xFF02, 0x0001};
}

// Byte 0 of code_ stays zero and the characters go to bytes 1..6; a shorter string leaves the rest
// zero and characters past six are dropped.
void VirtualDevice::setSecrecyCode(const std::string& sixChars) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::memset(code_, 0, sizeof code_);
    for (size_t k = 0; k < 6 && k < sixChars.size(); ++k)
        code_[k + 1] = static_cast<uint8_t>(sixChars[k]);
}

// Always returns six characters, including zero bytes when a shorter code was set.
std::string VirtualDevice::secrecyCode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::string(reinterpret_cast<const char*>(code_ + 1), 6);
}

void VirtualDevice::setEncoding(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    encoding_ = on;
}

// The sensor type is byte 0 of options; regRef pads the register to four bytes first.
void VirtualDevice::setSensorType(uint8_t type) {
    std::lock_guard<std::mutex> lock(mutex_);
    regRef("options", 4)[0] = type;
}

// supportedStages_ is what read 91H reports in P1 and what setDefaults seeds dpi_count with, so
// both are set here.
void VirtualDevice::setSupportedStages(uint8_t stages) {
    std::lock_guard<std::mutex> lock(mutex_);
    supportedStages_ = stages;
    regRef("dpi_count", 1)[0] = stages;
}

void VirtualDevice::setLogoLedKind(uint8_t kindByte) {
    std::lock_guard<std::mutex> lock(mutex_);
    regRef("led_instruct/0", 3)[0] = kindByte;
}

void VirtualDevice::setFirmwareVersion(uint8_t major, uint8_t minor) {
    std::lock_guard<std::mutex> lock(mutex_);
    regs_["fw"] = {major, minor};
}

// Restarting reportCounter_ makes unplugAtReport and failReport count from this call. Waiters are
// notified after the lock is released so featureIn, readInput and readEvent re-check the new delay
// or disappearance.
void VirtualDevice::setFaults(const Faults& faults) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        faults_ = faults;
        reportCounter_ = 0;
        std::memset(faultCode_, 0, sizeof faultCode_);
        for (size_t k = 0; k < 6 && k < faults.otherCode.size(); ++k)
            faultCode_[k + 1] = static_cast<uint8_t>(faults.otherCode[k]);
    }
    cv_.notify_all();
}

// Caller holds mutex_. A non-empty otherCode makes the device scramble with a code other than the
// one the host was given.
const uint8_t* VirtualDevice::linkCode() const {
    return faults_.otherCode.empty() ? code_ : faultCode_;
}

VirtualDevice::Faults VirtualDevice::faults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return faults_;
}

// A command registered here takes exactly `length` payload bytes, always settles, and its payload
// is kept raw under "raw/<cmd>", overriding the command table.
void VirtualDevice::expectPayload(uint8_t cmd, int length) {
    std::lock_guard<std::mutex> lock(mutex_);
    extraPayloads_[cmd] = length;
}

// The callback is copied under the lock and run by featureOut and output only after unlocking, so
// it may call back into the device.
void VirtualDevice::setOnChanged(std::function<void()> callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    onChanged_ = std::move(callback);
}

// A missing key yields an empty vector and, unlike regRef, is not created.
std::vector<uint8_t> VirtualDevice::reg(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = regs_.find(key);
    return it == regs_.end() ? std::vector<uint8_t>{} : it->second;
}

VirtualDevice::Registers VirtualDevice::registers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return regs_;
}

void VirtualDevice::setRegisters(const Registers& registers) {
    std::lock_guard<std::mutex> lock(mutex_);
    regs_ = registers;
}

std::vector<VirtualDevice::LogEntry> VirtualDevice::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

// Hands back the entries and empties the log under one lock, so no entry is lost or returned
// twice.
std::vector<VirtualDevice::LogEntry> VirtualDevice::takeLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(log_, {});
}

void VirtualDevice::clearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
}

void VirtualDevice::setLogKept(bool kept) {
    std::lock_guard<std::mutex> lock(mutex_);
    logKept_ = kept;
    if (!kept)
        log_.clear();
}

// Caller holds mutex_. Creates a missing key and zero-pads to `size` without ever shrinking:
// regRef("options", 4) on {7} leaves {7, 0, 0, 0}.
std::vector<uint8_t>& VirtualDevice::regRef(const std::string& key, size_t size) {
    auto& r = regs_[key];
    if (r.size() < size)
        r.resize(size, 0);
    return r;
}

bool VirtualDevice::canOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !faults_.failOpen && !faults_.disappeared;
}

// Caller holds mutex_. Counts each report call that checks it; with unplugAtReport 3 the third
// call marks the device gone, and that call and all later ones fail, while failReport 5 fails only
// the fifth.
bool VirtualDevice::faultHere() {
    ++reportCounter_;
    if (faults_.unplugAtReport > 0 && reportCounter_ == faults_.unplugAtReport) {
        faults_.disappeared = true;
        cv_.notify_all();
    }
    return faults_.disappeared || (faults_.failReport > 0 && reportCounter_ == faults_.failReport);
}

// Nothing is kept while logging is off; without a decoded form the raw bytes serve as the plain
// copy.
void VirtualDevice::logEntry(Direction d, const uint8_t* data, size_t n, std::vector<uint8_t> plain,
                             bool accepted) {
    if (!logKept_)
        return;
    std::vector<uint8_t> bytes(data, data + n);
    if (plain.empty())
        plain = bytes;
    log_.push_back(
        {std::chrono::steady_clock::now(), d, std::move(bytes), std::move(plain), accepted});
}

// ----- Bus side ------------------------------------------------------------------------------

int VirtualDevice::featureOut(const uint8_t* data, size_t length) {
    // Whether to signal readiness and which callback to run are decided under the lock and acted
    // on after it, because signalReady takes mutex_ again.
    bool ready = false;
    std::function<void()> changed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the first 9 bytes are used; shorter reports fail.
        if (faultHere() || length < 9)
            return -1;
        Frame f;
        std::copy(data + 1, data + 9, f.begin());
        if (encoding_)
            unscrambleFrame(f.data(), linkCode());
        std::vector<uint8_t> plain{data[0]};
        plain.insert(plain.end(), f.begin(), f.end());
        // The checksum covers the decoded frame and must equal byte 7.
        const bool valid = frameChecksum(f.data()) == f[7];
        logEntry(Direction::FeatureOut, data, 9, plain, valid);
        // Any new command, even a garbled one, drops the previous answer and its unread input
        // reports.
        hasReply_ = false;
        inputQueue_.clear();
        // The host still sees success, as with a real device that drops a frame.
        if (!valid)
            return static_cast<int>(length);  // a garbled command is ignored

        // A new frame abandons any payload still being gathered.
        pendingLength_ = 0;
        const uint8_t cmd = f[0];
        // Commands with the top bit set, and 00H, are reads; when answerRead knows none, hasReply_
        // stays false and featureIn returns zeros.
        if (cmd & 0x80 || cmd == 0x00) {
            Frame reply{};
            std::vector<uint8_t> bulk;
            if (answerRead(f, reply, bulk)) {
                reply[0] = cmd;
                reply[7] = frameChecksum(reply.data());
                if (faults_.badChecksum)
                    reply[7] ^= 0x5A;
                // Replies that carry bulk data are left unscrambled, and so are their input
                // reports.
                replyScrambled_ = encoding_ && bulk.empty();
                if (replyScrambled_)
                    scrambleFrame(reply.data(), linkCode());
                reply_[0] = 0;
                std::copy(reply.begin(), reply.end(), reply_.begin() + 1);
                hasReply_ = true;
                // Bulk is cut into reportLength()-byte reports, the last zero-padded; if that
                // length were 64, a 128-byte macro would make two reports, and missingInputReports
                // 1 would keep only the first.
                const size_t rl = static_cast<size_t>(reportLength());
                int reports =
                    static_cast<int>((bulk.size() + rl - 1) / rl) - faults_.missingInputReports;
                for (int k = 0; k < reports; ++k) {
                    std::vector<uint8_t> report(rl, 0);
                    const size_t from = k * rl;
                    std::copy(bulk.begin() + from, bulk.begin() + std::min(bulk.size(), from + rl),
                              report.begin());
                    inputQueue_.push_back(std::move(report));
                }
            }
        } else if (const int n = payloadLengthOf(f); n > 0) {
            pendingWrite_ = f;
            pendingLength_ = n;
            pendingPayload_.clear();
            ready = settles(cmd);  // the command report itself is acknowledged
        } else {
            applyWrite(f, {});
            ready = settles(cmd);
            changed = onChanged_;
        }
    }
    if (ready)
        signalReady();
    if (changed)
        changed();
    return static_cast<int>(length);
}

// With an answer delay, waits at most the kernel's transfer limit. A delay within the limit is
// waited out and then answered; a longer one fails unless setFaults changes the delay or the
// device disappears meanwhile.
int VirtualDevice::featureIn(uint8_t* data, size_t length) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (const int delay = faults_.answerDelayMs; delay > 0) {
        // The kernel gives up on a control transfer the device leaves unanswered for longer.
        const int waited = std::min(delay, kKernelTransferTimeoutMs);
        const auto changed = [this, delay] {
            return faults_.disappeared || faults_.answerDelayMs != delay;
        };
        if (!cv_.wait_for(lock, std::chrono::milliseconds(waited), changed) &&
            delay > kKernelTransferTimeoutMs)
            return -1;
    }
    if (faultHere())
        return -1;
    // With no prepared reply the host reads nine zero bytes.
    std::array<uint8_t, 9> out{};
    if (hasReply_)
        out = reply_;
    const size_t n = std::min(length, faults_.shortReports ? size_t{5} : out.size());
    std::copy(out.begin(), out.begin() + n, data);
    std::vector<uint8_t> plain(out.begin(), out.end());
    // Byte 0 is the report id, so only the frame after it is decoded for the log.
    if (hasReply_ && replyScrambled_)
        unscrambleFrame(plain.data() + 1, linkCode());
    logEntry(Direction::FeatureIn, out.data(), out.size(), plain);
    return static_cast<int>(n);
}

// Output reports with nothing pending are logged and otherwise ignored. Each report adds at most
// reportLength() bytes after its id, never more than the payload still needs, so extra bytes in
// the last report are dropped.
int VirtualDevice::output(const uint8_t* data, size_t length) {
    bool ready = false;
    std::function<void()> changed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (faultHere())
            return -1;
        logEntry(Direction::Output, data, length);
        if (pendingLength_ > 0 && length > 1) {
            const size_t want = static_cast<size_t>(pendingLength_) - pendingPayload_.size();
            const size_t take =
                std::min(want, std::min(length - 1, static_cast<size_t>(reportLength())));
            pendingPayload_.insert(pendingPayload_.end(), data + 1, data + 1 + take);
            if (pendingPayload_.size() >= static_cast<size_t>(pendingLength_)) {
                applyWrite(pendingWrite_, pendingPayload_);
                pendingLength_ = 0;
                ready = settles(pendingWrite_[0]);
                changed = onChanged_;
            }
        }
    }
    if (ready)
        signalReady();
    if (changed)
        changed();
    return static_cast<int>(length);
}

// A negative time-out waits without limit; otherwise 0 means no report came in time.
int VirtualDevice::readInput(uint8_t* data, size_t length, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto delay = std::chrono::milliseconds(faults_.answerDelayMs);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto have = [this] { return !inputQueue_.empty() || faults_.disappeared; };
    if (timeoutMs < 0)
        cv_.wait(lock, have);
    else if (!cv_.wait_until(lock, until, have))
        return 0;
    // The lock is released while sleeping so other calls go on. If the delayed report would land
    // past the deadline, it sleeps only to the deadline and returns 0, leaving the report queued.
    if (delay.count() > 0) {
        // A report later than the reader's time-out is not seen within it.
        const bool tooLate = timeoutMs >= 0 && std::chrono::steady_clock::now() + delay > until;
        lock.unlock();
        std::this_thread::sleep_for(tooLate ? std::max(until - std::chrono::steady_clock::now(),
                                                       std::chrono::steady_clock::duration{0})
                                            : std::chrono::steady_clock::duration{delay});
        lock.lock();
        if (tooLate)
            return 0;
    }
    // The queue can be empty here if the device disappeared or a new command cleared it during the
    // sleep.
    if (faultHere() || inputQueue_.empty())
        return -1;
    std::vector<uint8_t> report = std::move(inputQueue_.front());
    inputQueue_.pop_front();
    // shortReports hands back only half of each input report.
    const size_t n = std::min(length, faults_.shortReports ? report.size() / 2 : report.size());
    std::copy(report.begin(), report.begin() + n, data);
    logEntry(Direction::Input, report.data(), report.size());
    return static_cast<int>(n);
}

// Event reports carry a due time; the loop waits until the first is due, the time-out passes, or
// the device disappears, re-checking after each wake from setFaults or signalReady.
int VirtualDevice::readEvent(uint8_t* data, size_t length, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto start = std::chrono::steady_clock::now();
    // A negative time-out becomes the latest time point, so the wait has no end.
    const auto until = timeoutMs < 0 ? std::chrono::steady_clock::time_point::max()
                                     : start + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (faults_.disappeared)
            return -1;
        const auto now = std::chrono::steady_clock::now();
        if (!eventQueue_.empty() && eventQueue_.front().due <= now)
            break;
        if (now >= until)
            return 0;
        // Sleep until the next report is due, something changes, or the time-out.
        auto wake = until;
        if (!eventQueue_.empty())
            wake = std::min(wake, eventQueue_.front().due);
        cv_.wait_until(lock, wake);
    }
    const auto report = eventQueue_.front().bytes;
    eventQueue_.pop_front();
    const size_t n = std::min(length, report.size());
    std::copy(report.begin(), report.begin() + n, data);
    logEntry(Direction::Event, report.data(), report.size());
    return static_cast<int>(n);
}

// Events are kept even with no reader, up to four, oldest dropped. Each becomes readable only
// applyTimeMs after the command, imitating the time the device needs to apply it.
void VirtualDevice::signalReady() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Nobody may be listening; keep only the latest few like a small device FIFO.
        if (eventQueue_.size() >= 4)
            eventQueue_.pop_front();
        eventQueue_.push_back(
            {std::chrono::steady_clock::now() + std::chrono::milliseconds(faults_.applyTimeMs),
             {0x04, 0x04, 0x00, 0x00}});
    }
    cv_.notify_all();
}

// ----- Command semantics ---------------------------------------------------------------------

DeviceKind VirtualDevice::tableKind() const {
    return kind_ == Kind::Mouse ? DeviceKind::Mouse : DeviceKind::Keyboard;
}

// Registered extra payloads win, reads never carry one, and other writes take their length from
// the command table, which may look at P1..P6.
int VirtualDevice::payloadLengthOf(const Frame& f) const {
    const uint8_t cmd = f[0];
    if (auto it = extraPayloads_.find(cmd); it != extraPayloads_.end())
        return it->second;
    // A write's payload follows its frame; a read's comes back as its answer.
    if (cmd >= 0x80)
        return 0;
    return commandtable::payloadLength(tableKind(), cmd, {f[1], f[2], f[3], f[4], f[5], f[6]});
}

bool VirtualDevice::settles(uint8_t cmd) const {
    if (extraPayloads_.count(cmd))
        return true;
    return commandtable::settles(tableKind(), cmd);
}

// Caller holds mutex_. Commands shared by both kinds are handled first; writes that neither kind
// knows are accepted and change nothing.
void VirtualDevice::applyWrite(const Frame& f, const std::vector<uint8_t>& payload) {
    const uint8_t* p = f.data() + 1;  // P1..P6
    if (extraPayloads_.count(f[0])) {
        regs_[keyed("raw", f[0])] = payload;
        return;
    }
    // The mouse reports its rate as option byte 2 and takes it back with 03H, so the rate
    // and that byte are one setting there.
    const bool mouse = kind_ == Kind::Mouse;
    switch (f[0]) {  // shared commands
        // On the mouse, 01H with P1 = 1 sets both rate and options byte 1 to 1; 03H likewise
        // copies its P2 into rate.
        case 0x01:
            regRef("rate", 1)[0] = p[0];
            if (mouse)
                regRef("options", 4)[1] = p[0];
            return;
        case 0x02:
            regRef("profile", 1)[0] = p[0];
            return;
        case 0x03:
            regs_["options"] = {p[0], p[1], p[2], p[3]};
            if (mouse)
                regRef("rate", 1)[0] = p[1];
            return;
        case 0x04:
            // Sensitivity is stored per P5 index, yet read 84H only ever returns index 0.
            regs_[keyed("sens", p[4])] = {p[0], p[1], p[2], p[3]};
            return;
        default:
            break;
    }
    if (kind_ == Kind::Mouse) {
        switch (f[0]) {
            case 0x07:
                regs_[keyed("led_instruct", p[0])] = {p[1], p[2], p[3]};
                break;
            case 0x0B:
                regRef("stage", 1)[0] = p[0];
                break;
            case 0x0D:
                regs_["rgb"] = {p[0], p[1], p[2]};
                break;
            case 0x10:
                // Colour, matrix and macro payloads are stored at whatever length they came.
                regs_[keyed("color", p[0])] = payload;
                break;
            case 0x11:
                // This changes the dpi_count register but not supportedStages_, which read 91H
                // reports.
                regRef("dpi_count", 1)[0] = p[0];
                regs_["dpi_codes"] = payload;
                break;
            case 0x12:
                regs_[keyed("matrix", p[0])] = payload;
                break;
            case 0x13:
                regs_[keyed("macro", p[0])] = payload;
                break;
            default:
                break;
        }
        return;
    }
    switch (f[0]) {
        case 0x07:
            regs_["indicator"] = {p[0], p[1]};
            break;
        case 0x08:
            regs_["led_type"] = {p[0], p[1], p[2], p[3], p[4], p[5]};
            break;
        case 0x09:
            regRef("mode", 1)[0] = p[0];
            break;
        case 0x0D:
            regs_["kmatrix"] = payload;
            break;
        case 0x0E:
            regs_["onoff"] = payload;
            break;
        case 0x11:
            // The keyboard takes its index from P2 for macros, pictures and colours.
            regs_[keyed("kmacro", p[1])] = payload;
            break;
        case 0x12:
            regs_[keyed("picture", p[1])] = payload;
            regs_[keyed("picture_option", p[1])] = {p[3]};
            break;
        // Reset to defaults while keeping the firmware version, copied first because setDefaults
        // clears every register.
        case 0x13: {
            const auto fw = regs_["fw"];
            setDefaults();
            regs_["fw"] = fw;
            break;
        }
        case 0x14:
            regs_[keyed("color", p[1])] = {p[2], p[3], p[4]};
            break;
        default:
            break;
    }
}

// Small answers go into reply bytes 1..6 through put, zero-padded; large ones go to bulk through
// block. Both use regRef, so reading a register that was never written creates it. Returns false
// for unknown reads so no reply is prepared.
bool VirtualDevice::answerRead(const Frame& f, Frame& r, std::vector<uint8_t>& bulk) {
    const uint8_t* p = f.data() + 1;
    auto put = [&r](int from, const std::vector<uint8_t>& bytes, size_t count) {
        for (size_t k = 0; k < count; ++k)
            r[from + k] = k < bytes.size() ? bytes[k] : 0;
    };
    // Bulk is always exactly `size` bytes: a longer stored payload is cut and a shorter one
    // zero-padded.
    auto block = [&](const std::string& key, size_t size) {
        bulk = regRef(key, size);
        bulk.resize(size);
    };
    switch (f[0]) {
        // 00H echoes P1..P4 back.
        case 0x00:
            put(1, {p[0], p[1], p[2], p[3]}, 4);
            return true;
        case 0x81:
            put(1, regRef("rate", 1), 1);
            return true;
        case 0x82:
            put(1, regRef("profile", 1), 1);
            return true;
        case 0x83:
            put(1, regRef("options", 4), 4);
            return true;
        case 0x84:
            put(1, regRef("sens/0", 4), 4);
            return true;
        default:
            break;
    }
    if (kind_ == Kind::Mouse) {
        switch (f[0]) {
            case 0x87:
                r[1] = p[0];
                put(2, regRef(keyed("led_instruct", p[0]), 3), 3);
                return true;
            case 0x8B:
                put(1, regRef("stage", 1), 1);
                return true;
            case 0x8D:
                put(1, regRef("rgb", 3), 3);
                return true;
            case 0x90:
                // Index 2 answers four bytes, matching the default colour/2 register; other
                // indices answer 24.
                block(keyed("color", p[0]), p[0] == 2 ? 4 : 24);
                return true;
            case 0x91:
                // P1 reports supportedStages_, not the dpi_count register a 11H write changes.
                r[1] = supportedStages_;
                block("dpi_codes", 8);
                return true;
            case 0x92:
                block(keyed("matrix", p[0]), 64);
                return true;
            case 0x93:
                block(keyed("macro", p[0]), 128);
                return true;
            default:
                return false;
        }
    }
    switch (f[0]) {
        case 0x80:
            put(1, regRef("fw", 2), 2);
            return true;
        case 0x88:
            put(1, regRef("led_type", 6), 6);
            return true;
        case 0x89:
            put(1, regRef("mode", 1), 1);
            return true;
        case 0x8D:
            block("kmatrix", 512);
            return true;
        case 0x8E:
            block("onoff", 21);
            return true;
        case 0x91:
            block(keyed("kmacro", p[1]), 192);
            return true;
        case 0x92:
            block(keyed("picture", p[1]), 512);
            return true;
        case 0x94:
            // The keyboard's colour answer echoes the index in byte 2 and puts the colour from
            // byte 3.
            r[2] = p[1];
            put(3, regRef(keyed("color", p[1]), 3), 3);
            return true;
        default:
            return false;
    }
}
