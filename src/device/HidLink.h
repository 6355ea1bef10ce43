#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "DeviceKind.h"
#include "DeviceTable.h"
#include "Expected.h"
#include "HidBus.h"
#include "TaskGroup.h"

class LinkOwner;

// The device link: the matched devices, the frame and its checksum, the scrambling, the
// command lock, the deadline, the ready report and the transfers. It knows no command by
// name: the command sets (MouseCommands, KeyboardCommands) say what each frame carries, and
// the command table how long its payload is and whether it settles. It lives on the GUI
// thread; transfers of commands that write run detached, commands that read wait for theirs
// on the caller's thread, bounded by the command's deadline.
class HidLink : public QObject {
    Q_OBJECT
public:
    explicit HidLink(std::shared_ptr<HidBus> bus, QObject* parent = nullptr);
    ~HidLink() override;

    LinkOwner* owner = nullptr;

    // Device table and discovery.
    void readDeviceTable(const QString& tablePath = kDeviceTableResource);
    void matchDevices(const QList<DevInfo>& rows);
    QList<HidDevice> deviceSnapshot() const;
    int curDevice() const { return curDevice_.load(std::memory_order_acquire); }

    // Transport. The caller of sendCommand / queryCommand holds the command lock.
    bool waitCmdDone();
    HidHandle* openCmdDevice(int did);
    HidHandle* openEventDevice(int did);
    bool sendCommand(int dataLength, bool settle);
    bool queryCommand(int dataLength);
    void waitDeviceReady();

    // Event watcher.
    void startWatch(uint did);
    void stopWatch();
    // Starts the watch on the current device unless it runs: a settle wait ends on the
    // device's ready report, which only the watch hears, so without it every settle takes its
    // longest wait. The window starts it when it checks the device; x7ctl and follow-apps here.
    void watchCurrentDevice();
    void watchDevice(uint did);

    // Scrambling key.
    void loadSecrecyCode();
    QString secrecyCodeText() const;

    // The echo test of the connect check: a random, never all-zero challenge through the
    // echo command. Good only when the exchange succeeded and the four bytes came back.
    struct EchoResult {
        bool exchanged = false;
        uchar sent[4] = {};
        uchar received[4] = {};
        bool good() const;
    };
    EchoResult runEchoTest();
    // What the owner tells the user when the connect check fails: the device is not on the
    // bus, or (`unreadable`) it is but its node cannot be opened.
    static QString missingDeviceMessage(const QString& name, bool unreadable);

    // One raw command through the same transport, waiting for its end (for x7ctl).
    // `params` are P1..P6; a command that reads fills `reply` (R0..R7) and `payload`.
    // The same, started detached like every command that writes.
    void startRawCommand(uint8_t cmd, const std::array<uint8_t, 6>& params,
                         const std::vector<uint8_t>& payload, bool settle);
    bool rawCommand(uint8_t cmd, const std::array<uint8_t, 6>& params,
                    const std::vector<uint8_t>& payload, bool settle);
    bool rawQuery(uint8_t cmd, const std::array<uint8_t, 6>& params, int length,
                  std::array<uint8_t, 8>& reply, std::vector<uint8_t>& payload);

    using Params = std::array<uint8_t, 6>;  // P1..P6
    using Frame = std::array<uint8_t, 8>;   // R0..R7 of a reply
    // A command that writes, sent as `kind`'s command table says (payload length, settle):
    // the frame and the payload (which the link copies before it returns) go out detached.
    // False when it could not even start (the lock stayed taken, no device); every failure,
    // then or in the transfer, is counted in writeFailures and signalled by writeFailed.
    bool send(DeviceKind kind, uint8_t code, const Params& params,
              const uint8_t* payload = nullptr);
    // The same with the settle wait given by the caller rather than the table.
    bool send(DeviceKind kind, uint8_t code, const Params& params, const uint8_t* payload,
              bool settle);
    // What a command that reads brought back: the reply frame and, for a command with a bulk
    // phase, its payload (as long as the command table says).
    struct Reply {
        Frame frame{};
        std::vector<uint8_t> payload;
    };
    // A reply frame read as a report struct that names each byte.
    template <class Report>
    static Report frameAs(const Frame& frame) {
        static_assert(sizeof(Report) == sizeof(Frame));
        Report r;
        std::memcpy(&r, frame.data(), sizeof r);
        return r;
    }
    // A command that reads, its exchange run to its end or its deadline.
    Expected<Reply> query(DeviceKind kind, uint8_t code, const Params& params);
    // The echo command: the four bytes sent come back from a device that speaks our code.
    Expected<std::array<uint8_t, 4>> echo(const std::array<uint8_t, 4>& challenge);

