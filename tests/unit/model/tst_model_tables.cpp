// The model's tables, one fact each, both ways: every DPI value of every sensor, every report
// rate, the lighting arithmetic at its rounding edges, every kind of button assignment, and the
// key names.
#include <QtTest>

#include "ButtonAssignment.h"
#include "IndicatorColors.h"
#include "Lighting.h"
#include "ReportRate.h"
#include "SensorDpi.h"

using namespace buttons;

namespace {

// The words a POSIX shell makes of a line: blanks split, '...' literal, "..." with \ before
// " \ $ `, and \ outside quotes. Checked against /bin/sh in shellTakesThePrintedWords.
QStringList shellSplit(const QString& line) {
    QStringList words;
    QString word;
    bool inWord = false;
    const int n = static_cast<int>(line.size());
    // A quote left open is no line a shell runs: no words at all, which parse refuses.
    const QStringList unbalanced;
    for (int i = 0; i < n; ++i) {
        const QChar c = line[i];
        if (c == u' ') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == u'\'') {
            const int end = static_cast<int>(line.indexOf(u'\'', i + 1));
            if (end < 0)
                return unbalanced;
            word += line.mid(i + 1, end - i - 1);
            i = end;
        } else if (c == u'"') {
            for (++i; i < n && line[i] != u'"'; ++i) {
                if (line[i] == u'\\' && i + 1 < n && QStringLiteral("\"\\$`").contains(line[i + 1]))
                    ++i;
                word += line[i];
            }
            if (i >= n)
                return unbalanced;
        } else if (c == u'\\') {
            if (++i >= n)
                return unbalanced;
            word += line[i];
        } else {
            word += c;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// describeLine, read by a shell, parsed, encoded: the four bytes it started from. A macro
// is named by the caller, so its words name the slot ("m3") and the name gives it back.
std::optional<KeyCode> throughTheShell(const KeyCode& c, QString* line) {
    const Assignment a = decode(c);
    *line = describeLine(a, QStringLiteral("m%1").arg(a.macroSlot));
    const auto back = parse(shellSplit(*line), nullptr);
    if (!back)
        return std::nullopt;
    Assignment b = back->assignment;
    if (b.kind == Kind::Macro)
        b.macroSlot = back->macroName.mid(1).toInt();
    return encode(b);
}

}  // namespace

class TestModelTables : public QObject {
    Q_OBJECT
private slots:
    // Every listed value: the code it sends and back, and the step arithmetic the mouse applies
    // (bit 6 doubles the step; type 3 counts steps + 1).
    void dpiCodesBothWays() {
        const int steps[] = {250, 250, 125, 100};
        for (int type = 0; type < sensor::kTypes; ++type) {
            const sensor::Table* t = sensor::table(type);
            QVERIFY(t);
            int previous = 0;
            for (const sensor::DpiCode& c : t->codes) {
                QVERIFY2(c.dpi > previous, t->name);
                previous = c.dpi;
                QCOMPARE(sensor::codeFor(type, c.dpi), std::optional<uint8_t>(c.code));
                QCOMPARE(sensor::dpiFor(type, c.code), std::optional<int>(c.dpi));
                const int n = (c.code & 0x3F) + (type == 3 ? 1 : 0);
                QCOMPARE(n * steps[type] * ((c.code & 0x40) ? 2 : 1), c.dpi);
            }
            for (int dpi : t->stageDefaults)
                QVERIFY(dpi == 0 || sensor::codeFor(type, dpi));
        }
        QCOMPARE(sensor::codeFor(3, 10000), std::optional<uint8_t>(0x71));
        QCOMPARE(sensor::codeFor(0, 0), std::nullopt);
        QCOMPARE(sensor::table(4), nullptr);
        QCOMPARE(sensor::codes(0, {500, 0, 4000, 0, 0, 0, 0, 0})[2], uint8_t(0x48));
        QCOMPARE(sensor::codes(0, {500, 0, 4000, 0, 0, 0, 0, 0})[1], sensor::kStageOff);
    }

    // A stored value is sent as it is when the sensor takes it, else as the nearest one it
    // takes: 1500 on type 3 is 1600, not that stage's default 4000.
    void storedDpiBecomesTheNearestSettable_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("sent");
        QTest::newRow("type 3 1500") << 3 << 1500 << 1600;
        QTest::newRow("type 3 takes 1000") << 3 << 1000 << 1000;
        QTest::newRow("type 3 below its range") << 3 << 100 << 600;
        QTest::newRow("type 3 above its range") << 3 << 40000 << 10000;
        QTest::newRow("type 0 halfway: the lower") << 0 << 2250 << 2000;
        QTest::newRow("type 2 3000") << 2 << 3000 << 2750;
        QTest::newRow("off stays off") << 1 << 0 << 0;
        QTest::newRow("unknown sensor") << 7 << 1000 << 0;
    }
    void storedDpiBecomesTheNearestSettable() {
        QFETCH(int, type);
        QFETCH(int, stored);
        QFETCH(int, sent);
        QCOMPARE(sensor::settable(type, stored), sent);
    }

    void currentStage() {
        const sensor::Stages dpi{500, 1000, 0, 2000, 0, 0, 0, 0};
        QCOMPARE(sensor::currentStageIndex(2, dpi, 8), 1);
        QCOMPARE(sensor::currentStageIndex(0, dpi, 8), 0);  // never stored
        QCOMPARE(sensor::currentStageIndex(3, dpi, 8), 1);  // off: the one below
        QCOMPARE(sensor::currentStageIndex(4, dpi, 3), 1);  // beyond the mouse's stages
        QCOMPARE(sensor::currentStageIndex(4, dpi, 8), 3);
        QCOMPARE(sensor::stageCount(0), 8);
        QCOMPARE(sensor::stageCount(4), 4);
        QCOMPARE(sensor::stageCount(12), 8);
    }

    void rates() {
        const std::pair<int, uint8_t> table[] = {{125, 8}, {250, 4}, {500, 2}, {1000, 1}};
        QCOMPARE(int(rate::table().size()), 4);
        for (const auto& [hz, code] : table) {
            QCOMPARE(rate::codeFor(hz), std::optional<uint8_t>(code));
            QCOMPARE(rate::hzFor(code), hz);
            QCOMPARE(rate::exactHzFor(code), std::optional<int>(hz));
        }
        // What the page shows for bytes it did not write.
        QCOMPARE(rate::hzFor(0), 1000);
        QCOMPARE(rate::hzFor(0x30), 125);
        QCOMPARE(rate::hzFor(0x06), 500);
        QCOMPARE(rate::codeFor(300), std::nullopt);
        QCOMPARE(rate::exactHzFor(0x06), std::nullopt);
    }

    // Every position of every effect, against the page's formulas rounded to the nearest
    // integer; and the positions a byte reads back as.
    void lightingArithmetic() {
        using lighting::Effect;
        const auto expected = [](Effect e, int b, int s) {
            switch (e) {
                case Effect::Static:
                    return 1 + qRound(b * 9 / 7.0);
                case Effect::Breathing:
                    return 1 + qRound((7 - s) * 4 / 7.0);
                case Effect::Neon:
                    return 1 + qRound(s * 29 / 7.0);
                case Effect::PowerOn:
                    break;
            }
            return b;
        };
        for (const lighting::EffectInfo& info : lighting::effects())
            for (int p = 0; p <= 7; ++p) {
                const lighting::Setting s{info.effect, p, p};
                QCOMPARE(int(lighting::option1(s)), expected(info.effect, p, p));
                const lighting::Setting back =
                    lighting::fromDevice(uint8_t(info.effect), lighting::option1(s), s);
                QCOMPARE(back, s);
            }
        // The edges: the ends of each range, and quotients just off .5.
        QCOMPARE(lighting::option1({Effect::Static, 0, 0}), uint8_t(1));
        QCOMPARE(lighting::option1({Effect::Static, 7, 0}), uint8_t(10));
        QCOMPARE(lighting::option1({Effect::Static, 3, 0}), uint8_t(5));  // 27/7 = 3.86
        QCOMPARE(lighting::option1({Effect::Breathing, 0, 7}), uint8_t(1));
        QCOMPARE(lighting::option1({Effect::Breathing, 0, 0}), uint8_t(5));
        QCOMPARE(lighting::option1({Effect::Breathing, 0, 6}), uint8_t(2));  // 4/7 = 0.57
        QCOMPARE(lighting::option1({Effect::Neon, 0, 1}), uint8_t(5));       // 29/7 = 4.14
        QCOMPARE(lighting::option1({Effect::Neon, 0, 7}), uint8_t(30));
        QCOMPARE(lighting::option1({Effect::Neon, 0, 12}), uint8_t(30));  // clamped
        // Several speeds breathe alike: the profile's own one reads back when it fits.
        const lighting::Setting mine{Effect::Breathing, 7, 6};
        QCOMPARE(lighting::fromDevice(2, 2, mine).speed, 6);
        QCOMPARE(lighting::fromDevice(2, 2, {Effect::Breathing, 7, 0}).speed, 5);
        // The profile's list.
        QCOMPARE(lighting::fromStored({"2", "5", "3"}),
                 std::optional<lighting::Setting>(lighting::Setting{Effect::Breathing, 5, 3}));
        QCOMPARE(lighting::fromStored({"9", "5", "3"}), std::nullopt);
        QCOMPARE(lighting::fromStored({"2", "5"}), std::nullopt);
        QCOMPARE(lighting::toStored({Effect::Neon, 1, 2}), QVariantList({3, 1, 2}));
    }

    void indicatorColours() {
        colors::StageColors rgb = colors::defaultRgb();
        rgb[0] = {255, 0, 0};
        const colors::Block b = colors::rgbBlock(rgb);
        QCOMPARE(b[0], uint8_t(0));  // B, R, G
        QCOMPARE(b[1], uint8_t(255));
        QCOMPARE(b[2], uint8_t(0));
        QCOMPARE(colors::rgbFromBlock(b), rgb);
        const colors::PaletteIds ids{1, 2, 3, 4, 5, 6, 7, 0};
        const colors::Block p = colors::paletteBlock(ids);
        QCOMPARE(p[0], uint8_t(0x21));
        QCOMPARE(p[3], uint8_t(0x07));
        QCOMPARE(colors::idsFromBlock(p), ids);
        QCOMPARE(colors::idsFromStored(colors::toStored(ids)), std::optional(ids));
        QCOMPARE(colors::rgbFromStored(colors::toStored(rgb)), std::optional(rgb));
        QCOMPARE(colors::rgbFromStored({1, 2, 3}), std::nullopt);
    }

    // Each kind: its words, its bytes, and back from both.
    void assignmentsBothWays_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QString>("described");  // empty: the words themselves
        QTest::newRow("key") << QStringList{"key", "F5"} << "00 00 3E 00"
                             << "";
        QTest::newRow("key, any case") << QStringList{"key", "f5"} << "00 00 3E 00"
                                       << "key F5";
        QTest::newRow("key with a space in its name")
            << QStringList{"key", "KP Enter"} << "00 00 58 00"
            << "key \"KP Enter\"";
        QTest::newRow("combo") << QStringList{"combo", "L Ctrl", "C"} << "00 01 06 00"
                               << "combo \"L Ctrl\" C";
        QTest::newRow("combo of two keys")
            << QStringList{"combo", "R Alt", "L Shift", "A", "B"} << "00 42 04 05"
            << "combo \"L Shift\" \"R Alt\" A B";
        QTest::newRow("media") << QStringList{"media", "Play/Pause"} << "03 00 CD 00"
                               << "";
        QTest::newRow("media of two bytes") << QStringList{"media", "WWW", "Home"} << "03 00 23 02"
                                            << "media \"WWW Home\"";
        QTest::newRow("mouse back") << QStringList{"mouse", "back"} << "01 00 F3 00"
                                    << "";
        QTest::newRow("triple click") << QStringList{"mouse", "triple-click"} << "0A F0 21 03"
                                      << "";
        QTest::newRow("scroll down") << QStringList{"mouse", "scroll-down"} << "04 00 02 00"
                                     << "";
        QTest::newRow("dpi +") << QStringList{"dpi", "+"} << "07 00 01 00"
                               << "";
        QTest::newRow("dpi switch") << QStringList{"dpi", "switch"} << "07 00 03 00"
                                    << "";
        QTest::newRow("fire") << QStringList{"fire"} << "0A F0 0A 0A"
                              << "fire left --speed 7 --shots 10";
        QTest::newRow("fire a key slowly")
            << QStringList{"fire", "A", "--speed", "0", "--shots", "3"} << "0A 04 FF 03"
            << "";
        QTest::newRow("fire right")
            << QStringList{"fire", "right", "--speed", "4", "--shots", "32"} << "0A F1 73 20"
            << "";
        QTest::newRow("gun") << QStringList{"gun", "three"} << "08 00 01 06"
                             << "";
        QTest::newRow("light") << QStringList{"light"} << "0B 00 00 00"
                               << "";
        QTest::newRow("off") << QStringList{"off"} << "00 00 00 00"
                             << "";
        QTest::newRow("raw") << QStringList{"raw", "0c", "01", "02", "03"} << "0C 01 02 03"
                             << "raw 0C 01 02 03";
        QTest::newRow("a modifier key as a combination's key")
            << QStringList{"raw", "00", "00", "04", "E0"} << "00 00 04 E0"
            << "combo A 0xE0";
        QTest::newRow("a modifier key alone") << QStringList{"key", "L Ctrl"} << "00 00 E0 00"
                                              << "key \"L Ctrl\"";
        QTest::newRow("Backspace fired")
            << QStringList{"fire", "0x2A", "--speed", "7", "--shots", "10"} << "0A 2A 0A 0A"
            << "";
        QTest::newRow("a key named with both quotes") << QStringList{"key", "' \""} << "00 00 34 00"
                                                      << "key ''\\'' \"'";
        QTest::newRow("a key named with an apostrophe")
            << QStringList{"key", "Intl'2"} << "00 00 88 00"
            << "key \"Intl'2\"";
        QTest::newRow("a key named with a backslash")
            << QStringList{"combo", "L Ctrl", "\\ |"} << "00 01 31 00"
            << "combo \"L Ctrl\" '\\ |'";
        QTest::newRow("raw of a known code")
            << QStringList{"raw", "01", "00", "F0", "00"} << "01 00 F0 00"
            << "mouse left";
    }
    void assignmentsBothWays() {
        QFETCH(QStringList, words);
        QFETCH(QString, bytes);
        QFETCH(QString, described);
        QString error;
        const auto parsed = parse(words, &error);
        QVERIFY2(parsed, qPrintable(error));
        const KeyCode code = encode(parsed->assignment);
        const QByteArray raw = QByteArray::fromHex(bytes.toLatin1());
        QCOMPARE(code,
                 (KeyCode{uint8_t(raw[0]), uint8_t(raw[1]), uint8_t(raw[2]), uint8_t(raw[3])}));
        QCOMPARE(decode(code), parsed->assignment);
        QCOMPARE(describeLine(decode(code)), described.isEmpty() ? words.join(u' ') : described);
    }

