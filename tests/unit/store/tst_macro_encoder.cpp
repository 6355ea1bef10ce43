// Encoding of action lines into the device's macro stream, the key-name table, and the device
// buffers with their cut at a whole record.
#include <QtTest>

#include "KeyNames.h"
#include "MacroEncoder.h"

using Bytes = QList<unsigned char>;
Q_DECLARE_METATYPE(Bytes)

namespace {
const int M = MacroEncoder::kMouse, K = MacroEncoder::kKeyboard;
QString down(const QString& k) {
    return k + MacroEncoder::kDown;
}
QString up(const QString& k) {
    return k + MacroEncoder::kUp;
}
QString delay(const QString& ms) {
    return ms + MacroEncoder::kDelay;
}
QString delay(int ms) {
    return delay(QString::number(ms));
}

Bytes bytes(const char* hex) {
    const QByteArray raw = QByteArray::fromHex(hex);
    return Bytes(raw.begin(), raw.end());
}
}  // namespace

class TestMacroEncoder : public QObject {
    Q_OBJECT
private slots:
    void encodes_data() {
        QTest::addColumn<int>("device");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Bytes>("stream");
        QTest::newRow("empty") << M << QStringList{} << bytes("00010000");
        QTest::newRow("press, release, 50 ms merges into the release")
            << M << QStringList{down("A"), up("A"), delay(50)} << bytes("0001010485040000");
        QTest::newRow("5 ms after a press counts as 10")
            << M << QStringList{down("A"), delay(5)} << bytes("000101040000");
        QTest::newRow("1270 ms still merges")
            << M << QStringList{down("B"), delay(1270)} << bytes("00017F050000");
        QTest::newRow("1271 ms is a short delay record")
            << M << QStringList{down("B"), delay(1271)} << bytes("0001010540010000");
        QTest::newRow("5100 ms short")
            << M << QStringList{down("B"), delay(5100)} << bytes("00010105FF010000");
        QTest::newRow("5101 ms long") << M << QStringList{down("B"), delay(5101)}
                                      << bytes(
                                             "0001010500010"
                                             "0FF0000");
        QTest::newRow("100 ms first line is long")
            << M << QStringList{delay(100)} << bytes("0001000100050000");
        QTest::newRow("two delays: merge, then long")
            << M << QStringList{down("A"), delay(100), delay(100)} << bytes("00010A04000100050000");
        QTest::newRow("keyboard 1000 ms")
            << K << QStringList{down("A"), delay(1000)} << bytes("000101047F0000640000");
        QTest::newRow("keyboard delay never merges")
            << K << QStringList{down("A"), up("A"), delay(50)} << bytes("0001010481047F0000050000");
        QTest::newRow("mouse buttons and modifiers")
            << M << QStringList{down("MS-L"), up("MS-B5"), down("L Ctrl"), up("R Win")}
            << bytes("000101F081F401E081E70000");
        QTest::newRow("ignored: unknown names, fields, zero and text delays")
            << M
            << QStringList{down("KP 7"),
                           up("Nope"),
                           QStringLiteral("A [Down]"),
                           delay(0),
                           delay(QStringLiteral("abc")),
                           QString(),
                           QStringLiteral("x")}
            << bytes("00010000");
        QTest::newRow("other device ignores delays")
            << 2 << QStringList{down("A"), delay(50)} << bytes("000101040000");

        // A delay merges only into a key record just written: never into the header ...
        QTest::newRow("delay after ignored first line stays out of the header")
            << M << QStringList{down("Nope"), delay(50)} << bytes("0001000100030000");
        // ... nor into a delay record, even with an ignored key line in between ...
        QTest::newRow("delay after short delay and ignored key")
            << M << QStringList{down("A"), delay(2000), down("Nope"), delay(50)}
            << bytes(
                   "00010104640100010003"
                   "0000");
        // ... but through ignored lines into the key record before them.
        QTest::newRow("delay merges through ignored lines")
            << M << QStringList{down("A"), up("Nope"), delay(0), delay(50)}
            << bytes("000105040000");
        QTest::newRow("negative delay is not a delay")
            << K << QStringList{down("A"), delay(-100)} << bytes("000101040000");
        QTest::newRow("long counts stop at 16 bits")
            << K << QStringList{delay(9999999)} << bytes("00017F00FFFF0000");
        // The largest number a line can hold must not overflow on its way to the count.
        QTest::newRow("mouse delay of the largest int")
            << M << QStringList{delay(2147483647)} << bytes("00010001FFFF0000");
        QTest::newRow("keyboard delay of the largest int")
            << K << QStringList{delay(2147483647)} << bytes("00017F00FFFF0000");
        QTest::newRow("mouse delay just past the last full count")
            << M << QStringList{delay(1310690)} << bytes("00010001FFFF0000");
    }
    void encodes() {
        QFETCH(int, device);
        QFETCH(QStringList, lines);
        QFETCH(Bytes, stream);
        QCOMPARE(MacroEncoder::macroIncode(lines, device), stream);
    }

