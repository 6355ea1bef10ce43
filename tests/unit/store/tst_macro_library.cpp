// The macro library files, names that must not leave the library folder, untrusted imports,
// and the downloads to the simulated devices.
#include <QElapsedTimer>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>
#include <QtTest>
#include <functional>

#include "../device/LinkFixture.h"
#include "FakeDialogs.h"
#include "KeyboardCommands.h"
#include "MacroDownloader.h"
#include "MacroEncoder.h"
#include "MacroLibrary.h"
#include "ModulesFixture.h"
#include "MouseCommands.h"

using Op = std::function<void(MacroLibrary&, const QString& name)>;
// Registers the operation type so refusedNamesTouchNothing can put a callable in a data column.
Q_DECLARE_METATYPE(Op)

namespace {
QString down(const QString& k) {
    return k + MacroEncoder::kDown;
}
QString up(const QString& k) {
    return k + MacroEncoder::kUp;
}

// Bundles a temporary module folder, scripted dialogs and a MacroLibrary over them. The library
// reads the device number through the lambda, so a test switches devices just by assigning device.
struct Library {
    Modules m;
    FakeDialogs dialogs;
    int device = 1;
    // Holds each download the library requests, as device, slot id and macro name, in order.
    QList<std::tuple<int, int, QString>> downloads;
    // Declared after m, dialogs and device because members are initialised in declaration order,
    // and the library uses all three.
    MacroLibrary lib{m.path, &dialogs, [this] { return device; }};
    Library() {
        // Replaces the library's download step with a recorder, so tests can check what would be
        // sent without a device link.
        lib.setDownload([this](int d, int id, const QString& n) { downloads.append({d, id, n}); });
    }
    // createMacroIni hands back the new macro's name as a QVariant.
    QString create() { return lib.createMacroIni().toString(); }
    // Every file below the temporary folder with its content.
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> files;
        // Hidden files are included, so lock files and dot-named files also show up as changes.
        QDirIterator it(m.path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            files.insert(path, f.readAll());
        }
        return files;
    }
};
}  // namespace

