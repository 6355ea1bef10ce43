#pragma once

#include <QLocalServer>
#include <memory>

#include "CopyDataChannel.h"

// The copy-data channel over a local socket. Each listening window owns a socket named after
// a hash of its title in the user's runtime folder; a frame carries the tag, the declared
// byte count and the bytes, and the receiver answers one byte once it has the whole frame.
class LocalCopyDataChannel final : public CopyDataChannel {
    Q_OBJECT
public:
    explicit LocalCopyDataChannel(QObject* parent = nullptr);
    ~LocalCopyDataChannel() override;

    bool listen(const QString& title) override;
    bool send(const QString& title, const CopyDataPacket& packet,
              const CopyDataChannel* skip = nullptr) override;

    // The socket name used for `title`.
    static QString socketName(const QString& title);
    // Where the sockets live without a runtime folder: a folder of the user's own in the
    // temporary folder, mode 0700.
    static QString privateFolder();
    // Longest text a frame may carry; larger frames are dropped unread.
    static constexpr quint32 kMaxBytes = 64 * 1024;
    // How long a sender waits for a receiver in another process.
    static constexpr int kSendTimeoutMs = 2000;

private:
    void accept();
    void stopListening();

    std::unique_ptr<QLocalServer> server_;
    QString name_;
    int guard_ = -1;  // the lock held while listening, -1 without one
};