    // Whether the last transfer of a command that writes reached the device whole. Only
    // meaningful once the link is idle again (see waitIdle).
    bool lastWriteOk() const { return lastWriteOk_.load(std::memory_order_acquire); }
    // How many commands that write never reached the device whole (not sent for want of the
    // lock or a device, or a failed transfer), since the link was made. A caller that sends a
    // sequence compares it before and after, once the link is idle again.
    int writeFailures() const { return writeFailures_.load(std::memory_order_acquire); }

    // The sum of the fixed waits the protocol itself imposed so far (8 ms after each bulk
    // report, the 64 ms first step of each settle wait), in microseconds: the floor no
    // transfer can beat. Benchmarks compare the time of a sequence of commands against it.
    qint64 protocolFloorUs() const { return protocolFloorUs_.load(std::memory_order_relaxed); }

    // Waits (bounded) until no transfer is in flight; true when the link is idle.
    bool waitIdle(int timeoutMs);
    // How many 8 ms polls the command lock waits before giving up (255 unless a test says so).
    void setLockPollLimit(int polls) { lockPollLimit_ = polls; }
    // How long a bulk read waits for each input report (kBulkReadTimeoutMs unless a test
    // says so).
    void setBulkReadTimeout(int ms) { bulkReadTimeoutMs_ = ms; }

    // How long one command may keep the link: kCommandDeadlineMs, or the environment variable
    // kCommandDeadlineVariable when it holds a positive number, unless a test sets another.
    void setCommandDeadline(int ms) { commandDeadlineMs_ = ms; }
    int commandDeadline() const { return commandDeadlineMs_; }
    // Set when a command passed its deadline: the device does not answer. While the transfer
    // that waits for it still holds the link, every further command fails at once instead of
    // waiting in its turn, so an operation of many commands ends within about one deadline.
    // Cleared by the next transfer that ends well.
    bool notAnswering() const { return notAnswering_.load(std::memory_order_acquire); }
    // What the owner tells the user when that happens.
    static QString notAnsweringMessage(const QString& name);

    // Link flags: cross-thread, written with release and read with acquire.
    std::atomic<bool> isEncode{false};
    std::atomic<bool> isConnected{false};
    std::atomic<bool> isDemo{false};
    std::atomic<bool> cmdDone{true};
    std::atomic<bool> watching{false};
    std::atomic<bool> deviceReady{true};

    static constexpr int kDataBufSize = 512;
    static constexpr int kBulkReadTimeoutMs = 1000;
    // A mouse answers a command within milliseconds, and the kernel gives up on a transfer
    // after about five seconds; the slowest command (512 bytes out, with its settle waits)
    // takes well under half a second.
    static constexpr int kCommandDeadlineMs = 3000;
    static inline const char* const kCommandDeadlineVariable = "X7_COMMAND_DEADLINE_MS";
    static constexpr int kWatchReadTimeoutMs = 500;
    static constexpr int kWatchSliceMs = 25;
    static inline const QString kDemoAccessCode = QStringLiteral("t-lumari");

signals:
    // A command that writes did not reach the device whole (each case writeFailures counts),
    // with its code. Emitted on the thread where it failed, the transfer's or the caller's:
    // a receiver on the GUI thread gets it queued.
    void writeFailed(int command);
    // The connect check ran (on the caller's thread): the device may be another one now.
    void connectionChecked();

public slots:
    void swichCurDevice(uint did);
    // The connect check; true when the device answered the echo.
    bool chkDeviceIsEnCode();

private:
    // NoAnswer: the device did not answer within the command's deadline; its transfer still
    // runs and owns the report buffers, so the caller's values stay as they were, as when the
    // lock was not taken.
    enum class ReadResult { NoLock, NoAnswer, Failed, Ok };
    // Whether the reply buffers hold the exchange's outcome (the answer or the template).
    static bool reached(ReadResult r) { return r == ReadResult::Failed || r == ReadResult::Ok; }
    // A transfer run on the transfer thread for a caller that waits for it, bounded.
    struct Exchange {
        bool done = false;       // the transfer has ended
        bool ok = false;         // ... and reached the device whole
        bool abandoned = false;  // the caller stopped waiting: the transfer releases the lock
    };