namespace {
// Sends a library macro as the mouse session (mouse) or the keyboard's operations do; answers
// whether it was cut to fit.
bool download(HidLink& link, const MacroLibrary& lib, bool mouse, int id, const QString& name) {
    // The downloader builds a slot-sized buffer from the library and sets cut when the stream had
    // to be shortened to fit.
    bool cut = false;
    if (mouse) {
        const QByteArray bytes = MacroDownloader(lib).mouseBuffer(name, &cut);
        // The mouse command takes a fixed-size array; copy_n is bounded by both sizes, and the
        // rest of the array stays zero from value-initialisation.
        mousereport::Macro macro{};
        std::copy_n(bytes.constData(), std::min<int>(bytes.size(), int(macro.size())),
                    macro.begin());
        MouseCommands(link).setMacro(static_cast<uint8_t>(id), macro);
    } else {
        const QByteArray bytes = MacroDownloader(lib).keyboardBuffer(name, &cut);
        // The keyboard command takes a byte vector of whatever length the downloader produced.
        KeyboardCommands(link).setMacro(static_cast<uint8_t>(id),
                                        std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    return cut;
}
}  // namespace

class TestMacroLibrary : public QObject {
    Q_OBJECT
private slots:
    // With 001 and 003 present, the first free number is 002, and the next create skips to 004.
    void newMacrosTakeTheFirstFreeNumber() {
        Library l;
        l.m.write("macro/Macro. 001.bin", "");
        l.m.write("macro/Macro. 003.bin", "");
        QCOMPARE(l.create(), QStringLiteral("Macro. 002"));
        QCOMPARE(l.create(), QStringLiteral("Macro. 004"));
        // A new file holds only its four config keys and no macro lines.
        const QSettings file(l.m.file("macro/Macro. 002.bin"), QSettings::IniFormat);
        QCOMPARE(file.allKeys(),
                 (QStringList{"config/did", "config/index", "config/repeat", "config/total"}));
        QCOMPARE(l.lib.loadMacroIni("Macro. 002"), QStringList{});
        // A fresh macro reports index -1 (on no slot) and repeat 1.
        QCOMPARE(l.lib.loadMacroIniConfig("Macro. 002"), (QVariantList{-1, 1}));
        QCOMPARE(l.lib.getMacroIniNames(), (QStringList{"Macro. 001.bin", "Macro. 002.bin",
                                                        "Macro. 003.bin", "Macro. 004.bin"}));
    }

    void namesSortWithoutRegardToCase() {
        Library l;
        for (const char* n : {"b.bin", "A.bin", "c.bin", "notes.txt"})
            l.m.write(QStringLiteral("macro/") + n, "");
        QCOMPARE(l.lib.getMacroIniNames(), (QStringList{"A.bin", "b.bin", "c.bin"}));
        // A library over a folder that does not exist lists nothing.
        QVERIFY(MacroLibrary(l.m.file("nowhere"), nullptr, {}).getMacroIniNames().isEmpty());
    }

    // Lines with the key names that need INI quoting come back exactly.
    void linesRoundTrip() {
        Library l;
        const QString name = l.create();
        // Each name holds characters that need INI quoting or escaping: semicolon, comma, quotes,
        // a trailing space, backslash, equals sign and a non-ASCII arrow.
        const QStringList lines{down("; :"),
                                up(", <"),
                                down("' \""),
                                down("KP 7 "),
                                up("\\ |"),
                                down("= +"),
                                "50" + MacroEncoder::kDelay,
                                down(QStringLiteral("\u25B2")),
                                down("Intl'2"),
                                up("MS-B5")};
        QVERIFY(l.lib.saveMacroIni(name, lines).toBool());
        QCOMPARE(l.lib.loadMacroIni(name), lines);
        // Saving fewer lines must remove the old higher-numbered keys; the file itself is checked
        // below.
        QVERIFY(l.lib.saveMacroIni(name, lines.mid(0, 2)).toBool());
        QCOMPARE(l.lib.loadMacroIni(name), lines.mid(0, 2));
        const QSettings file(l.m.file("macro/" + name + ".bin"), QSettings::IniFormat);
        QCOMPARE(file.value("macro/2"), QVariant());  // nothing stale left
        // Saving under a name that has no file fails and must not create one.
        QVERIFY(!l.lib.saveMacroIni("missing", lines).toBool());
        QVERIFY(!l.m.exists("macro/missing.bin"));
    }

    void configBelongsToTheDeviceThatSetIt() {
        Library l;
        const QString name = l.create();
        l.lib.setMacroIniConfig(name, {3, 5});
        QCOMPARE(l.lib.loadMacroIniConfig(name), (QVariantList{3, 5}));
        // Device 0 did not set the slot, so its index reads as -1 while the repeat 5 still shows.
        l.device = 0;
        QCOMPARE(l.lib.loadMacroIniConfig(name), (QVariantList{-1, 5}));
        // Setting config on a missing macro creates nothing, and reading it back gives an empty
        // list.
        l.lib.setMacroIniConfig("missing", {1, 1});
        QVERIFY(!l.m.exists("macro/missing.bin"));
        QCOMPARE(l.lib.loadMacroIniConfig("missing"), QVariantList{});
        // Numbers, even though the file holds text.
        l.m.write("macro/typed.bin", "[config]\nindex=3\nrepeat=5\ndid=0\ntotal=0\n");
        const QVariantList config = l.lib.loadMacroIniConfig("typed");
        QCOMPARE(config, (QVariantList{3, 5}));
        // The type is checked as well as the value: what the text file holds must come back as an
        // int.
        QCOMPARE(config[0].typeId(), QMetaType::Int);
    }

    // Mouse slots 0 to 11 send ids 1 to 12; keyboard slots send their index as the id, up to 34.
    void savingAnAssignedMacroDownloadsIt_data() {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("macroId");  // -1: no download
        QTest::newRow("mouse slot 0 is id 1") << 1 << 0 << 1;
        QTest::newRow("mouse slot 11 is id 12") << 1 << 11 << 12;
        QTest::newRow("mouse slot 12 does not exist") << 1 << 12 << -1;
        QTest::newRow("not assigned") << 1 << -1 << -1;
        QTest::newRow("keyboard keeps the index") << 0 << 34 << 34;
        QTest::newRow("keyboard slot 35 does not exist") << 0 << 35 << -1;
    }
    void savingAnAssignedMacroDownloadsIt() {
        QFETCH(int, device);
        QFETCH(int, index);
        QFETCH(int, macroId);
        Library l;
        l.device = device;
        const QString name = l.create();
        l.lib.setMacroIniConfig(name, {index, 1});
        QVERIFY(l.lib.saveMacroIni(name, {down("A")}).toBool());
        // An unplaced or out-of-range slot still saves the file but requests no download.
        if (macroId < 0) {
            QVERIFY(l.downloads.isEmpty());
        } else {
            QCOMPARE(l.downloads.size(), 1);
            QCOMPARE(l.downloads.first(), std::make_tuple(device, macroId, name));
        }
    }

    // The save goes by the stored slot and the device in use, whichever device stored it.
    void savingIgnoresTheDeviceThatPlacedIt() {
        Library l;
        l.device = 0;
        const QString name = l.create();
        l.lib.setMacroIniConfig(name, {3, 1});  // placed on the keyboard
        l.device = 1;
        QVERIFY(l.lib.saveMacroIni(name, {down("A")}).toBool());
        // Stored index 3 on the mouse in use becomes id 3 + 1 = 4, although the keyboard set it.
        QCOMPARE(l.downloads, (QList<std::tuple<int, int, QString>>{{1, 4, name}}));
    }

    // The import drops index and did to -1 but keeps repeat 7, so saving it afterwards downloads
    // nothing.
    void anImportedMacroIsNotPlaced() {
        Library l;
        l.m.write("elsewhere.bin",
                  "[config]\nindex=2\ntotal=1\nrepeat=7\ndid=1\n[macro]\n0=A    [Down]\n");
        QString error;
        QCOMPARE(l.lib.importMacro(l.m.file("elsewhere.bin"), &error), QStringLiteral("elsewhere"));
        const MacroLibrary::Config c = l.lib.configOf("elsewhere");
        QCOMPARE(c.index, -1);
        QCOMPARE(c.did, -1);
        QCOMPARE(c.repeat, 7);
        QCOMPARE(l.lib.loadMacroIni("elsewhere"), QStringList{down("A")});
        QVERIFY(l.lib.saveMacroIni("elsewhere", {down("B")}).toBool());
        QVERIFY(l.downloads.isEmpty());  // its old slot is one of this person's buttons
    }

    // A button points at slot 3 of the mouse through the macro "Fire". An import that replaces
    // "Fire" takes over its slot: the mouse gets the new content at once, and so do later
    // edits.
    void anImportThatReplacesAPlacedMacroKeepsItsSlot() {
        Library l;
        Link link;
        // Here the download goes through the simulated mouse, so the slot register shows what the
        // device would hold.
        l.lib.setDownload(
            [&](int, int id, const QString& n) { download(*link.hid, l.lib, true, id, n); });
        const QString old = l.create();
        QVERIFY(l.lib.renameMacroIniFile(old, "Fire"));
        l.lib.setMacroIniConfig("Fire", {2, 1});
        QVERIFY(l.lib.saveMacroIni("Fire", {down("A"), up("A")}).toBool());
        QVERIFY(link.idle());
        // Index 2 is mouse id 3, hence the register macro/3.
        const auto slot = [&link] {
            const Bytes b = link.dev->reg("macro/3");
            return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
        };
        // Builds the expected 128-byte mouse slot: the given prefix followed by zeros.
        const auto buffer = [](const char* start) {
            QByteArray b = QByteArray::fromHex(start);
            return b + QByteArray(128 - b.size(), 0);
        };
        // Header 00 01 (repeat 1), press A 01 04, release A 81 04, then the end mark 00 00.
        QCOMPARE(slot(), buffer("0001010481040000"));

        QDir(l.m.path).mkpath("in");
        l.m.write("in/Fire.bin",
                  "[config]\nindex=7\ntotal=1\nrepeat=2\ndid=1\n[macro]\n0=B    [Down]\n");
        l.dialogs.openAnswers << l.m.file("in/Fire.bin");
        // The import keeps Fire's slot 2 but takes repeat 2 and the B press from the file, so the
        // slot now starts 00 02 01 05.
        QCOMPARE(l.lib.loadMacroIniFromFile().toString(), QStringLiteral("Fire"));
        QVERIFY(link.idle());
        QCOMPARE(slot(), buffer("000201050000"));
        QCOMPARE(l.lib.loadMacroIniConfig("Fire"), (QVariantList{2, 2}));

        // Later saves keep downloading to the same slot; C is code 0x06.
        QVERIFY(l.lib.saveMacroIni("Fire", {down("C")}).toBool());
        QVERIFY(link.idle());
        QCOMPARE(slot(), buffer("000201060000"));

        // Replacing a macro placed on the other device keeps that slot and sends nothing.
        l.lib.saveMacroIni("Fire", {down("D")});
        QVERIFY(link.idle());
        l.device = 0;
        l.lib.setMacroIniConfig("Fire", {5, 1});
        l.device = 1;
        // The second import must keep index 5 and did 0 and send nothing, so the mouse slot still
        // holds D.
        l.dialogs.openAnswers << l.m.file("in/Fire.bin");
        QCOMPARE(l.lib.loadMacroIniFromFile().toString(), QStringLiteral("Fire"));
        QVERIFY(link.idle());
        QCOMPARE(slot(), buffer("000201070000"));
        QCOMPARE(l.lib.configOf("Fire").index, 5);
        QCOMPARE(l.lib.configOf("Fire").did, 0);
        QVERIFY(l.dialogs.warnings.isEmpty());
    }

    // Every file the list shows can be used by every call, and a file no call could use is
    // not shown.
    void listedNamesAreUsable_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("listed");
        QTest::newRow("dots inside") << "a..b.bin" << true;
        QTest::newRow("ends in a dot") << "a..bin" << true;
        QTest::newRow("blanks only") << "   .bin" << true;
        QTest::newRow("marks and letters")
            << QStringLiteral("Mine, with; marks [\u00FC].bin") << true;
#ifndef Q_OS_WIN
        // These rows use file names that Windows does not allow.
        QTest::newRow("colon") << "a:b.bin" << true;
        QTest::newRow("backslash") << "a\\b.bin" << false;
        QTest::newRow("control character") << "a\tb.bin" << false;
        QTest::newRow("suffix in capitals") << "Upper.BIN" << false;
#endif
        // A leading dot is never listed, on any platform.
        QTest::newRow("leading dot") << ".hidden.bin" << false;
    }
    void listedNamesAreUsable() {
        QFETCH(QString, file);
        QFETCH(bool, listed);
        Library l;
        l.m.write("macro/" + file, "[config]\nindex=-1\ntotal=0\nrepeat=1\ndid=-1\n");
        // The list is static because qInstallMessageHandler needs a captureless lambda; it is
        // cleared because data rows share it.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
        const QStringList names = l.lib.getMacroIniNames();
        // Listing a second time checks that the log line is written only once.
        l.lib.getMacroIniNames();
        qInstallMessageHandler(previous);
        QCOMPARE(names, listed ? QStringList{file} : QStringList{});
        // Said once, not at every refresh of the list (a hidden file is simply not seen).
        if (listed || file.startsWith('.'))
            QCOMPARE(logged, QStringList{});
        else
            QCOMPARE(logged, QStringList{"macro file " + file +
                                         " is not listed: its name cannot name a macro"});
        if (!listed)
            return;
        // Dropping the four characters of ".bin" gives the name every later call takes.
        const QString name = file.chopped(4);  // as the scene takes it
        QVERIFY(l.lib.saveMacroIni(name, {down("A")}).toBool());
        QCOMPARE(l.lib.loadMacroIni(name), QStringList{down("A")});
        // Slot 4 must then find this macro through macroAt.
        l.lib.setMacroIniConfig(name, {4, 3});  // a button takes it
        QCOMPARE(l.lib.loadMacroIniConfig(name), (QVariantList{4, 3}));
        QCOMPARE(l.lib.macroAt(4), name);
        l.dialogs.saveAnswers << l.m.file("out.bin");
        l.lib.saveMacroIniToFile(name);
        // The export must match the library file byte for byte.
        QCOMPARE(l.m.read("out.bin"), l.m.read("macro/" + file));
        QVERIFY(l.lib.renameMacroIniFile(name, "other"));
        QVERIFY(l.lib.renameMacroIniFile("other", name));
        QVERIFY(l.lib.deleteMacroIni(name).toBool());
        QCOMPARE(l.lib.getMacroIniNames(), QStringList{});
        QVERIFY(l.dialogs.warnings.isEmpty());
    }

    // A name that is empty, has a separator, a control or formatting character or a leading
    // dot, or is too long for the files named after it, never touches a file, whatever the call.
    void refusedNamesTouchNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Op>("op");
        // The names cover parent and current directory, empty, both separators, a newline, a
        // leading dot, a Unicode formatting character and a 201-character name.
        QStringList names{"../setting/p1", "..",   ".",       "",         "sub/x",
                          "sub\\x",        "a\nb", ".hidden", "a\u202Eb", QString(201, u'm')};
#ifdef Q_OS_WIN
        // On Windows a drive prefix without a separator makes a path relative to that drive.
        names << "C:x";
#endif
        // Each call that takes a name is covered, including both sides of a rename, and the
        // export.
        const QList<QPair<const char*, Op>> ops{
            {"delete", [](MacroLibrary& l, const QString& n) { l.deleteMacroIni(n); }},
            {"save", [](MacroLibrary& l, const QString& n) { l.saveMacroIni(n, {"A    [Down]"}); }},
            {"config",
             [](MacroLibrary& l, const QString& n) {
                 l.setMacroIniConfig(n, {1, 2});
             }},
            {"rename to",
             [](MacroLibrary& l, const QString& n) { l.renameMacroIniFile("Macro. 001", n); }},
            {"rename from",
             [](MacroLibrary& l, const QString& n) { l.renameMacroIniFile(n, "new"); }},
            {"export", [](MacroLibrary& l, const QString& n) { l.saveMacroIniToFile(n); }},
            {"read",
             [](MacroLibrary& l, const QString& n) {
                 // Reads must come back empty for a refused name.
                 QVERIFY(l.loadMacroIni(n).isEmpty());
                 QVERIFY(l.loadMacroIniConfig(n).isEmpty());
             }},
        };
        // Every name is paired with every operation; row names escape newlines and are cut to 20
        // characters.
        for (const QString& n : names)
            for (const auto& [label, op] : ops)
                QTest::addRow("%s %s", label, qPrintable(QString(n).replace('\n', "\\n").left(20)))
                    << n << op;
    }
    void refusedNamesTouchNothing() {
        QFETCH(QString, name);
        QFETCH(Op, op);
        Library l;
        // These files sit just outside the macro folder and are where a traversing name such as
        // ../setting/p1 would land.
        l.create();
        l.m.write("setting/p1.bin", "[sensor]\nstage_X7=3\n");
        l.m.write("setting.bin", "outside");
        l.m.write("macro/x.bin", "[config]\ntotal=0\n");
        // An answer is queued so that an export slipping past the check would write a file and
        // change the snapshot.
        l.dialogs.saveAnswers << l.m.file("exported.bin");
        const auto before = l.snapshot();
        op(l.lib, name);
        QCOMPARE(l.snapshot(), before);
        // The static check must refuse the name as well.
        QVERIFY(!MacroLibrary::isValidName(name));
    }