    void keyNamesMatchTheSceneVocabulary_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("A") << "A" << 0x04;
        QTest::newRow("Z") << "Z" << 0x1D;
        QTest::newRow("0") << "0" << 0x27;
        QTest::newRow("backslash") << "\\ |" << 0x31;
        QTest::newRow("semicolon") << "; :" << 0x33;
        QTest::newRow("quote") << "' \"" << 0x34;
        QTest::newRow("comma") << ", <" << 0x36;
        QTest::newRow("right arrow") << QStringLiteral("\u25BA") << 0x4F;
        QTest::newRow("up arrow") << QStringLiteral("\u25B2") << 0x52;
        QTest::newRow("KP 7 with its space") << "KP 7 " << 0x5F;
        QTest::newRow("KP =") << "KP =" << 0x67;
        QTest::newRow("F24") << "F24" << 0x73;
        QTest::newRow("Intl'2") << "Intl'2" << 0x88;
        QTest::newRow("Lang 2") << "Lang 2" << 0x91;
        QTest::newRow("R Win") << "R Win" << 0xE7;
        QTest::newRow("MS-B5") << "MS-B5" << 0xF4;
        QTest::newRow("KP 7 without the space") << "KP 7" << 0;
        QTest::newRow("lower case") << "a" << 0;
    }
    void keyNamesMatchTheSceneVocabulary() {
        QFETCH(QString, name);
        QFETCH(int, code);
        QCOMPARE(int(KeyNames::codeOf(name)), code);
        if (code)
            QCOMPARE(KeyNames::nameOf(static_cast<unsigned char>(code)), name);
    }

    void keyTableIsOneToOne() {
        const auto& table = KeyNames::table();
        QCOMPARE(int(table.size()), 132);
        QSet<QString> names;
        QSet<int> codes;
        for (const auto& [name, code] : table) {
            names.insert(name);
            codes.insert(code);
            QCOMPARE(KeyNames::codeOf(name), code);
        }
        QCOMPARE(names.size(), 132);
        QCOMPARE(codes.size(), 132);
        QVERIFY(KeyNames::nameOf(0x32).isEmpty());
    }

    void mouseBufferCarriesRepeatAndZeros() {
        const auto enc = MacroEncoder::encode({down("A"), up("A"), delay(50)}, M);
        const auto buf = MacroEncoder::deviceBuffer(enc, MacroEncoder::kMouseBufferSize, 300);
        QCOMPARE(buf.bytes.size(), 128);
        QVERIFY(!buf.cut);
        QCOMPARE(buf.bytes.left(8), QByteArray::fromHex("012C010485040000"));
        QCOMPARE(buf.bytes.mid(8), QByteArray(120, '\0'));
    }

    // 70 key records make 144 bytes: the buffer keeps 62 whole records and a terminator,
    // where a plain cut would end on a record with no terminator.
    void oversizedStreamIsCutAtAWholeRecord() {
        QStringList lines;
        for (int i = 0; i < 70; ++i)
            lines << down("A");
        const auto enc = MacroEncoder::encode(lines, M);
        QCOMPARE(enc.stream.size(), 144);
        const auto buf = MacroEncoder::deviceBuffer(enc, MacroEncoder::kMouseBufferSize, 1);
        QVERIFY(buf.cut);
        QCOMPARE(buf.bytes.size(), 128);
        for (int r = 0; r < 62; ++r)
            QCOMPARE(buf.bytes.mid(2 + 2 * r, 2), QByteArray::fromHex("0104"));
        QCOMPARE(buf.bytes.mid(126), QByteArray(2, '\0'));
    }

    void cutNeverSplitsALongDelayRecord() {
        // Header + 61 key records = 124 bytes; a 4-byte delay would end at 128 and leave no
        // room for the terminator, so it goes too.
        QStringList lines;
        for (int i = 0; i < 61; ++i)
            lines << down("A");
        lines << delay(6000) << down("B");
        const auto enc = MacroEncoder::encode(lines, M);
        const auto buf = MacroEncoder::deviceBuffer(enc, MacroEncoder::kMouseBufferSize, 1);
        QVERIFY(buf.cut);
        QCOMPARE(buf.bytes.mid(122, 2), QByteArray::fromHex("0104"));
        QCOMPARE(buf.bytes.mid(124), QByteArray(4, '\0'));
    }

    void streamThatExactlyFitsIsNotCut() {
        QStringList lines;
        for (int i = 0; i < 94; ++i)
            lines << down("A");  // 2 + 188 + 2 = 192
        const auto buf = MacroEncoder::deviceBuffer(
            MacroEncoder::encode(lines, K), MacroEncoder::kKeyboardBufferSize, std::nullopt);
        QVERIFY(!buf.cut);
        QCOMPARE(buf.bytes.left(2), QByteArray::fromHex("0001"));
        QCOMPARE(buf.bytes.mid(188, 4), QByteArray::fromHex("01040000"));
    }
};

QTEST_GUILESS_MAIN(TestMacroEncoder)
#include "tst_macro_encoder.moc"
