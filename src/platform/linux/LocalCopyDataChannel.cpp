#include "LocalCopyDataChannel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocalSocket>
#include <QPointer>
#include <cstdlib>

namespace {
// Header: tag, declared byte count, number of bytes that follow.
constexpr int kHeaderSize = 12;
constexpr char kAck = 1;

// Channels of this process by socket name: a window of our own is reached directly, like a
// window message to a window of the same thread.
QHash<QString, LocalCopyDataChannel*>& localChannels() {
    static QHash<QString, LocalCopyDataChannel*> channels;
    return channels;
}

QByteArray frame(const CopyDataPacket& p) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << p.tag << p.byteCount << static_cast<quint32>(p.bytes.size());
    out.append(p.bytes);
    return out;
}

// Reads one frame from `socket` once it is complete; false while it is not.
bool takeFrame(QLocalSocket* socket, CopyDataPacket& out, bool& bad) {
    if (socket->bytesAvailable() < kHeaderSize)
        return false;
    QDataStream s(socket->peek(kHeaderSize));
    quint32 length = 0;
    s >> out.tag >> out.byteCount >> length;
    if (length > LocalCopyDataChannel::kMaxBytes) {
        bad = true;
        return false;
    }
    if (socket->bytesAvailable() < kHeaderSize + static_cast<qint64>(length))
        return false;
    socket->read(kHeaderSize);
    out.bytes = socket->read(length);
    return true;
}
}  // namespace

LocalCopyDataChannel::LocalCopyDataChannel(QObject* parent) : CopyDataChannel(parent) {}

LocalCopyDataChannel::~LocalCopyDataChannel() {
    stopListening();
}

QString LocalCopyDataChannel::socketName(const QString& title) {
    const QByteArray hash =
        QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is the user's own; the shared temporary folder gets the user in
    // the name, so two users' windows of the same title never meet.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/x7-window-") + QString::fromLatin1(hash);
    return privateFolder() + QStringLiteral("/x7-window-") + QString::fromLatin1(hash);
}

QString LocalCopyDataChannel::privateFolder() {
    // Another user could make the shared folder's name first and listen there, or fill it: the
    // folder is made 0700 and used only while it is ours and no one else may enter it.
    const QString folder = QDir::tempPath() + QStringLiteral("/x7-windows-%1").arg(getuid());
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    struct stat st = {};
    if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
        (st.st_mode & 077) == 0)
        return folder;
    // Taken: a folder of this process's own, which other programs cannot find but no one can
    // block either.
    static const QString own = [] {
        QByteArray name =
            QFile::encodeName(QDir::tempPath() + QStringLiteral("/x7-windows-XXXXXX"));
        const char* made = ::mkdtemp(name.data());
        return made ? QFile::decodeName(made) : QDir::homePath();
    }();
    return own;
}

void LocalCopyDataChannel::stopListening() {
    if (!name_.isEmpty() && localChannels().value(name_) == this)
        localChannels().remove(name_);
    if (server_)
        server_->close();
    server_.reset();
    name_.clear();
}

bool LocalCopyDataChannel::listen(const QString& title) {
    stopListening();
    const QString name = socketName(title);
    if (localChannels().contains(name))
        return false;
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        // A socket file left by a program that crashed answers nobody: take it over. One
        // that answers belongs to a running window with the same title, which keeps it.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200))
            return false;
        QLocalServer::removeServer(name);
        if (!server->listen(name))
            return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &LocalCopyDataChannel::accept);
    server_ = std::move(server);
    name_ = name;
    localChannels().insert(name_, this);
    return true;
}

void LocalCopyDataChannel::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<LocalCopyDataChannel> self(this);
        auto onData = [self, socket] {
            CopyDataPacket packet;
            bool bad = false;
            if (!takeFrame(socket, packet, bad)) {
                if (bad)
                    socket->abort();
                return;
            }
            socket->write(&kAck, 1);
            socket->flush();
            socket->disconnectFromServer();
            if (self)
                emit self->received(packet);
        };
        connect(socket, &QLocalSocket::readyRead, this, onData);
        if (socket->bytesAvailable() > 0)
            onData();
    }
}

bool LocalCopyDataChannel::send(const QString& title, const CopyDataPacket& packet,
                                const CopyDataChannel* skip) {
    const QString name = socketName(title);
    if (LocalCopyDataChannel* local = localChannels().value(name)) {
        if (local == skip)
            return false;
        emit local->received(packet);
        return true;
    }
    if (packet.bytes.size() > static_cast<qsizetype>(kMaxBytes))
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kSendTimeoutMs))
        return false;
    socket.write(frame(packet));
    if (!socket.waitForBytesWritten(kSendTimeoutMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(kSendTimeoutMs))
            return false;
    }
    return socket.read(1) == QByteArray(1, kAck);
}

std::unique_ptr<CopyDataChannel> createCopyDataChannel(QObject* parent) {
    return std::make_unique<LocalCopyDataChannel>(parent);
}