    // A slot of a device plays one macro: the macro put there takes it from any other macro of
    // that device, so the slot names one macro; a keyboard macro on the same number keeps its.
    void aSlotPlaysOneMacro() {
        Library l;
        l.m.write("macro/alpha.bin", "[config]\nindex=0\nrepeat=1\ndid=1\n");
        l.m.write("macro/keys.bin", "[config]\nindex=0\nrepeat=1\ndid=0\n");
        l.m.write("macro/zeta.bin", "[config]\nindex=-1\nrepeat=1\n");
        // Device 1 places zeta on slot 0, which clears alpha (device 1, slot 0) but not keys
        // (device 0).
        l.lib.setMacroIniConfig("zeta", {0, 3});
        QCOMPARE(l.lib.configOf("zeta").index, 0);
        QCOMPARE(l.lib.configOf("zeta").repeat, 3);
        QCOMPARE(l.lib.configOf("alpha").index, -1);
        QCOMPARE(l.lib.configOf("keys").index, 0);
        QString error;
        // Placing alpha on the slot takes it back from zeta.
        QVERIFY(l.lib.placeOnSlot("alpha", 0, 1, &error));
        QCOMPARE(l.lib.configOf("zeta").index, -1);
        QCOMPARE(l.lib.configOf("alpha").index, 0);
        // An unknown macro fails with a message naming it.
        QVERIFY(!l.lib.placeOnSlot("missing", 1, 1, &error));
        QVERIFY2(error.contains("no macro \"missing\""), qPrintable(error));
    }

