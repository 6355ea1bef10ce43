/*
 * Looks for the window every kPollMs by connecting to its socket. Once a connection succeeds it is
 * kept and the polling stops; when it drops, polling starts again and closed() is emitted.
 */
#include "WindowPresence.h"

#include "LocalCopyDataChannel.h"

WindowPresence::WindowPresence(const QString& windowTitle, QObject* parent)
    : QObject(parent), socketName_(LocalCopyDataChannel::socketName(windowTitle)) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { isOpen(); });
    poll_.start();
}

WindowPresence::~WindowPresence() {
    if (socket_)
        socket_->disconnect(this);
}

bool WindowPresence::isOpen() {
    if (socket_)
        return true;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(socketName_);
    // This blocks for up to kConnectMs, and a socket that fails is dropped.
    if (!socket->waitForConnected(kConnectMs))
        return false;
    connect(socket.get(), &QLocalSocket::disconnected, this, &WindowPresence::lost);
    socket_ = std::move(socket);
    poll_.stop();
    return true;
}

void WindowPresence::lost() {
    // The socket is inside its own signal: let the event loop free it.
    socket_.release()->deleteLater();
    poll_.start();
    emit closed();
}
