#include "HidLink.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "CommandTable.h"
#include "DeviceKind.h"
#include "LinkCipher.h"
#include "LinkOwner.h"
#include "X7Log.h"

using namespace std::chrono_literals;

namespace {
constexpr auto kLockPoll = 8ms;
// How long a wait for the lock keeps the event loop still: short enough that a frame drawn
// while waiting and the wait together stay within one frame of the display.
constexpr auto kEventTurn = 4ms;
constexpr auto kBulkGap = 8ms;
constexpr auto kSettleStep = 64ms;
// At program end a detached write gets this long to finish before the link goes.
constexpr int kShutdownWaitMs = 3000;

// How deep this thread is inside the event pumping of a lock wait. Per thread: only events
// this thread pumps can nest a command inside another.
thread_local int tlPumpDepth = 0;

qint64 nowNs() {
    // Never 0, which stands for "not known".
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count() |
           1;
}

void debugLine(const QString& line) {
    qCDebug(lcDevice).noquote() << line;
}
}  // namespace

QString readErrorText(ReadError error) {
    switch (error) {
        case ReadError::Busy:
            return QStringLiteral("the link stayed busy");
        case ReadError::NoAnswer:
            return QStringLiteral("the device does not answer");
        case ReadError::Failed:
            break;
    }
    return QStringLiteral("the exchange with the device failed");
}

HidLink::HidLink(std::shared_ptr<HidBus> bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue(kCommandDeadlineVariable, &ok);
    if (ok && ms > 0)
        commandDeadlineMs_ = ms;
}

HidLink::~HidLink() {
    stopWatch();
    // A detached write may still run: give it a bounded time to end the transfer, then let
    // its task return before the members it uses go away.
    if (!waitIdle(kShutdownWaitMs))
        qWarning("device transfer still running at exit");
    transfers_.wait();
    closeHandle(cmdHandle_);
}

// ---------------------------------------------------------------------------------------------
// Device table

void HidLink::readDeviceTable(const QString& tablePath) {
    const QStringList names = owner ? owner->productNames() : QStringList();
    const DeviceTable table = ::readDeviceTable(names, tablePath);
    matchDevices(table.rows);
    isEncode.store(table.isEncode, std::memory_order_release);
}

void HidLink::matchDevices(const QList<DevInfo>& rows) {
    QList<std::shared_ptr<HidDevice>> fresh;
    for (int i = 0; i < rows.size(); ++i) {
        auto dev = std::make_shared<HidDevice>();
        dev->index = i;
        dev->name = rows[i].name;
        dev->type = rows[i].type;
        fresh.append(dev);
    }
    // Only the mouse row is looked for on the bus.
    if (rows.size() > 1) {
        const DevInfo& row = rows[1];
        QString cmdPath, eventPath;
        for (const HidInterfaceInfo& itf : bus_->enumerate(row.vid, row.pid)) {
            if (itf.usagePage == row.usagePage && itf.usage == row.usage)
                cmdPath = QString::fromStdString(itf.path);
            if (itf.usagePage == row.usagePage2 && itf.usage == row.usage2)
                eventPath = QString::fromStdString(itf.path);
            if (!cmdPath.isEmpty() && !eventPath.isEmpty()) {
                fresh[1]->index = 1;
                fresh[1]->cmdPath = cmdPath;
                fresh[1]->eventPath = eventPath;
                fresh[1]->reportLength = row.reportLength;
            }
        }
    }
    // A detached transfer keeps its own reference to the entry it works on, so replacing
    // the list never frees memory under it.
    std::lock_guard<std::mutex> lock(devicesMutex_);
    devices_ = fresh;
}

QList<HidDevice> HidLink::deviceSnapshot() const {
    std::lock_guard<std::mutex> lock(devicesMutex_);
    QList<HidDevice> out;
    for (const auto& dev : devices_)
        out.append(*dev);
    return out;
}

std::shared_ptr<HidDevice> HidLink::deviceAt(int did) const {
    std::lock_guard<std::mutex> lock(devicesMutex_);
    if (did < 0 || did >= devices_.size())
        return nullptr;
    return devices_[did];
}

QString HidLink::pathOf(const std::shared_ptr<HidDevice>& dev, bool event) const {
    if (!dev)
        return {};
    std::lock_guard<std::mutex> lock(devicesMutex_);
    return event ? dev->eventPath : dev->cmdPath;
}

