#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

// One text message between windows of this program: a tag, the bytes of the text as sent
// (UTF-8, usually followed by a zero byte) and the byte count the sender declared.
struct CopyDataPacket {
    quint32 tag = 0;
    QByteArray bytes;
    quint32 byteCount = 0;
};

// A channel that carries CopyDataPacket to a window addressed by its title: window messages
// on Windows, a per-user local socket named after the title elsewhere.
class CopyDataChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Receives the packets sent to windows titled `title`. When another running window
    // already has that title, it keeps the messages (the first window with a title wins)
    // and this returns false.
    virtual bool listen(const QString& title) = 0;
    // Delivers `packet` to the window titled `title` unless that window is `skip`'s. Returns
    // once the receiver has it; a receiver in this process handles it before the return.
    // False when no window has that title, it was skipped, or delivery failed.
    virtual bool send(const QString& title, const CopyDataPacket& packet,
                      const CopyDataChannel* skip = nullptr) = 0;

signals:
    void received(const CopyDataPacket& packet);
};

std::unique_ptr<CopyDataChannel> createCopyDataChannel(QObject* parent = nullptr);