    // What is stored is what is shown: a save never keeps more lines than a load reads.
    void savesKeepWhatLoadsShow() {
        Library l;
        const QString name = l.create();
        QStringList lines;
        // Three lines past the limit, alternating press and release.
        for (int i = 0; i < MacroLibrary::kMaxLines + 3; ++i)
            lines << (i % 2 ? up("A") : down("A"));
        QVERIFY(l.lib.saveMacroIni(name, lines).toBool());
        QCOMPARE(l.lib.loadMacroIni(name).size(), MacroLibrary::kMaxLines);
        const QSettings file(l.m.file("macro/" + name + ".bin"), QSettings::IniFormat);
        // Both total and the highest stored key stop at kMaxLines.
        QCOMPARE(file.value("config/total").toInt(), MacroLibrary::kMaxLines);
        QVERIFY(!file.contains(QStringLiteral("macro/%1").arg(MacroLibrary::kMaxLines)));
    }

    // A lock file left by a killed process does not stall the next save; one a live process
    // holds makes the save fail with a message within seconds.
    void leftLocksAndHeldLocks() {
        Library l;
        const QString name = l.create();
        const QString path = l.m.file("macro/" + name + ".bin");
        // Empty (killed before it named itself), and naming a process that is gone.
        const QByteArray gone = "2147480000\nx7ctl\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        // Each left-over lock must be cleared, and the save must finish within 3 seconds.
        for (const QByteArray& left : {QByteArray(), gone}) {
            QFile lock(path + ".lock");
            QVERIFY(lock.open(QIODevice::WriteOnly));
            lock.write(left);
            lock.close();
            QElapsedTimer t;
            t.start();
            QVERIFY(l.lib.saveMacroIni(name, {down("B")}).toBool());
            QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
            QCOMPARE(l.lib.loadMacroIni(name), QStringList{down("B")});
        }
        // A lock held through QLockFile by this live process must make the save fail, with one
        // warning and a message, in under 5 seconds.
        QLockFile held(path + ".lock");
        QVERIFY(held.tryLock(0));
        QElapsedTimer t;
        t.start();
        QVERIFY(!l.lib.saveMacroIni(name, {down("C")}).toBool());
        QVERIFY(t.elapsed() < 5000);
        QVERIFY2(l.lib.lastError().contains("being written by another program"),
                 qPrintable(l.lib.lastError()));
        QCOMPARE(l.dialogs.warnings.size(), 1);
        held.unlock();
        // The failed save left the B line in place.
        QCOMPARE(l.lib.loadMacroIni(name), QStringList{down("B")});
    }