void HidLink::clearPath(const std::shared_ptr<HidDevice>& dev, bool event) {
    std::lock_guard<std::mutex> lock(devicesMutex_);
    (event ? dev->eventPath : dev->cmdPath).clear();
}

// ---------------------------------------------------------------------------------------------
// Transport

bool HidLink::waitCmdDone() {
    // A command reached from an event handler that runs inside another command's wait would
    // put its reports between the reports of the sequence that is waiting: refuse it, the
    // window is busy.
    if (tlPumpDepth > 0) {
        debugLine(QStringLiteral("device busy"));
        return false;
    }
    // Wakes as soon as the transfer releases the lock and keeps the event loop turning
    // meanwhile. Gives up after the same total time as 255 polls of 8 ms.
    const auto deadline = std::chrono::steady_clock::now() + lockPollLimit_ * kLockPoll;
    for (;;) {
        bool expected = true;
        if (cmdDone.compare_exchange_strong(expected, false, std::memory_order_acq_rel)) {
            lockTakenAtNs_.store(nowNs(), std::memory_order_release);
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        // A holder past a command's deadline waits for a device that does not answer: the
        // commands behind it give up at once rather than each after its own wait.
        const qint64 takenAt = lockTakenAtNs_.load(std::memory_order_acquire);
        if (takenAt != 0 && nowNs() - takenAt > qint64(commandDeadlineMs_) * 1000000) {
            markNotAnswering();
            return false;
        }
        if (now >= deadline)
            return false;
        {
            std::unique_lock<std::mutex> lock(idleMutex_);
            idleCv_.wait_for(
                lock, std::min<std::chrono::steady_clock::duration>(kEventTurn, deadline - now),
                [this] { return cmdDone.load(std::memory_order_acquire); });
        }
        if (QCoreApplication::instance()) {
            ++tlPumpDepth;
            QCoreApplication::processEvents();
            --tlPumpDepth;
        }
    }
}

void HidLink::releaseLock() {
    std::lock_guard<std::mutex> lock(idleMutex_);
    lockTakenAtNs_.store(0, std::memory_order_release);
    cmdDone.store(true, std::memory_order_release);
    idleCv_.notify_all();
}

bool HidLink::waitIdle(int timeoutMs) {
    std::unique_lock<std::mutex> lock(idleMutex_);
    return idleCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [this] { return cmdDone.load(std::memory_order_acquire); });
}

void HidLink::closeHandle(HidHandle*& handle) {
    if (handle)
        bus_->close(handle);
    handle = nullptr;
}

HidHandle* HidLink::reopen(const std::shared_ptr<HidDevice>& dev, bool event, HidHandle*& handle) {
    const QString path = pathOf(dev, event);
    if (path.isEmpty())
        return nullptr;
    closeHandle(handle);
    handle = bus_->openPath(path.toStdString());
    if (!handle) {
        // Stays empty until the next device check finds the interface again.
        clearPath(dev, event);
        return nullptr;
    }
    bus_->setNonblocking(handle, 0);
    return handle;
}

HidHandle* HidLink::openCmdDevice(int did) {
    return reopen(deviceAt(did), false, cmdHandle_);
}

HidHandle* HidLink::openEventDevice(int did) {
    return reopen(deviceAt(did), true, eventHandle_);
}

void HidLink::scramble(uint8_t* frame) const {
    std::lock_guard<std::mutex> lock(codeMutex_);
    scrambleFrame(frame, SecrecyCode);
}

void HidLink::unscramble(uint8_t* frame) const {
    std::lock_guard<std::mutex> lock(codeMutex_);
    unscrambleFrame(frame, SecrecyCode);
}

bool HidLink::sendCommand(int dataLength, bool settle) {
    return transferWrite(deviceAt(curDevice()), dataLength, settle);
}

bool HidLink::queryCommand(int dataLength) {
    return transferRead(deviceAt(curDevice()), dataLength);
}

bool HidLink::sendOutReport(const std::shared_ptr<HidDevice>& dev, bool encode) {
    if (isDemo.load(std::memory_order_acquire) || !reopen(dev, false, cmdHandle_))
        return false;
    // The checksum was computed over the plain frame.
    if (encode)
        scramble(outReport + 1);
    HidHandle* handle = reopen(dev, false, cmdHandle_);
    return handle && bus_->sendFeatureReport(handle, outReport, sizeof outReport) >= 0;
}

