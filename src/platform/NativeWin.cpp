// The thin Qt side of the Windows messages: a native event filter that turns WM_DEVICECHANGE
// into busChanged() and WM_COPYDATA into received(). Built on Windows only; the message
// handling itself is in win32/Win32Messages.cpp.
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include "CopyDataChannel.h"
#include "DeviceWatch.h"
#include "win32/Win32Messages.h"

namespace {

// Installed as an application-wide native filter for its whole lifetime, so it sees every message
// the process's windows get; it only looks at them.
class WinDeviceWatch final : public DeviceWatch, public QAbstractNativeEventFilter {
public:
    explicit WinDeviceWatch(QObject* parent) : DeviceWatch(parent) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // Without the removal, the application would go on calling a destroyed filter.
    ~WinDeviceWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool isActive() const override { return true; }
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        if (x7win::isDeviceChange(message))
            emit busChanged();
        return false;  // every message goes on to normal processing
    }
};

class WinCopyDataChannel final : public CopyDataChannel, public QAbstractNativeEventFilter {
public:
    explicit WinCopyDataChannel(QObject* parent) : CopyDataChannel(parent) {}
    ~WinCopyDataChannel() override {
        if (listening_)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    // Returns true on every call; the filter is installed only on the first, so a later listen()
    // just replaces the title that send() compares against.
    bool listen(const QString& title) override {
        title_ = title;
        if (!listening_)
            QCoreApplication::instance()->installNativeEventFilter(this);
        listening_ = true;
        return true;
    }
    bool send(const QString& title, const CopyDataPacket& packet,
              const CopyDataChannel* skip) override {
        // Only a listening WinCopyDataChannel under the same title is skipped; a null skip,
        // another channel type or one not listening lets the send go through.
        auto* other = dynamic_cast<const WinCopyDataChannel*>(skip);
        if (other && other->listening_ && other->title_ == title)
            return false;
        return x7win::sendCopyData(title.toStdWString(), packet.tag, packet.bytes.toStdString(),
                                   packet.byteCount, nullptr);
    }
    // Consumes only the messages readCopyData accepts. received() is emitted before returning, and
    // a result of 1 reports the message as handled; any other message returns false and goes on.
    bool nativeEventFilter(const QByteArray&, void* message, qintptr* result) override {
        x7win::CopyDataReceived in;
        if (!x7win::readCopyData(message, in))
            return false;
        emit received(CopyDataPacket{static_cast<quint32>(in.tag),
                                     QByteArray(in.bytes.data(), qsizetype(in.bytes.size())),
                                     static_cast<quint32>(in.byteCount)});
        if (result)
            *result = 1;
        return true;
    }

private:
    // listening_ tells the destructor whether there is a filter to remove.
    QString title_;
    bool listening_ = false;
};

}  // namespace

std::unique_ptr<DeviceWatch> createDeviceWatch(QObject* parent) {
    return std::make_unique<WinDeviceWatch>(parent);
}

std::unique_ptr<CopyDataChannel> createCopyDataChannel(QObject* parent) {
    return std::make_unique<WinCopyDataChannel>(parent);
}
