// Seeded fuzzing of everything the program reads: macro action lines and files, profile and
// configuration files, language files, simulated-state files, and the device's replies to
// every command that reads. Inputs start from the shipped files and well-formed lines and are
// mutated. Each must be read without a crash, a leak or a read out of bounds (the sanitizer
// build runs this too), give results within their bounds, and an import that refuses an
// input must say why.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <mutex>

#include "ApConfig.h"
#include "Commands.h"
#include "Harness.h"
#include "KeyNames.h"
#include "LanguageCatalog.h"
#include "LinkCipher.h"
#include "MacroEncoder.h"
#include "MacroLibrary.h"
#include "ProfileStore.h"
#include "SimulatedBus.h"

using namespace commands;

namespace {

// ----- Mutation ----------------------------------------------------------------------------

const QList<QByteArray> kTokens = {"=",
                                   "[",
                                   "]",
                                   "\n",
                                   "\r\n",
                                   ",",
                                   ", ",
                                   ";",
                                   "\"",
                                   "\\",
                                   "\\x",
                                   "\\x0041",
                                   "%",
                                   "@Variant(",
                                   "@ByteArray(",
                                   "@Invalid()",
                                   "/",
                                   "//",
                                   "total=",
                                   "2147483647",
                                   "-2147483648",
                                   "4294967296",
                                   "99999999999999999999",
                                   "-1",
                                   "0",
                                   "    [Down]",
                                   "      [Up]",
                                   "   [Delay]",
                                   "[config]",
                                   "[macro]",
                                   "[common]",
                                   "[sensor]",
                                   "\xff\xfe",
                                   "\xc3\x28",
                                   "\0"};

// Applies one to eight random edits to a copy of `s`. Case 0 overwrites a byte, 1 inserts a random
// byte, 2 deletes up to 64 bytes, 3 copies a stretch of the input elsewhere, 4 and 5 insert a
// token from kTokens (so tokens come up twice as often as the other edits), 6 cuts the tail off at
// `at`, and the default repeats one existing line.
QByteArray mutate(QByteArray s, harness::Random& r) {
    // Duplicating stretches and lines could otherwise double the input on every round, so growth
    // is bounded by this cap.
    constexpr int kMaxSize = 64 * 1024;
    for (int n = r.between(1, 8); n > 0; --n) {
        const int size = static_cast<int>(s.size());
        // `at` runs from 0 to size inclusive, so an insert can also append at the very end; on an
        // empty input it is always 0.
        const int at = r.below(size + 1);
        switch (r.below(8)) {
            case 0:
                if (size > 0)
                    s[r.below(size)] = static_cast<char>(r.byte());
                break;
            case 1:
                s.insert(at, static_cast<char>(r.byte()));
                break;
            case 2:
                // QByteArray::remove clamps to the end, so a removal starting at size, or running
                // past it, just removes less.
                s.remove(at, r.between(1, 64));
                break;
            case 3:
                if (size > 0 && size < kMaxSize) {
                    const int from = r.below(size);
                    // Only copies while under the cap; mid() clamps the length, so a copy taken
                    // near the end is shorter than asked.
                    s.insert(at, s.mid(from, r.between(1, 4096)));
                }
                break;
            case 4:
            case 5: {
                const QByteArray& t = kTokens[r.below(kTokens.size())];
                // The "\0" token is built from a C string and so ends up empty; this turns it back
                // into a single zero byte.
                s.insert(at, t.isEmpty() ? QByteArray(1, '\0') : t);
                break;
            }
            case 6:
                s.truncate(at);
                break;
            default: {
                // With no newline there is one line and nothing is repeated. A repeated line ends
                // in '\n', so it stays a line of its own even when inserted mid-line.
                const QList<QByteArray> lines = s.split('\n');
                if (lines.size() > 1)
                    s.insert(at, lines[r.below(lines.size())] + '\n');
                break;
            }
        }
    }
    // Inserts after the last size check can still pass the cap, so the result is cut to at most 64
    // KiB here.
    return s.left(kMaxSize);
}

// Reads a file shipped under the source tree's data folder; a missing or unreadable file gives an
// empty array, which each caller rejects with QVERIFY before fuzzing.
QByteArray shipped(const QString& relative) {
    QFile f(QStringLiteral(X7_SOURCE_DIR "/data/") + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Per-kind tallies: `inputs` grows in each loop's increment, `unclear` counts refusals that left
// the error text empty, `outOfBounds` counts any result outside its stated limits.
struct Figures {
    int inputs = 0, unclear = 0, outOfBounds = 0;
};

// Prints the summary and then fails the test if any count is nonzero. Crashes are reported as 0
// because a crash would end the run before this line.
void report(const QString& kind, const Figures& f) {
    harness::summary(QStringLiteral("fuzz %1").arg(kind),
                     {QStringLiteral("inputs fuzzed %1").arg(f.inputs), QStringLiteral("crashes 0"),
                      QStringLiteral("out of bounds %1").arg(f.outOfBounds),
                      QStringLiteral("unclear errors %1").arg(f.unclear)});
    QCOMPARE(f.outOfBounds, 0);
    QCOMPARE(f.unclear, 0);
}

// Creates the parent folders first; returns true only if the file opened and every byte was
// written.
bool write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// A fresh folder per input keeps QSettings' cache of parsed files from ever mattering.
class Scratch {
public:
    // Deletes the previous input's folder before making the next numbered one (1, 2, ...), so only
    // one input's files exist at a time. root_ takes the rest with it when the Scratch is
    // destroyed.
    QString next() {
        if (!current_.isEmpty())
            QDir(current_).removeRecursively();
        current_ = root_.filePath(QString::number(++n_));
        QDir().mkpath(current_);
        return current_;
    }

private:
    QTemporaryDir root_;
    QString current_;
    int n_ = 0;
};

// ----- Device replies ----------------------------------------------------------------------

// A bus whose one device answers with seeded random replies and input reports: any length,
// any bytes, late or never, and now and then a failed call.
class FuzzBus final : public HidBus {
public:
    // A report length of 32 makes the bus pose as the mouse; any other length makes it pose as the
    // keyboard.
    explicit FuzzBus(int reportLength) : reportLength_(reportLength) {}
    // A fresh generator per input makes each input's sequence of replies reproducible from its
    // seed alone.
    void reseed(quint32 seed) { rng_ = harness::Random(seed); }

    // Ignores the ids asked for and always lists two interfaces, one for commands and one for
    // events. Their ids are chosen by reportLength_ so the link's device table matches them.
    std::vector<HidInterfaceInfo> enumerate(uint16_t, uint16_t) override {
        const bool mouse = reportLength_ == 32;
        return {{"fuzz/cmd", 0x04D9, static_cast<uint16_t>(mouse ? 0xA09F : 0x8008),
                 static_cast<uint16_t>(mouse ? 0xFF00 : 0xFF01),
                 static_cast<uint16_t>(mouse ? 0xFF00 : 0x0001)},
                {"fuzz/event", 0x04D9, static_cast<uint16_t>(mouse ? 0xA09F : 0x8008),
                 static_cast<uint16_t>(mouse ? 0xFF01 : 0xFF02),
                 static_cast<uint16_t>(mouse ? 0xFF01 : 0x0001)}};
    }
    // No real handle exists; the bus itself is returned as the handle and open_ counts opens minus
    // closes, which the tests require to be back at 0 after each command.
    HidHandle* openPath(const std::string&) override {
        ++open_;
        return reinterpret_cast<HidHandle*>(this);
    }
    int setNonblocking(HidHandle*, int) override { return 0; }
    // Now and then fails with -1; otherwise it claims every byte was sent.
    int sendFeatureReport(HidHandle*, const unsigned char*, size_t length) override {
        return rng_.chance(3) ? -1 : static_cast<int>(length);
    }
    int getFeatureReport(HidHandle*, unsigned char* data, size_t length) override {
        return fill(data, length);
    }
    int write(HidHandle*, const unsigned char*, size_t length) override {
        return rng_.chance(3) ? -1 : static_cast<int>(length);
    }
    // A blocking read gets the same random answers as a read with a timeout.
    int read(HidHandle* h, unsigned char* data, size_t length) override {
        return readTimeout(h, data, length, -1);
    }
    int readTimeout(HidHandle*, unsigned char* data, size_t length, int) override {
        return fill(data, length);
    }
    void close(HidHandle*) override { --open_; }
    std::string lastError(HidHandle*) override { return "fuzz"; }
    int openHandles() const { return open_; }

private:
    // Writes at most `length` bytes, as hidapi does, and answers any count up to it.
    int fill(unsigned char* data, size_t length) {
        // pick 0 returns an error, 1 returns nothing (as a timeout would), 2 to 4 fill the whole
        // buffer, and 5 to 9 fill a random count from 0 to length. For example, pick 7 with length
        // 64 may return 13 random bytes.
        const int pick = rng_.below(10);
        if (pick == 0)
            return -1;
        if (pick == 1)
            return 0;
        const int n =
            pick < 5 ? static_cast<int>(length) : rng_.below(static_cast<int>(length) + 1);
        for (int i = 0; i < n; ++i)
            data[i] = rng_.byte();
        return n;
    }

    // Chooses between the mouse and keyboard ids in enumerate().
    int reportLength_;
    // Seeded with 1 until reseed() is called, so even the replies before the first reseed are
    // repeatable.
    harness::Random rng_{1};
    int open_ = 0;
};

}  // namespace

// Each slot fuzzes one kind of input from its own fixed seed and ends with report(), which fails
// the slot if any count is off.
class TestFuzz : public QObject {
    Q_OBJECT

    // Inputs per kind: lines and replies are cheap, files go through the disk.
    static int count() { return harness::scaled(100); }
    // The base counts go through harness::scaled, so a run can ask for more or fewer inputs per
    // kind.
    static int cheapCount() { return harness::scaled(300); }

private slots:
    // Builds up to 119 action lines, each a value followed by a down, up or delay command, and
    // mutates about one in five of them. Every list is encoded for mouse, keyboard and the extra
    // device value 2.
    void actionLines() {
        harness::Random r(harness::seed(15010));
        Figures f;
        QStringList names;
        for (const auto& entry : KeyNames::table())
            names << entry.first;
        const QStringList commands = {MacroEncoder::kDown, MacroEncoder::kUp, MacroEncoder::kDelay};
        for (int i = 0; i < cheapCount(); ++i, ++f.inputs) {
            QStringList lines;
            for (int n = r.below(120); n > 0; --n) {
                // The numbers from -5 to two billion reach below zero and far past any sensible
                // delay or key code.
                QString value = r.chance(50) ? names.value(r.below(names.size()))
                                             : QString::number(r.between(-5, 2000000000));
                QString line = value + commands[r.below(commands.size())];
                if (r.chance(20))
                    line = QString::fromUtf8(mutate(line.toUtf8(), r));
                lines << line;
            }
            for (int device : {MacroEncoder::kMouse, MacroEncoder::kKeyboard, 2}) {
                const MacroEncoder::Encoded e = MacroEncoder::encode(lines, device);
                const auto& s = e.stream;
                // Every stream must be at least four bytes and of even length, begin with the
                // bytes 0, 1 and end with 0, 0, whatever lines went in.
                if (s.size() < 4 || s.size() % 2 || s[0] != 0 || s[1] != 1 ||
                    s[s.size() - 1] != 0 || s[s.size() - 2] != 0)
                    ++f.outOfBounds;
                // Each reported ignored line must be an index into `lines`.
                for (int ignored : e.ignored)
                    if (ignored < 0 || ignored >= lines.size())
                        ++f.outOfBounds;
                // The device buffer must come out exactly the requested size, whether the stream
                // is shorter or longer than it.
                for (int size : {128, 192}) {
                    const auto buffer = MacroEncoder::deviceBuffer(e, size, quint16(r.byte()));
                    if (buffer.bytes.size() != size)
                        ++f.outOfBounds;
                }
            }
        }
        report(QStringLiteral("action lines"), f);
    }

    // Starts from a well-formed macro file. An import may refuse an input but must then give an
    // error. A macro it accepts must load again within kMaxLines and with a config of exactly two
    // entries, must encode, and must save its first 50 lines.
    void macroFiles() {
        harness::Random r(harness::seed(15011));
        Figures f;
        Scratch scratch;
        const QByteArray seed =
            "[config]\nindex=2\ntotal=3\nrepeat=5\ndid=1\n[macro]\n0=A    [Down]\n"
            "1=A      [Up]\n2=50   [Delay]\n";
        for (int i = 0; i < count(); ++i, ++f.inputs) {
            const QString dir = scratch.next();
            const QString source = dir + QStringLiteral("/in/fuzzed.bin");
            write(source, mutate(seed, r));
            MacroLibrary lib(dir + QStringLiteral("/modules"), nullptr, [] { return 1; });
            QString error;
            const QString name = lib.importMacro(source, &error);
            if (name.isEmpty()) {
                if (error.isEmpty())
                    ++f.unclear;
                continue;
            }
            const QStringList lines = lib.loadMacroIni(name);
            if (lines.size() > MacroLibrary::kMaxLines || lib.loadMacroIniConfig(name).size() != 2)
                ++f.outOfBounds;
            MacroEncoder::encode(lines, MacroEncoder::kMouse);
            lib.saveMacroIni(name, lines.mid(0, 50));
        }
        report(QStringLiteral("macro files"), f);
    }

    // Mutates both the profile being imported and the store's own pD.bin, so the default-profile
    // loads read a broken file too. Each of pages 0, 2 and 3 must load in at most 4096 bytes;
    // value and setValue only need to return.
    void profileFiles() {
        harness::Random r(harness::seed(15012));
        Figures f;
        Scratch scratch;
        const QByteArray seed = shipped(QStringLiteral("setting/pD.bin"));
        QVERIFY(!seed.isEmpty());
        for (int i = 0; i < count(); ++i, ++f.inputs) {
            const QString dir = scratch.next();
            const QByteArray content = mutate(seed, r);
            write(dir + QStringLiteral("/in/fuzzed.pf"), content);
            write(dir + QStringLiteral("/modules/setting/pD.bin"), mutate(seed, r));
            ProfileStore store(dir + QStringLiteral("/modules"));
            QString error;
            if (!store.importProfile(0, dir + QStringLiteral("/in/fuzzed.pf"), &error) &&
                error.isEmpty())
                ++f.unclear;
            for (uchar page : {0, 2, 3})
                if (store.loadDefaultProfile(page).size() > 4096)
                    ++f.outOfBounds;
            store.value(QStringLiteral("sensor/dpi_X7"));
            store.setValue(QStringLiteral("sensor/stage_X7"), 2);
        }
        report(QStringLiteral("profile files"), f);
    }

    // Both configuration files are broken at once. The getters only need to return without a
    // crash. A reset that fails must say why.
    void configurationFiles() {
        harness::Random r(harness::seed(15013));
        Figures f;
        Scratch scratch;
        const QByteArray seed = shipped(QStringLiteral("setting/apConfig.bin"));
        QVERIFY(!seed.isEmpty());
        for (int i = 0; i < count(); ++i, ++f.inputs) {
            const QString dir = scratch.next();
            write(dir + QStringLiteral("/modules/setting/apConfig.bin"), mutate(seed, r));
            write(dir + QStringLiteral("/modules/setting/apConfigD.bin"), mutate(seed, r));
            ApConfig config(dir + QStringLiteral("/modules"));
            if (config.loadApConfig().size() > 4096)
                ++f.outOfBounds;
            config.loadDeviceApConfig();
            config.getIsSkinShow();
            config.languageCode();
            config.windowTitle();
            config.productNames();
            config.secrecyCodeText(1);
            QString error;
            if (!config.resetApconfig(&error) && error.isEmpty())
                ++f.unclear;
        }
        report(QStringLiteral("configuration files"), f);
    }

    // Breaks the shipped language file and runs every read over it: the language check, the global
    // and layout strings, and the file check.
    void languageFiles() {
        harness::Random r(harness::seed(15014));
        Figures f;
        Scratch scratch;
        const QByteArray seed = shipped(QStringLiteral("i18n/lang_031000.ini"));
        QVERIFY(!seed.isEmpty());
        for (int i = 0; i < count(); ++i, ++f.inputs) {
            const QString dir = scratch.next();
            const QString path = dir + QStringLiteral("/modules/i18n/lang_031000.ini");
            write(path, mutate(seed, r));
            LanguageCatalog catalog(dir + QStringLiteral("/modules"));
            catalog.chkLanguages();
            const QStringList strings = catalog.getGlobalStrings(QStringLiteral("031000"));
            catalog.getProductLayoutStrings_X7(QStringLiteral("031000"));
            LanguageCatalog::checkFile(path);
            // The font family and at most the catalog's 10,000 strings.
            if (strings.size() > 10001)
                ++f.outOfBounds;
        }
        report(QStringLiteral("language files"), f);
    }

    void simulatedStateFiles() {
        harness::Random r(harness::seed(15015));
        Figures f;
        Scratch scratch;
        // The seed state has one DPI code per stage, a count of 08 and a 128-character key matrix,
        // so mutations land in fields of known length.
        const QByteArray seed =
            "[mouse]\nconfig\\secrecy_code=" + QByteArray(kDefaultSecrecyCodeAscii) +
            "\ndpi_codes=0810182030405060\ndpi_count=08\nrate=02\noptions=00020000\nmatrix\\1=" +
            QByteArray(128, '0') + "\nconfig\\faults=late=0\n";
        // Each input runs a few commands through the link: a third as many.
        for (int i = 0; i < count() / 3; ++i, ++f.inputs) {
            const QString dir = scratch.next();
            const QString path = dir + QStringLiteral("/state.ini");
            write(path, mutate(seed, r));
            QString error;
            // A state file the bus refuses yields no bus, and then it must leave an error.
            auto bus = SimulatedBus::mouseWithState(path, &error);
            if (!bus) {
                if (error.isEmpty())
                    ++f.unclear;
                continue;
            }
            // Keep it quick: the state may ask for late answers.
            if (auto dev = bus->device(VirtualDevice::Kind::Mouse)) {
                VirtualDevice::Faults faults = dev->faults();
                // std::min keeps any shorter delay the state asks for and caps longer ones at 5
                // ms.
                faults.answerDelayMs = std::min(faults.answerDelayMs, 5);
                dev->setFaults(faults);
            }
            HidLink link(bus);
            link.setBulkReadTimeout(20);
            link.readDeviceTable();
            link.loadSecrecyCode();
            link.runEchoTest();
            MouseCommands mouse(link);
            const auto stages = mouse.readDpiStages();
            // A stage count is only checked when the read succeeded, and then it must be from 1 to
            // 8.
            if (stages && (stages->stageCount < 1 || stages->stageCount > 8))
                ++f.outOfBounds;
            (void)mouse.readKeyMatrix();
            link.rawCommand(0x01, {4, 0, 0, 0, 0, 0}, {}, false);  // a change to save
            // After a change, the link must go idle within 5 s and close every handle it opened.
            if (!link.waitIdle(5000) || bus->openHandles() != 0)
                ++f.outOfBounds;
        }
        report(QStringLiteral("simulated-state files"), f);
    }

    // For each kind, a FuzzBus stands in for the device, and each input calls one random read
    // command with 512 random argument bytes. Every call must end with cmdDone set and no handle
    // left open.
    void deviceReplies() {
        harness::Random r(harness::seed(15016));
        Figures f;
        const std::vector<Command> all = commands::all();
        for (Kind kind : {Kind::Mouse, Kind::Keyboard}) {
            auto bus = std::make_shared<FuzzBus>(kind == Kind::Mouse ? 32 : 64);
            HidLink link(bus);
            link.setBulkReadTimeout(5);
            if (kind == Kind::Mouse) {
                link.readDeviceTable();
            } else {
                // The folder and table are deleted when this block ends, so the table exists only
                // for the readDeviceTable call below.
                QTemporaryDir dir;
                const QString table = dir.filePath(QStringLiteral("kbd.ini"));
                // The table's ids and report length match what FuzzBus::enumerate() gives for the
                // keyboard, so the link finds both interfaces.
                write(table,
                      "[common]\nisEncode = true\ntotal = 2\n\n[0]\ntype = 1\n\n"
                      "[1]\ntype = 0\nvid = 04d9\npid = 8008\nusagePage = ff01\nusage = 0001\n"
                      "usagePage2 = ff02\nusage2 = 0001\nreportLength = 64\n");
                link.readDeviceTable(table);
            }
            link.loadSecrecyCode();
            std::vector<Command> reads;
            // Only commands of this kind that read are fuzzed, since those are the ones that parse
            // the device's replies.
            for (const Command& c : all)
                if (c.kind == kind && c.read)
                    reads.push_back(c);
            for (int i = 0; i < cheapCount(); ++i, ++f.inputs) {
                // Each input gets its own bus seed, drawn from the test's seed, so a failing input
                // can be replayed.
                bus->reseed(static_cast<quint32>(r.between(1, 1 << 30)));
                Bytes in(512);
                for (auto& b : in)
                    b = r.byte();
                const Command& c =
                    reads[static_cast<size_t>(r.below(static_cast<int>(reads.size())))];
                c.call(link, in);
                if (!link.cmdDone.load() || bus->openHandles() != 0)
                    ++f.outOfBounds;
            }
        }
        report(QStringLiteral("device replies"), f);
    }
};

// Runs without a GUI application, as none of the code under test needs one.
QTEST_GUILESS_MAIN(TestFuzz)
#include "tst_fuzz.moc"
