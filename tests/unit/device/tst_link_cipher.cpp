/*
 * Checks the link frame cipher against fixed numbers and properties. It covers the checksum over
 * seven-byte frames, and that unscrambleFrame undoes scrambleFrame for random frames and codes. It
 * checks that code bytes 0 and 7 leave the result unchanged, and where a zero frame and a single
 * set bit end up after scrambling.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "LinkCipher.h"

class TestLinkCipher : public QObject {
    Q_OBJECT
private slots:
    void checksum_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("expected");
        // Each row is the seven bytes the checksum covers; the transport test sends the same dpi
        // frame with E0 appended as its eighth byte.
        QTest::newRow("read rate") << QByteArray::fromHex("81000000000000") << 0x7E;
        QTest::newRow("all ones") << QByteArray::fromHex("FFFFFFFFFFFFFF") << 0x06;
        QTest::newRow("rate 3") << QByteArray::fromHex("01030000000000") << 0xFB;
        QTest::newRow("dpi set") << QByteArray::fromHex("11060800000000") << 0xE0;
    }
    void checksum() {
        QFETCH(QByteArray, frame);
        QFETCH(int, expected);
        QCOMPARE(int(frameChecksum(reinterpret_cast<const uint8_t*>(frame.constData()))), expected);
    }

    void roundTripsForRandomFramesAndCodes() {
        // A fixed seed makes the 5000 frame and code pairs the same on every run, so a failing
        // pair can be replayed.
        QRandomGenerator rng(1234);
        for (int n = 0; n < 5000; ++n) {
            uint8_t frame[8], code[8], copy[8];
            for (auto& b : frame)
                b = uint8_t(rng.generate());
            for (auto& b : code)
                b = uint8_t(rng.generate());
            std::memcpy(copy, frame, 8);
            scrambleFrame(frame, code);
            unscrambleFrame(frame, code);
            QVERIFY(std::memcmp(frame, copy, 8) == 0);
        }
    }

    void outerCodeBytesTakeNoPart() {
        uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        // The two codes differ only in bytes 0 and 7, so equal output shows scrambleFrame reads
        // only code bytes 1 to 6 here.
        uint8_t codeA[8] = {0, '4', '8', '2', '9', '1', '3', 0};
        uint8_t codeB[8] = {0xAA, '4', '8', '2', '9', '1', '3', 0x55};
        scrambleFrame(a, codeA);
        scrambleFrame(b, codeB);
        QVERIFY(std::memcmp(a, b, 8) == 0);
    }

    void zeroFrameGivesSwappedConstant() {
        uint8_t frame[8] = {}, code[8] = {};
        scrambleFrame(frame, code);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(frame[i], uint8_t((kLinkConstant[i] << 4) | (kLinkConstant[i] >> 4)));
    }

    void bitsMoveWithoutMixing() {
        // With a zero code, undoing the final addition leaves the swaps and the rotation:
        // bit 7 of byte 0 goes to byte 5, then three places left, into bit 2 of byte 4.
        uint8_t frame[8] = {0x80, 0, 0, 0, 0, 0, 0, 0}, code[8] = {};
        scrambleFrame(frame, code);
        for (int i = 0; i < 8; ++i)
            frame[i] =
                uint8_t(frame[i] - uint8_t((kLinkConstant[i] << 4) | (kLinkConstant[i] >> 4)));
        const uint8_t expected[8] = {0, 0, 0, 0, 0x04, 0, 0, 0};
        QVERIFY(std::memcmp(frame, expected, 8) == 0);
    }

    void linkConstantIsEightLetters() {
        for (uint8_t c : kLinkConstant)
            QVERIFY((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    }
};

QTEST_GUILESS_MAIN(TestLinkCipher)
#include "tst_link_cipher.moc"