    void renameNeverOverwrites() {
        Library l;
        const QString a = l.create(), b = l.create();
        l.lib.saveMacroIni(a, {down("A")});
        // Renaming onto an existing macro fails and leaves the source unchanged.
        QVERIFY(!l.lib.renameMacroIniFile(a, b));
        QCOMPARE(l.lib.loadMacroIni(a), QStringList{down("A")});
        // Names with commas and semicolons rename, load and delete like any other, and a second
        // delete fails.
        QVERIFY(l.lib.renameMacroIniFile(a, "Mine, with; marks"));
        QCOMPARE(l.lib.loadMacroIni("Mine, with; marks"), QStringList{down("A")});
        QVERIFY(l.lib.deleteMacroIni("Mine, with; marks").toBool());
        QVERIFY(!l.lib.deleteMacroIni("Mine, with; marks").toBool());
    }

    void importAndExport() {
        Library l;
        const QString name = l.create();
        l.lib.saveMacroIni(name, {down("B")});
        l.dialogs.saveAnswers << l.m.file("out.bin");
        l.lib.saveMacroIniToFile(name);
        // The export dialog must be asked with this caption and filter.
        QCOMPARE(l.dialogs.captions.last(), QStringLiteral("Save File|Macro(*.bin)"));
        QCOMPARE(l.m.read("out.bin"), l.m.read("macro/" + name + ".bin"));

        // The import replaces a macro of the same name without asking.
        l.lib.saveMacroIni(name, {down("C")});
        QDir(l.m.path).mkpath("elsewhere");
        // Copies the export to a file named after the existing macro, so the import replaces that
        // macro: C gives way to B.
        QFile::copy(l.m.file("out.bin"), l.m.file("elsewhere/" + name + ".bin"));
        l.dialogs.openAnswers << l.m.file("elsewhere/" + name + ".bin");
        QCOMPARE(l.lib.loadMacroIniFromFile().toString(), name);
        QCOMPARE(l.lib.loadMacroIni(name), QStringList{down("B")});
        // With no queued answer the dialog counts as cancelled, which yields an empty name.
        QCOMPARE(l.lib.loadMacroIniFromFile().toString(), QString());  // cancelled
        QVERIFY(l.dialogs.warnings.isEmpty());
    }