bool HidLink::endTransfer(bool ok) {
    closeHandle(cmdHandle_);
    if (ok)
        notAnswering_.store(false, std::memory_order_release);
    const std::shared_ptr<Exchange> exchange = std::move(exchange_);
    exchange_.reset();
    if (!exchange) {
        releaseLock();
        return ok;
    }
    // A caller waits for this transfer: it releases the lock once it has read the answer,
    // unless it stopped waiting.
    std::lock_guard<std::mutex> lock(idleMutex_);
    exchange->done = true;
    exchange->ok = ok;
    if (exchange->abandoned) {
        lockTakenAtNs_.store(0, std::memory_order_release);
        cmdDone.store(true, std::memory_order_release);
    }
    idleCv_.notify_all();
    return ok;
}

HidLink::ReadResult HidLink::runBounded(std::function<bool()> transfer) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(commandDeadlineMs_);
    auto exchange = std::make_shared<Exchange>();
    exchange_ = exchange;
    // On the transfer thread: a transfer cannot be cut short (the kernel ends a control
    // transfer only after about five seconds), so the caller stops waiting instead.
    transfers_.start([transfer = std::move(transfer)] { transfer(); });
    std::unique_lock<std::mutex> lock(idleMutex_);
    if (idleCv_.wait_until(lock, until, [&exchange] { return exchange->done; }))
        return exchange->ok ? ReadResult::Ok : ReadResult::Failed;
    exchange->abandoned = true;
    lock.unlock();
    markNotAnswering();
    return ReadResult::NoAnswer;
}

void HidLink::markNotAnswering() {
    if (notAnswering_.exchange(true, std::memory_order_acq_rel))
        return;
    debugLine(QStringLiteral("device not answering"));
    const auto dev = deviceAt(curDevice());
    if (owner)
        owner->reportNotAnswering(
            notAnsweringMessage(dev ? dev->name : QStringLiteral("device %1").arg(curDevice())));
}

QString HidLink::notAnsweringMessage(const QString& name) {
    return QStringLiteral(
               "The %1 does not answer.\n\n"
               "What was just sent may not have reached it. Unplug the mouse and plug it in "
               "again, then repeat the last change.")
        .arg(name);
}

void HidLink::countWriteFailure(uint8_t cmd) {
    writeFailures_.fetch_add(1, std::memory_order_acq_rel);
    emit writeFailed(cmd);
}

bool HidLink::failWrite(uint8_t cmd) {
    // Counted before the lock is released, so whoever takes it next sees this outcome.
    countWriteFailure(cmd);
    return endTransfer(false);
}

bool HidLink::send(DeviceKind kind, uint8_t code, const Params& params, const uint8_t* payload) {
    return send(kind, code, params, payload, commandtable::settles(kind, code));
}

bool HidLink::send(DeviceKind kind, uint8_t code, const Params& params, const uint8_t* payload,
                   bool settle) {
    return issueWrite(code, params, payload,
                      payload ? commandtable::payloadLength(kind, code, params) : 0, settle);
}

Expected<HidLink::Reply> HidLink::query(DeviceKind kind, uint8_t code, const Params& params) {
    return issueRead(code, params, commandtable::payloadLength(kind, code, params));
}

Expected<std::array<uint8_t, 4>> HidLink::echo(const std::array<uint8_t, 4>& challenge) {
    const Expected<Reply> reply =
        issueRead(0x00, {challenge[0], challenge[1], challenge[2], challenge[3], 0, 0}, 0);
    if (!reply) {
        if (reply.error() == ReadError::Busy)
            qCDebug(lcDevice).noquote() << QStringLiteral("cmd Failed 00");
        return reply.error();
    }
    return std::array<uint8_t, 4>{reply->frame[1], reply->frame[2], reply->frame[3],
                                  reply->frame[4]};
}

