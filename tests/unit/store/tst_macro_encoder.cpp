// Encoding of action lines into the device's macro stream, the key-name table, and the device
// buffers with their cut at a whole record.
#include <QtTest>

#include "KeyNames.h"
#include "MacroEncoder.h"

using Bytes = QList<unsigned char>;
// Registers the byte list type with Qt's meta-type system so QFETCH can carry an expected stream
// as a data column.
Q_DECLARE_METATYPE(Bytes)

namespace {
// These are shorthands for the two device numbers the encoder tells apart; the row "other device
// ignores delays" passes 2 to show that a third value drops every delay line.
const int M = MacroEncoder::kMouse, K = MacroEncoder::kKeyboard;
// Builds an action line by appending the encoder's press suffix to a key name.
QString down(const QString& k) {
    return k + MacroEncoder::kDown;
}
QString up(const QString& k) {
    return k + MacroEncoder::kUp;
}
// Takes the count as text so that rows can also feed delays that are not numbers, which the
// encoder must ignore.
QString delay(const QString& ms) {
    return ms + MacroEncoder::kDelay;
}
QString delay(int ms) {
    return delay(QString::number(ms));
}

// Converts a hex literal such as "0001" into the byte list {0x00, 0x01} in the form macroIncode
// returns.
Bytes bytes(const char* hex) {
    const QByteArray raw = QByteArray::fromHex(hex);
    return Bytes(raw.begin(), raw.end());
}
}  // namespace