    // Each file comes from outside the library. Unreadable content or an unusable name must give
    // one warning and import nothing, while odd but parseable files import with bounded values.
    void untrustedImports_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("imported");
        QTest::addColumn<QStringList>("lines");  // the first lines read back
        // A total of two billion must not make the load read that many keys.
        QTest::newRow("huge total reads a bounded number of lines")
            << "big.bin" << QByteArray("[config]\ntotal=2000000000\n[macro]\n0=\"A    [Down]\"\n")
            << true << QStringList{down("A"), "0"};
        QTest::newRow("negative total")
            << "neg.bin" << QByteArray("[config]\ntotal=-5\n") << true << QStringList{};
        QTest::newRow("text where numbers belong")
            << "text.bin" << QByteArray("[config]\ntotal=two\nindex=x\nrepeat=y\n") << true
            << QStringList{};
        QTest::newRow("binary") << "bin.bin" << QByteArray("\0\1\2\3", 4) << false << QStringList{};
        QTest::newRow("name too short")
            << "a.b" << QByteArray("[config]\n") << false << QStringList{};
        QTest::newRow("name is dots")
            << "...bin" << QByteArray("[config]\n") << false << QStringList{};
    }
    void untrustedImports() {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(bool, imported);
        QFETCH(QStringList, lines);
        Library l;
        QDir(l.m.path).mkpath("in");
        l.m.write("in/" + fileName, content);
        l.dialogs.openAnswers << l.m.file("in/" + fileName);
        const QString name = l.lib.loadMacroIniFromFile().toString();
        QCOMPARE(!name.isEmpty(), imported);
        QCOMPARE(l.dialogs.warnings.size(), imported ? 0 : 1);
        if (!imported) {
            QCOMPARE(l.lib.getMacroIniNames(), QStringList{});
            return;
        }
        const QStringList read = l.lib.loadMacroIni(name);
        QCOMPARE(read.mid(0, lines.size()), lines);
        // The number of lines read stays bounded whatever total the file states.
        QVERIFY(read.size() <= 65536);
        QCOMPARE(l.lib.loadMacroIniConfig(name).size(), 2);
        // Encoding it is as safe as reading it.
        QCOMPARE(MacroEncoder::macroIncode(read, 1).size() % 2, 0);
    }

    void mouseDownloadSendsRepeatAndStream() {
        Library l;
        Link link;
        const QString name = l.create();
        l.lib.saveMacroIni(name, {down("A"), up("A"), "50" + MacroEncoder::kDelay});
        l.lib.setMacroIniConfig(name, {0, 300});
        QVERIFY(!download(*link.hid, l.lib, true, 1, name));
        QVERIFY(link.idle());
        Bytes expected(128, 0);
        // Repeat 300 is 0x012C in the header, followed by press A, release A with 50 ms merged (85
        // 04), and the end mark.
        const Bytes head = hex("012C010485040000");
        std::copy(head.begin(), head.end(), expected.begin());
        QCOMPARE(link.dev->reg("macro/1"), expected);

        // A missing macro sends an empty one.
        download(*link.hid, l.lib, true, 2, "missing");
        QVERIFY(link.idle());
        const Bytes empty = link.dev->reg("macro/2");
        QCOMPARE(Bytes(empty.begin(), empty.begin() + 4), hex("00010000"));
    }

    // A stream longer than the slot is cut after its last whole record that leaves room for
    // the end mark, which it keeps: the device would read past a slot with no end mark.
    void oversizedDownloadsAreCutAndKeepTheTerminator_data() {
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("kept");  // key records in the slot
        // 70 records need 144 bytes against the mouse's 128 and keep 62; 100 records need 204
        // against the keyboard's 192 and keep 94.
        QTest::newRow("mouse, 70 records (144 bytes)") << true << 70 << 62;
        QTest::newRow("keyboard, 100 records") << false << 100 << 94;
    }
    void oversizedDownloadsAreCutAndKeepTheTerminator() {
        QFETCH(bool, mouse);
        QFETCH(int, records);
        QFETCH(int, kept);
        Library l;
        Link link(mouse ? VirtualDevice::Kind::Mouse : VirtualDevice::Kind::Keyboard);
        const QString name = l.create();
        QStringList lines;
        for (int i = 0; i < records; ++i)
            lines << down("A");
        l.lib.saveMacroIni(name, lines);
        // True means the downloader reported a cut.
        QVERIFY(download(*link.hid, l.lib, mouse, 3, name));
        QVERIFY(link.idle());
        // Repeat 1 on the mouse, the plain header on the keyboard: 00 01 either way.
        Bytes expected = hex("0001");
        for (int i = 0; i < kept; ++i)
            expected.insert(expected.end(), {0x01, 0x04});
        // The expected slot is zero-filled to 128 bytes on the mouse and 192 on the keyboard.
        expected.resize(mouse ? 128 : 192, 0);
        // Keyboard slots are read from registers named kmacro, mouse slots from macro.
        QCOMPARE(link.dev->reg(mouse ? "macro/3" : "kmacro/3"), expected);
    }
};

QTEST_GUILESS_MAIN(TestMacroLibrary)
#include "tst_macro_library.moc"
