// The copy-data channel between windows addressed by title: a window of this process gets the
// packet before send() returns, a window of another process through the socket, and the
// first window with a title keeps it.
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <thread>

#include "CopyDataMessage.h"
#include "LocalCopyDataChannel.h"

Q_DECLARE_METATYPE(CopyDataPacket)

namespace {
QString uniqueTitle() {
    return QStringLiteral("X7 test window %1 %2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate());
}
}  // namespace

class TestCopyDataChannel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<CopyDataPacket>(); }

    void ownWindowGetsItBeforeSendReturns() {
        LocalCopyDataChannel own;
        const QString title = uniqueTitle();
        QVERIFY(own.listen(title));
        QSignalSpy spy(&own, &CopyDataChannel::received);
        const CopyDataPacket sent = makeCopyDataPacket(QStringLiteral("===== Demo Mode ====="));
        QVERIFY(own.send(title, sent));
        QCOMPARE(spy.size(), 1);
        const auto got = spy.at(0).at(0).value<CopyDataPacket>();
        QCOMPARE(got.tag, sent.tag);
        QCOMPARE(got.bytes, sent.bytes);
        QCOMPARE(got.byteCount, sent.byteCount);
        // Skipping the own window sends nothing; an unknown title reaches nobody.
        QVERIFY(!own.send(title, sent, &own));
        QVERIFY(!own.send(uniqueTitle(), sent));
        QCOMPARE(spy.size(), 1);
    }

    // A sender outside this process speaks to the socket; the count travels unchanged, so
    // the receiver's length rule still decides.
    void otherProcessThroughTheSocket() {
        LocalCopyDataChannel receiver;
        const QString title = uniqueTitle();
        QVERIFY(receiver.listen(title));
        QSignalSpy spy(&receiver, &CopyDataChannel::received);
        bool delivered3 = false, delivered4 = false;
        std::thread sender([&] {
            // A channel of its own, not listening: as another program would be.
            LocalCopyDataChannel remote;
            const QByteArray abc("abc\0", 4);
            delivered3 = remote.send(title, CopyDataPacket{kCopyDataTag, abc, 3});
            delivered4 = remote.send(title, CopyDataPacket{kCopyDataTag, abc, 4});
        });
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, 10000);
        sender.join();
        QVERIFY(delivered3 && delivered4);
        const auto first = spy.at(0).at(0).value<CopyDataPacket>();
        const auto second = spy.at(1).at(0).value<CopyDataPacket>();
        QCOMPARE(copyDataText(first), std::optional<QString>(QStringLiteral("abc")));
        QCOMPARE(copyDataText(second), std::nullopt);
    }

    void firstWindowWithATitleKeepsIt() {
        const QString title = uniqueTitle();
        LocalCopyDataChannel first, second;
        QVERIFY(first.listen(title));
        QVERIFY(!second.listen(title));
        QSignalSpy spy(&first, &CopyDataChannel::received);
        QVERIFY(second.send(title, makeCopyDataPacket(QStringLiteral("x"))));
        QCOMPARE(spy.size(), 1);
    }

    // A socket file left behind by a program that crashed does not block the next one.
    // Without a runtime folder the socket sits in a folder no other user can enter or hold.
    void theFallbackFolderIsPrivate() {
        QTemporaryDir tmp;  // a shared temporary folder, as /tmp is
        QVERIFY(::chmod(QFile::encodeName(tmp.path()).constData(), 01777) == 0);
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        // Someone else made the folder's name first, open to all.
        const QString shared = tmp.filePath(QStringLiteral("x7-windows-%1").arg(::getuid()));
        QVERIFY(QDir().mkpath(shared));
        QFile::setPermissions(shared, QFileDevice::Permissions(0x7777));
        const QString name = LocalCopyDataChannel::socketName(QStringLiteral("private test"));
        qputenv("XDG_RUNTIME_DIR", runtime);
        qunsetenv("TMPDIR");
        QVERIFY2(!name.startsWith(shared + u'/'), qPrintable(name));
        struct stat st = {};
        QVERIFY(::lstat(QFile::encodeName(QFileInfo(name).absolutePath()).constData(), &st) == 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::getuid());
        QCOMPARE(st.st_mode & 077, 0u);
    }

    // A window of another process listens: a second listener neither takes its socket nor
    // leaves it unreachable when it goes, and the name is free once that window has ended.
    void theListeningWindowKeepsItsSocket() {
        const QString title = uniqueTitle();
        const QString name = LocalCopyDataChannel::socketName(title);
        const int guard = ::open(QFile::encodeName(name + ".lock").constData(),
                                 O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(guard >= 0 && ::flock(guard, LOCK_EX | LOCK_NB) == 0);
        QLocalServer first;
        first.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(first.listen(name));
        {
            LocalCopyDataChannel second;
            QVERIFY(!second.listen(title));
        }
        QLocalSocket probe;
        probe.connectToServer(name);
        QVERIFY(probe.waitForConnected(2000));
        QTRY_VERIFY(first.hasPendingConnections());
        first.close();
        ::close(guard);
        LocalCopyDataChannel next;
        QVERIFY(next.listen(title));
    }

    void staleSocketIsTakenOver() {
        const QString title = uniqueTitle();
        const QString name = LocalCopyDataChannel::socketName(title);
        {
            QFile stale(name);
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        LocalCopyDataChannel channel;
        QVERIFY(channel.listen(title));
    }

    void oversizedFrameIsDropped() {
        LocalCopyDataChannel receiver;
        const QString title = uniqueTitle();
        QVERIFY(receiver.listen(title));
        QSignalSpy spy(&receiver, &CopyDataChannel::received);
        std::atomic<bool> done{false}, ok{false};
        std::thread sender([&] {
            struct Done {
                std::atomic<bool>& flag;
                ~Done() { flag = true; }
            } mark{done};
            QLocalSocket socket;
            socket.connectToServer(LocalCopyDataChannel::socketName(title));
            if (!socket.waitForConnected(5000))
                return;
            QByteArray header;
            QDataStream s(&header, QIODevice::WriteOnly);
            s << kCopyDataTag << quint32(3) << quint32(LocalCopyDataChannel::kMaxBytes + 1);
            socket.write(header);
            socket.waitForBytesWritten(5000);
            // The receiver hangs up instead of waiting for a megabyte.
            ok = socket.waitForDisconnected(5000);
        });
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 10000);
        sender.join();
        QVERIFY(ok);
        QCOMPARE(spy.size(), 0);
    }
};

QTEST_MAIN(TestCopyDataChannel)
#include "tst_copydata_channel.moc"