bool HidLink::transferWrite(const std::shared_ptr<HidDevice>& dev, int dataLength, bool settle) {
    // Read before the frame is scrambled in place.
    const uint8_t cmd = outReport[1];
    // Stored before the lock is released, so whoever takes it next sees this outcome.
    lastWriteOk_.store(false, std::memory_order_release);
    // Cleared before the frame goes out: the device may report ready before this thread
    // gets to wait for it, and that report must count.
    deviceReady.store(false, std::memory_order_release);
    if (!sendOutReport(dev, isEncode.load(std::memory_order_acquire)))
        return failWrite(cmd);
    if (settle)
        waitDeviceReady();
    dataLength = std::min(dataLength, kDataBufSize);
    if (dataLength > 0) {
        const int rl = static_cast<int>(dev->reportLength);
        if (rl <= 0)
            return failWrite(cmd);
        const int chunk = std::min(dataLength, rl);
        std::vector<uint8_t> report(rl + 1, 0);
        deviceReady.store(false, std::memory_order_release);
        for (int offset = 0; offset < dataLength; offset += chunk) {
            report[0] = 0x00;
            std::memcpy(report.data() + 1, dataBuf + offset, std::min(chunk, dataLength - offset));
            HidHandle* handle = reopen(dev, false, cmdHandle_);
            if (!handle || bus_->write(handle, report.data(), report.size()) < 0)
                return failWrite(cmd);
            std::this_thread::sleep_for(kBulkGap);
            protocolFloorUs_.fetch_add(std::chrono::microseconds(kBulkGap).count(),
                                       std::memory_order_relaxed);
        }
        if (settle)
            waitDeviceReady();
    }
    lastWriteOk_.store(true, std::memory_order_release);
    return endTransfer(true);
}

bool HidLink::replyMatches(uint8_t cmd, bool encode) const {
    // R0 echoes the command and R7 is the device's checksum over R0..R6. A reply that fails
    // either came from a device speaking another code, or was garbled on the way.
    auto good = [cmd](const uint8_t* frame) {
        return frame[0] == cmd && frameChecksum(frame) == frame[7];
    };
    if (good(inReport + 1))
        return true;
    if (!encode)
        return false;
    // A reply with a bulk phase stays as received; accept a device that scrambles it too.
    uint8_t copy[kFrameLength];
    std::memcpy(copy, inReport + 1, sizeof copy);
    unscramble(copy);
    return good(copy);
}

bool HidLink::transferRead(const std::shared_ptr<HidDevice>& dev, int dataLength) {
    const bool encode = isEncode.load(std::memory_order_acquire);
    const uint8_t cmd = outReport[1];
    // On every failure the caller's template comes back, never half an answer.
    uint8_t templ[sizeof inReport];
    std::memcpy(templ, inReport, sizeof templ);
    auto fail = [&] {
        std::memcpy(inReport, templ, sizeof inReport);
        return endTransfer(false);
    };
    if (!sendOutReport(dev, encode))
        return fail();
    HidHandle* handle = reopen(dev, false, cmdHandle_);
    if (!handle || bus_->getFeatureReport(handle, inReport, sizeof inReport) <
                       static_cast<int>(sizeof inReport))
        return fail();
    if (dataLength <= 0) {
        if (encode)
            unscramble(inReport + 1);
        if (!replyMatches(cmd, false))
            return fail();
        return endTransfer(true);
    }
    // With a bulk phase the reply frame stays as the device sent it.
    if (!replyMatches(cmd, encode))
        return fail();
    const int rl = static_cast<int>(dev->reportLength);
    if (rl <= 0)
        return fail();
    const int total = std::min(dataLength, kDataBufSize);
    const int chunk = std::min(total, rl);
    std::vector<uint8_t> report(rl + 1);
    for (int collected = 0; collected < total; collected += chunk) {
        std::fill(report.begin(), report.end(), 0);
        handle = reopen(dev, false, cmdHandle_);
        // Bounded, so a device that sends fewer reports cannot hold the lock for ever; a
        // report shorter than its chunk is as good as a missing one.
        const int want = std::min(chunk, total - collected);
        if (!handle ||
            bus_->readTimeout(handle, report.data(), report.size(), bulkReadTimeoutMs_) < want)
            return fail();
        std::memcpy(dataBuf + collected, report.data(), want);
    }
    return endTransfer(true);
}

void HidLink::waitDeviceReady() {
    std::this_thread::sleep_for(kSettleStep);
    protocolFloorUs_.fetch_add(std::chrono::microseconds(kSettleStep).count(),
                               std::memory_order_relaxed);
    if (deviceReady.load(std::memory_order_acquire))
        return;
    deviceReady.store(true, std::memory_order_release);
    std::this_thread::sleep_for(kSettleStep);
}

// ---------------------------------------------------------------------------------------------
// Event watcher

void HidLink::startWatch(uint did) {
    stopWatch();
    watching.store(true, std::memory_order_release);
    watchTask_.start([this, did] { watchDevice(did); });
}