class TestMacroEncoder : public QObject {
    Q_OBJECT
private slots:
    // Each stream starts with the header 00 01 and ends with 00 00. A key record between them is
    // two bytes: a direction-and-delay byte, then the key code. For example, 01 04 presses A and
    // 81 04 releases it.
    void encodes_data() {
        QTest::addColumn<int>("device");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<Bytes>("stream");
        QTest::newRow("empty") << M << QStringList{} << bytes("00010000");
        // The 50 ms becomes 50 / 10 = 5 and merges into the release byte as 0x80 | 5 = 0x85, so no
        // delay record is added.
        QTest::newRow("press, release, 50 ms merges into the release")
            << M << QStringList{down("A"), up("A"), delay(50)} << bytes("0001010485040000");
        QTest::newRow("5 ms after a press counts as 10")
            << M << QStringList{down("A"), delay(5)} << bytes("000101040000");
        // 1270 / 10 = 127 = 0x7F, the largest count the seven low bits hold, so 1271 ms can no
        // longer merge.
        QTest::newRow("1270 ms still merges")
            << M << QStringList{down("B"), delay(1270)} << bytes("00017F050000");
        // The short mouse delay record is a count byte followed by 01, in 20 ms units: 1271 / 20 =
        // 63.55, which rounds to 64 = 0x40.
        QTest::newRow("1271 ms is a short delay record")
            << M << QStringList{down("B"), delay(1271)} << bytes("0001010540010000");
        // 5100 / 20 = 255 = 0xFF, which still fits the short record's single count byte.
        QTest::newRow("5100 ms short")
            << M << QStringList{down("B"), delay(5100)} << bytes("00010105FF010000");
        // Past 255 counts the long form is used, 00 01 followed by a 16-bit count; here 5101 / 20
        // = 255.05 rounds to 00 FF.
        QTest::newRow("5101 ms long") << M << QStringList{down("B"), delay(5101)}
                                      << bytes(
                                             "0001010500010"
                                             "0FF0000");
        // A delay with no key record before it has nothing to merge into, so even 100 ms becomes
        // the long record 00 01 00 05 (100 / 20).
        QTest::newRow("100 ms first line is long")
            << M << QStringList{delay(100)} << bytes("0001000100050000");
        // The first 100 ms merges into the press as 10 = 0x0A; the second finds a delay already
        // there and takes the long form.
        QTest::newRow("two delays: merge, then long")
            << M << QStringList{down("A"), delay(100), delay(100)} << bytes("00010A04000100050000");
        // The keyboard delay record is 7F 00 followed by a 16-bit count in 10 ms units: 1000 / 10
        // = 100 = 0x64.
        QTest::newRow("keyboard 1000 ms")
            << K << QStringList{down("A"), delay(1000)} << bytes("000101047F0000640000");
        QTest::newRow("keyboard delay never merges")
            << K << QStringList{down("A"), up("A"), delay(50)} << bytes("0001010481047F0000050000");
        // Mouse buttons and modifiers come from the same name table: MS-L is 0xF0, MS-B5 0xF4, L
        // Ctrl 0xE0 and R Win 0xE7.
        QTest::newRow("mouse buttons and modifiers")
            << M << QStringList{down("MS-L"), up("MS-B5"), down("L Ctrl"), up("R Win")}
            << bytes("000101F081F401E081E70000");
        // No line here yields a record, so only the header and end mark remain: "KP 7" lacks its
        // trailing space, "A [Down]" does not carry the press suffix, and zero or text delays
        // count as no delay.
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

        // A delay line right after another delay line never merges, even when that one gave
        // no record ...
        QTest::newRow("after a zero delay, 50 ms is a record of its own")
            << M << QStringList{down("A"), delay(0), delay(50), up("A")}
            << bytes("000101040001000381040000");
        QTest::newRow("after a delay that is not a number")
            << M << QStringList{down("A"), delay(QStringLiteral("abc")), delay(50)}
            << bytes("00010104000100030000");
        // ... while other ignored lines in between do not stop it ...
        QTest::newRow("merges past an unknown key and a bad command field")
            << M << QStringList{down("A"), up("Nope"), QStringLiteral("A [Down]"), delay(50)}
            << bytes("000105040000");
        // ... and it only ever rides in a key record that has no delay yet: never the header,
        // a delay record, or a delay merged before.
        QTest::newRow("delay after ignored first line stays out of the header")
            << M << QStringList{down("Nope"), delay(50)} << bytes("0001000100030000");
        // 2000 / 20 = 100 = 0x64, which fits the short record 64 01; the 50 ms after the ignored
        // key cannot ride in it and becomes the long record 00 01 00 03.
        QTest::newRow("delay after short delay and ignored key")
            << M << QStringList{down("A"), delay(2000), down("Nope"), delay(50)}
            << bytes("000101046401000100030000");
        // The 50 ms merged into the press as 05, so the 30 ms finds that slot taken and becomes a
        // long record with 30 / 20 = 1.5 rounded to 2.
        QTest::newRow("second delay after an ignored key keeps the first")
            << M << QStringList{down("A"), delay(50), up("Nope"), delay(30)}
            << bytes("00010504000100020000");
        QTest::newRow("negative delay is not a delay")
            << K << QStringList{down("A"), delay(-100)} << bytes("000101040000");
        // 9999999 / 10 is far above 65535, so the keyboard count stops at FF FF.
        QTest::newRow("long counts stop at 16 bits")
            << K << QStringList{delay(9999999)} << bytes("00017F00FFFF0000");
        // The largest number a line can hold must not overflow on its way to the count.
        QTest::newRow("mouse delay of the largest int")
            << M << QStringList{delay(2147483647)} << bytes("00010001FFFF0000");
        QTest::newRow("keyboard delay of the largest int")
            << K << QStringList{delay(2147483647)} << bytes("00017F00FFFF0000");
        // 1310690 / 20 = 65534.5, which rounds to 65535, the largest 16-bit count.
        QTest::newRow("mouse delay just past the last full count")
            << M << QStringList{delay(1310690)} << bytes("00010001FFFF0000");
    }
    // Compares macroIncode's whole output, header and terminator included, with the row's stream.
    void encodes() {
        QFETCH(int, device);
        QFETCH(QStringList, lines);
        QFETCH(Bytes, stream);
        QCOMPARE(MacroEncoder::macroIncode(lines, device), stream);
    }