    // Every code decodes to something that encodes back to it, and prints to a line a shell
    // passes back to parse as the same four bytes. Every function byte with each parameter
    // byte through all its values, and every pair of parameters a kind reads together (the
    // two keys of a combination under each modifier of note, the key and speed of a fire
    // key, a macro's mode and slot, a media usage) through all of theirs.
    void everyCodeRoundTrips() {
        int failures = 0;
        QString line;
        const auto check = [&](const KeyCode& code) {
            if (encode(decode(code)) == code && throughTheShell(code, &line) == code)
                return;
            if (++failures <= 5)
                qWarning("%s does not come back", qPrintable(line));
        };
        for (int type = 0; type < 256; ++type)
            for (int v = 0; v < 256; ++v)
                for (int other : {0, 1}) {
                    const auto t = uint8_t(type), b = uint8_t(v), o = uint8_t(other);
                    check({t, b, o, o});
                    check({t, o, b, o});
                    check({t, o, o, b});
                }
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 256; ++y) {
                const auto a = uint8_t(x), b = uint8_t(y);
                for (uint8_t modifiers : {0x00, 0x01, 0x80})
                    check({type::kKey, modifiers, a, b});
                check({type::kMedia, 0, a, b});
                check({type::kFire, a, b, 10});
                check({type::kMacro, a, b, 0});
                check({type::kGunSwitch, 0, a, b});
            }
        QCOMPARE(failures, 0);
        QCOMPARE(decode({0x09, 2, 12, 0}).kind, Kind::Macro);
        QCOMPARE(decode({0x09, 3, 12, 0}).kind, Kind::Raw);
        QCOMPARE(decode({0x08, 0, 1, 7}).kind, Kind::Raw);
        QCOMPARE(fireSpeedPosition(5), 7);  // raised to the fastest
        QCOMPARE(fireSpeedPosition(255), 0);
        QCOMPARE(fireSpeedPosition(fireSpeedByte(3)), 3);
    }

    // The printed line of each awkward word, given to /bin/sh, comes back as the same words:
    // the splitter the round trip uses reads as a shell does.
    void shellTakesThePrintedWords() {
        QStringList lines;
        for (const QString& name :
             {QStringLiteral("a\"b"), QStringLiteral("it's"), QStringLiteral("$HOME `x` \\ !"),
              QStringLiteral("#1"), QStringLiteral("~a*"), QStringLiteral("--mode")}) {
            Assignment a;
            a.kind = Kind::Macro;
            a.macroSlot = 1;
            lines << describeLine(a, name);
        }
        for (uint8_t key : {0x31, 0x33, 0x34, 0x35, 0x36, 0x5F, 0x88, 0xE0})
            lines << describeLine(decode({0, 0, key, 0}));
        for (const QString& l : lines) {
            QProcess sh;
            sh.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + l});
            QVERIFY(sh.waitForFinished(10000));
            QStringList words = QString::fromUtf8(sh.readAllStandardOutput()).split(QChar(0));
            words.removeLast();
            QCOMPARE(words, shellSplit(l));
            QVERIFY2(parse(words, nullptr), qPrintable(l));
        }
    }

    void wordsThatAreRefused_data() {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << QStringList{} << "say what";
        QTest::newRow("unknown function") << QStringList{"jump"} << "not a button function";
        QTest::newRow("unknown key") << QStringList{"key", "F99"} << "no key is named \"F99\"";
        QTest::newRow("a mouse button as a key") << QStringList{"key", "MS-L"} << "no key";
        QTest::newRow("combo of one key alone") << QStringList{"combo", "C"} << "modifiers";
        QTest::newRow("combo of three keys")
            << QStringList{"combo", "L Ctrl", "A", "B", "C"} << "one or two keys";
        QTest::newRow("unknown media") << QStringList{"media", "Eject"} << "Play/Pause";
        QTest::newRow("unknown mouse function") << QStringList{"mouse", "up"} << "scroll-up";
        QTest::newRow("dpi") << QStringList{"dpi", "up"} << "+, -, switch";
        QTest::newRow("fire speed") << QStringList{"fire", "--speed", "8"} << "0 to 7";
        QTest::newRow("gun") << QStringList{"gun", "four"} << "loop, two or three";
        QTest::newRow("macro mode") << QStringList{"macro", "m", "--mode", "x"} << "held";
        QTest::newRow("raw") << QStringList{"raw", "1", "2"} << "four bytes";
        QTest::newRow("off with more") << QStringList{"off", "now"} << "nothing more";
    }
    void wordsThatAreRefused() {
        QFETCH(QStringList, words);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!parse(words, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void macroWords() {
        const auto p = parse({"macro", "burst", "--mode", "held", "--count", "4"}, nullptr);
        QVERIFY(p);
        QCOMPARE(p->macroName, QStringLiteral("burst"));
        QCOMPARE(p->macroCount, 4);
        Assignment a = p->assignment;
        a.macroSlot = 3;
        QCOMPARE(encode(a), (KeyCode{0x09, 2, 3, 0}));
        QCOMPARE(describeLine(a, QStringLiteral("burst")),
                 QStringLiteral("macro burst --mode held"));
    }
};

QTEST_GUILESS_MAIN(TestModelTables)
#include "tst_model_tables.moc"