void HidLink::watchCurrentDevice() {
    const int did = curDevice();
    if (did >= 0 && !watching.load(std::memory_order_acquire))
        startWatch(static_cast<uint>(did));
}

void HidLink::stopWatch() {
    watching.store(false, std::memory_order_release);
    watchTask_.wait();
}

void HidLink::watchDevice(uint did) {
    const auto dev = deviceAt(static_cast<int>(did));
    if (pathOf(dev, true).isEmpty())
        return;
    while (watching.load(std::memory_order_acquire)) {
        HidHandle* handle = reopen(dev, true, eventHandle_);
        if (!handle) {
            debugLine(QStringLiteral("Device removed"));
            watching.store(false, std::memory_order_release);
            return;
        }
        // Short reads, so a stop (x7ctl ending after its last frame) waits one of them at most.
        for (int waited = 0;
             waited < kWatchReadTimeoutMs && watching.load(std::memory_order_acquire);
             waited += kWatchSliceMs) {
            uint8_t report[4] = {};
            const int n = bus_->readTimeout(handle, report, sizeof report, kWatchSliceMs);
            if (n == 4 && report[0] == 0x04 && report[1] == 0x04 && report[2] == 0 &&
                report[3] == 0)
                deviceReady.store(true, std::memory_order_release);
            if (n < 0)
                break;
        }
        closeHandle(eventHandle_);
    }
}

// ---------------------------------------------------------------------------------------------
// Connect check

void HidLink::loadSecrecyCode() {
    const int did = curDevice();
    if (!deviceDescriptor(did)) {
        std::lock_guard<std::mutex> lock(codeMutex_);
        secrecyCodeText_.clear();
        return;
    }
    QString text = owner ? owner->secrecyCodeText(did) : QString();
    if (text.isNull())
        text = kDefaultSecrecyCode;
    std::lock_guard<std::mutex> lock(codeMutex_);
    secrecyCodeText_ = text;
    if (text.size() == 6) {
        const QByteArray latin = text.toLatin1();
        for (int k = 0; k < 6; ++k)
            SecrecyCode[k + 1] = static_cast<uint8_t>(latin[k]);
    }
}

QString HidLink::secrecyCodeText() const {
    std::lock_guard<std::mutex> lock(codeMutex_);
    return secrecyCodeText_;
}

void HidLink::swichCurDevice(uint did) {
    // The watch also ends when the device goes away; a check that finds it again must start
    // it, or every settle wait runs its full length without the ready report.
    if (static_cast<int>(did) != curDevice() || !watching.load(std::memory_order_acquire)) {
        curDevice_.store(static_cast<int>(did), std::memory_order_release);
        startWatch(did);
    }
    chkDeviceIsEnCode();
}

bool HidLink::EchoResult::good() const {
    return exchanged && std::memcmp(sent, received, sizeof sent) == 0;
}