    void fillOutReport(uint8_t cmd, const Params& params);
    // A command that writes: lock, fill, start the detached transfer.
    bool issueWrite(uint8_t cmd, const Params& params, const uint8_t* payload, int length,
                    bool settle);
    // A command that reads: lock, fill, exchange on this thread, `length` payload bytes.
    Expected<Reply> issueRead(uint8_t cmd, const Params& params, int length);
    // With the lock held: runs `transfer` on the transfer thread and waits for it until the
    // command's deadline. On Ok and Failed the caller still holds the lock (and the buffers)
    // and releases it; on NoAnswer the transfer releases it when it ends.
    ReadResult runBounded(std::function<bool()> transfer);
    // The device stopped answering: marks the link and tells the owner, once per episode.
    void markNotAnswering();

    std::shared_ptr<HidDevice> deviceAt(int did) const;
    QString pathOf(const std::shared_ptr<HidDevice>& dev, bool event) const;
    void clearPath(const std::shared_ptr<HidDevice>& dev, bool event);
    HidHandle* reopen(const std::shared_ptr<HidDevice>& dev, bool event, HidHandle*& handle);
    void closeHandle(HidHandle*& handle);
    void scramble(uint8_t* frame) const;
    void unscramble(uint8_t* frame) const;

    // Opens the command interface and sends outReport, scrambled when `encode`.
    bool sendOutReport(const std::shared_ptr<HidDevice>& dev, bool encode);
    // Every transfer ends here: the handle closed and the command lock released.
    bool failWrite(uint8_t cmd);
    // Counts a write that never reached the device and says which.
    void countWriteFailure(uint8_t cmd);
    bool endTransfer(bool ok);
    bool transferWrite(const std::shared_ptr<HidDevice>& dev, int dataLength, bool settle);
    bool transferRead(const std::shared_ptr<HidDevice>& dev, int dataLength);
    // Whether inReport holds a whole reply to `cmd` (raw, or unscrambled when `encode`).
    bool replyMatches(uint8_t cmd, bool encode) const;
    void releaseLock();

    std::shared_ptr<HidBus> bus_;
    mutable std::mutex devicesMutex_;  // guards devices_ and the path fields of its entries
    QList<std::shared_ptr<HidDevice>> devices_;
    std::atomic<int> curDevice_{1};
    HidHandle* cmdHandle_ = nullptr;
    HidHandle* eventHandle_ = nullptr;
    TaskGroup watchTask_;  // the event watcher
    TaskGroup transfers_;  // detached writes, only awaited when the link goes away

    mutable std::mutex codeMutex_;
    uint8_t SecrecyCode[8] = {};  // bytes 1..6 hold the code text
    QString secrecyCodeText_;

    std::mutex idleMutex_;
    std::condition_variable idleCv_;
    int lockPollLimit_ = 255;
    int bulkReadTimeoutMs_ = kBulkReadTimeoutMs;
    std::atomic<bool> lastWriteOk_{false};
    std::atomic<int> writeFailures_{0};
    std::atomic<qint64> protocolFloorUs_{0};
    int commandDeadlineMs_ = kCommandDeadlineMs;
    std::atomic<bool> notAnswering_{false};
    // When the current holder took the command lock (steady clock, ns).
    std::atomic<qint64> lockTakenAtNs_{0};
    // Report buffers, owned by whoever holds the command lock.
    uint8_t outReport[9] = {};
    uint8_t inReport[9] = {};
    uint8_t dataBuf[kDataBufSize] = {};
    // The exchange a waiting caller started; handed to the transfer with the lock.
    std::shared_ptr<Exchange> exchange_;
};