    // Names are matched exactly, including case and trailing spaces; a row with code 0 is a name
    // the table does not hold.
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
        // Only names that resolve are checked in reverse, since code 0 has no name to return.
        if (code)
            QCOMPARE(KeyNames::nameOf(static_cast<unsigned char>(code)), name);
    }

    // Every pair must resolve forward, and 132 distinct names against 132 distinct codes make the
    // table one-to-one.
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
        // 0x32 lies between 0x31 and 0x33, which are both present, yet no name maps to it.
        QVERIFY(KeyNames::nameOf(0x32).isEmpty());
    }

    // The buffer a download sends: the stream, then zeros. A stream too long for it keeps
    // whole records and its terminator, where copying the first bytes would leave a record
    // cut in two and no end mark.
    void deviceBuffers_data() {
        QTest::addColumn<int>("device");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("repeat");        // -1: the header as encoded
        QTest::addColumn<QByteArray>("start");  // the buffer is zero after it
        QTest::addColumn<bool>("cut");
        // keys(n) gives n presses of A, and records(n) gives the matching n key records 01 04.
        const auto keys = [](int n) {
            QStringList lines;
            for (int i = 0; i < n; ++i)
                lines << down("A");
            return lines;
        };
        const auto records = [](int n) { return QByteArray::fromHex("0104").repeated(n); };
        // A repeat of 300 overwrites the header with 0x012C; the stream after it is unchanged.
        QTest::newRow("mouse, repeat 300 over the header")
            << M << QStringList{down("A"), up("A"), delay(50)} << 300
            << QByteArray::fromHex("012C010485040000") << false;
        // 70 records need 2 + 140 + 2 = 144 bytes; keeping 62 gives 2 + 124 + 2 = 128, the whole
        // mouse buffer.
        QTest::newRow("mouse, 70 key records keep 62 and the end mark")
            << M << keys(70) << 1 << QByteArray::fromHex("0001") + records(62) + QByteArray(2, 0)
            << true;
        // 61 records end at byte 124, and the 4-byte long delay for 6000 ms would end at 128 with
        // no room for 00 00. So it and the B press are dropped, and the zero fill serves as the
        // end mark.
        QTest::newRow("mouse, a long delay that leaves no room for the end mark goes")
            << M << keys(61) + QStringList{delay(6000), down("B")} << 1
            << QByteArray::fromHex("0001") + records(61) << true;
        // 2 + 94 × 2 + 2 = 192 bytes, exactly the keyboard buffer, so nothing is cut.
        QTest::newRow("keyboard, 94 key records fit exactly")
            << K << keys(94) << -1 << QByteArray::fromHex("0001") + records(94) + QByteArray(2, 0)
            << false;
        QTest::newRow("keyboard, 100 key records keep 94 and the end mark")
            << K << keys(100) << -1 << QByteArray::fromHex("0001") + records(94) + QByteArray(2, 0)
            << true;
        // 93 records end at byte 188; the 4-byte keyboard delay record would end at 192 and leave
        // no room for the terminator.
        QTest::newRow("keyboard, a delay ending at byte 192 goes")
            << K << keys(93) + QStringList{delay(1000), down("B")} << -1
            << QByteArray::fromHex("0001") + records(93) << true;
    }
    void deviceBuffers() {
        QFETCH(int, device);
        QFETCH(QStringList, lines);
        QFETCH(int, repeat);
        QFETCH(QByteArray, start);
        QFETCH(bool, cut);
        // The buffer size follows the device: the mouse constant for M and the keyboard constant
        // otherwise.
        const int size =
            device == M ? MacroEncoder::kMouseBufferSize : MacroEncoder::kKeyboardBufferSize;
        const auto buf = MacroEncoder::deviceBuffer(
            MacroEncoder::encode(lines, device), size,
            repeat < 0 ? std::nullopt : std::optional<quint16>(quint16(repeat)));
        QCOMPARE(buf.cut, cut);
        // The expected buffer is the row's start padded with zeros to the full device size.
        QCOMPARE(buf.bytes, start + QByteArray(size - start.size(), 0));
    }
};

QTEST_GUILESS_MAIN(TestMacroEncoder)
#include "tst_macro_encoder.moc"
