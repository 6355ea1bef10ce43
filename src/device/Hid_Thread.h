#pragma once

#include <QList>
#include <QString>
#include <QThread>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "DeviceKind.h"
#include "DeviceTable.h"
#include "HidBus.h"
#include "TaskGroup.h"

class LinkOwner;

// The device link: the matched devices, the command lock, the two transfers and every device
// command of the mouse and the keyboard. It lives on the GUI thread; transfers of commands
// that write run detached on the global thread pool, commands that read run on the caller's
// thread. Derives from QThread for the scene's sake, but the thread itself is never started.
class Hid_Thread : public QThread {
    Q_OBJECT
public:
    explicit Hid_Thread(std::shared_ptr<HidBus> bus, QObject* parent = nullptr);
    ~Hid_Thread() override;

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

    // Whether the last command that reads got its answer: false when its exchange failed or
    // the command lock was not taken. Lets a caller that writes back what it read refuse to
    // write the template values of a failed read.
    bool lastReadOk() const { return lastReadOk_.load(std::memory_order_acquire); }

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

    // Report buffers, owned by whoever holds the command lock.
    uint8_t outReport[9] = {};
    uint8_t inReport[9] = {};
    uint8_t dataBuf[512] = {};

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

public slots:
    uchar hidCS(uchar* cmd);
    void USBDataEncryption(uchar* FIFOBuf, uchar* SecrecyCode);
    void USBDataDecipher(uchar* FIFOBuf, uchar* SecrecyCode);

    void swichCurDevice(uint did);
    // The connect check; true when the device answered the echo.
    bool chkDeviceIsEnCode();
    // Echo command; true only when the exchange itself succeeded.
    bool hid_00H_GetSecrecyCode(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4);

    // Mouse commands that write.
    void hid_03H_SetFunctionOption(uchar type, uchar rate, uchar option1, uchar option2);
    void hid_07H_SetLEDInstructFunction(uchar type, uchar option1, uchar option2, uchar option3);
    void hid_0BH_SetCurrentDPIStage(uchar dpiStage);
    void hid_0DH_SetRGBLedEffect(uchar effect, uchar option1, uchar option2);
    void hid_10H_SetLED8StageColor(uchar type, uchar* src24);
    void hid_11H_SetDPISet(uchar dpiStage, uchar* src8);
    void hid_12H_SetKeyMatrix(uchar* src64, uchar index);
    void hid_13H_SetMacroKey(uchar macroId, uchar* src128);

    // Mouse commands that read.
    void hid_83H_GetFunctionOption(uchar& type, uchar& option1, uchar& option2);
    bool hid_87H_GetLEDInstructFunction(uchar type, uchar& option1, uchar& option2, uchar& option3);
    void hid_8BH_GetCurrentDPIStage(uchar& dpiStage);
    void hid_8DH_GetRGBLedEffect(uchar& effect, uchar& option1, uchar& option2);
    void hid_90H_GetLED8StageColor(uchar type, uchar* src24);
    bool hid_91H_GetDPISet(uchar& dpiMAXStage, uchar* src8);
    void hid_92H_GetKeyMatrix(uchar* src64);
    void hid_93H_GetMacroKey(uchar macroId, uchar* src128);

    // Shared commands.
    void hid_01H_SetReportRate(uchar rate);
    void hid_02H_SetCurrentProfile(uchar profile);
    void hid_03H_SetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    void hid_04H_SetButtonSensitivity(uchar sens1, uchar sens2, uchar sens3, uchar sens4,
                                      uchar index);
    void hid_81H_GetReportRate(uchar& rate);
    void hid_82H_GetCurrentProfile(uchar& profile);
    void hid_83H_GetKeyboardoption(uchar& byte1, uchar& byte2, uchar& byte3, uchar& byte4);

    // Keyboard commands that write.
    void hid_07H_SetControlIndicatorLight(uchar effect, uchar frequenty);
    void hid_08H_SetLEDType(uchar option, uchar effect, uchar speed, uchar light, uchar color,
                            uchar direction);
    void hid_09H_SetKeyboardMode(uchar mode);
    void hid_0DH_SetKeyMatrix(uchar* src512);
    void hid_0EH_SetKeyOnOff(uchar* src21);
    void hid_11H_SetMacroKey(uchar macroId, uchar* src192);
    void hid_12H_SetUserPicture(uchar index, uchar option, uchar* src512);
    void hid_13H_SetRecoveryData();
    void hid_14H_SetColor(uchar index, uchar rValue, uchar gValue, uchar bValue);

    // Keyboard commands that read.
    void hid_80H_GetFWVersion(QString& version);
    void hid_84H_GetButtonSensitivity(uchar& sens1, uchar& sens2, uchar& sens3, uchar& sens4);
    void hid_88H_GetLEDType(uchar& effect, uchar& speed, uchar& light, uchar& color,
                            uchar& direction);
    void hid_89H_GetKeyboardMode(uchar& mode);
    void hid_8DH_GetKeyMatrix(uchar* src512);
    void hid_8EH_GetKeyOnOff(uchar* src21);
    void hid_91H_GetMacroKey(uchar macroId, uchar* src192);
    void hid_92H_GetUserPicture(uchar index, uchar* src512);
    void hid_94H_GetColor(uchar index, uchar& rValue, uchar& gValue, uchar& bValue);

private:
    using Params = std::array<uint8_t, 6>;
    using Reply = std::array<uint8_t, 8>;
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
    void issueWrite(uint8_t cmd, const Params& params, const uint8_t* payload, int length,
                    bool settle);
    // A command that reads: lock, fill, template, exchange on this thread. `block` (length
    // bytes) goes into dataBuf before and is copied back after, whatever the outcome.
    ReadResult issueRead(uint8_t cmd, const Params& params, const Reply& replyTemplate,
                         uint8_t* block = nullptr, int length = 0);
    // The same for a command of `kind`'s table, which gives its payload length and settle.
    void issueWrite(DeviceKind kind, uint8_t cmd, const Params& params,
                    const uint8_t* payload = nullptr);
    ReadResult issueRead(DeviceKind kind, uint8_t cmd, const Params& params,
                         const Reply& replyTemplate, uint8_t* block = nullptr);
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
    std::atomic<bool> lastReadOk_{false};
    std::atomic<bool> lastWriteOk_{false};
    std::atomic<int> writeFailures_{0};
    std::atomic<qint64> protocolFloorUs_{0};
    int commandDeadlineMs_ = kCommandDeadlineMs;
    std::atomic<bool> notAnswering_{false};
    // When the current holder took the command lock (steady clock, ns).
    std::atomic<qint64> lockTakenAtNs_{0};
    // The exchange a waiting caller started; handed to the transfer with the lock.
    std::shared_ptr<Exchange> exchange_;
};