HidLink::EchoResult HidLink::runEchoTest() {
    EchoResult r;
    // A zero challenge would match the zeros a failed exchange leaves behind.
    QRandomGenerator rng(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    do {
        for (uchar& b : r.sent)
            b = static_cast<uchar>(rng.generate() & 0xFF);
    } while (r.sent[0] == 0 && r.sent[1] == 0 && r.sent[2] == 0 && r.sent[3] == 0);
    const Expected<std::array<uint8_t, 4>> answer =
        echo({r.sent[0], r.sent[1], r.sent[2], r.sent[3]});
    r.exchanged = answer.ok();
    if (answer)
        std::memcpy(r.received, answer->data(), sizeof r.received);
    return r;
}

QString HidLink::missingDeviceMessage(const QString& name, bool unreadable) {
    if (unreadable)
        return QStringLiteral(
                   "The %1 is plugged in, but this program may not open it.\n\n"
                   "Install the udev rule (scripts/install-deps --udev-rule), then unplug the "
                   "mouse and plug it in again.\n"
                   "Or start x7config --simulate to try the program without it.")
            .arg(name);
    return QStringLiteral(
               "Can not detect %1 !\n\n"
               "Plug the mouse in and start the program again.\n"
               "Or start x7config --simulate to try the program without it.")
        .arg(name);
}

bool HidLink::chkDeviceIsEnCode() {
    loadSecrecyCode();
    const QString codeText = secrecyCodeText();
    // A device the bus lists whose node cannot be opened loses its path in the attempt.
    const auto checked = deviceAt(curDevice());
    const bool listed = !pathOf(checked, false).isEmpty();
    if (runEchoTest().good()) {
        debugLine(QStringLiteral("Device Connect"));
        isConnected.store(true, std::memory_order_release);
        emit connectionChecked();
        return true;
    }
    debugLine(QStringLiteral("Device Error"));
    isConnected.store(false, std::memory_order_release);
    if (codeText == kDemoAccessCode) {
        isDemo.store(true, std::memory_order_release);
        isConnected.store(true, std::memory_order_release);
        isEncode.store(false, std::memory_order_release);
        return false;
    }
    const QString name = checked ? checked->name : QStringLiteral("device %1").arg(curDevice());
    const bool unreadable = listed && pathOf(checked, false).isEmpty();
    if (owner)
        owner->reportDeviceMissing(missingDeviceMessage(name, unreadable));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Command helpers

void HidLink::fillOutReport(uint8_t cmd, const Params& params) {
    outReport[0] = 0x00;
    outReport[1] = cmd;
    std::memcpy(outReport + 2, params.data(), params.size());
    outReport[8] = frameChecksum(outReport + 1);
}

bool HidLink::issueWrite(uint8_t cmd, const Params& params, const uint8_t* payload, int length,
                         bool settle) {
    length = std::clamp(length, 0, kDataBufSize);
    if (!waitCmdDone()) {
        countWriteFailure(cmd);
        debugLine(QStringLiteral("cmd Failed ") +
                  QStringLiteral("%1").arg(cmd, 2, 16, QLatin1Char('0')).toUpper());
        return false;
    }
    fillOutReport(cmd, params);
    if (payload && length > 0)
        std::memcpy(dataBuf, payload, length);
    // The transfer keeps the entry it started with, even if a device check replaces the list.
    auto dev = deviceAt(curDevice());
    if (!dev) {
        countWriteFailure(cmd);
        releaseLock();
        return false;
    }
    // Detached: nobody reads the result; the transfer releases the lock when it ends.
    transfers_.start([this, dev, length, settle] { transferWrite(dev, length, settle); });
    return true;
}

Expected<HidLink::Reply> HidLink::issueRead(uint8_t cmd, const Params& params, int length) {
    length = std::clamp(length, 0, kDataBufSize);
    if (!waitCmdDone()) {
        debugLine(QStringLiteral("cmd Failed"));
        return ReadError::Busy;
    }
    fillOutReport(cmd, params);
    std::memset(inReport, 0, sizeof inReport);
    const auto dev = deviceAt(curDevice());
    const ReadResult result = runBounded([this, dev, length] { return transferRead(dev, length); });
    // On NoAnswer the transfer still owns the buffers and releases the lock itself.
    if (result == ReadResult::NoAnswer)
        return ReadError::NoAnswer;
    Reply reply;
    std::memcpy(reply.frame.data(), inReport + 1, reply.frame.size());
    reply.payload.assign(dataBuf, dataBuf + length);
    releaseLock();
    if (result != ReadResult::Ok)
        return ReadError::Failed;
    return reply;
}

bool HidLink::rawCommand(uint8_t cmd, const Params& params, const std::vector<uint8_t>& payload,
                         bool settle) {
    if (!waitCmdDone())
        return false;
    fillOutReport(cmd, params);
    const int length = std::min<int>(static_cast<int>(payload.size()), kDataBufSize);
    if (length > 0)  // an empty vector's data() may be null
        std::memcpy(dataBuf, payload.data(), length);
    const auto dev = deviceAt(curDevice());
    const ReadResult result =
        runBounded([this, dev, length, settle] { return transferWrite(dev, length, settle); });
    if (reached(result))
        releaseLock();
    return result == ReadResult::Ok;
}

void HidLink::startRawCommand(uint8_t cmd, const Params& params,
                              const std::vector<uint8_t>& payload, bool settle) {
    issueWrite(cmd, params, payload.data(),
               std::min<int>(static_cast<int>(payload.size()), kDataBufSize), settle);
}

bool HidLink::rawQuery(uint8_t cmd, const Params& params, int length, Frame& reply,
                       std::vector<uint8_t>& payload) {
    const Expected<Reply> answer = issueRead(cmd, params, length);
    payload.assign(std::clamp(length, 0, kDataBufSize), 0);
    reply = {};
    if (!answer)
        return false;
    reply = answer->frame;
    payload = answer->payload;
    return true;
}
