#include "LocalCopyDataChannel.h"

#include <fcntl.h>
#include <sys/file.h>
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
    // The socket goes before the guard: once the guard is free, the name may be another
    // window's, and closing the server removes whatever socket is at the name.
    if (server_)
        server_->close();
    server_.reset();
    if (guard_ >= 0)
        ::close(guard_);
    guard_ = -1;
    name_.clear();
}

bool LocalCopyDataChannel::listen(const QString& title) {
    stopListening();
    const QString name = socketName(title);
    if (localChannels().contains(name))
        return false;
    // The socket's name guards nothing by itself: the server binds a socket beside it and
    // renames it over the name, so a second window would take the name from the first and
    // leave it unreachable. A lock next to the socket, held while the window listens (and
    // dropped by the system when its process ends), does: the first window keeps the name.
    const int guard = ::open(QFile::encodeName(name + QStringLiteral(".lock")).constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (guard >= 0 && ::flock(guard, LOCK_EX | LOCK_NB) != 0) {
        ::close(guard);
        return false;
    }
    if (guard < 0) {
        // No lock to be had (something else is at its name): at least a window that answers
        // keeps its socket.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200))
            return false;
    }
    // Whatever is at the name now was left by a window that ended.
    QLocalServer::removeServer(name);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name)) {
        if (guard >= 0)
            ::close(guard);
        return false;
    }
    connect(server.get(), &QLocalServer::newConnection, this, &LocalCopyDataChannel::accept);
    server_ = std::move(server);
    guard_ = guard;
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
