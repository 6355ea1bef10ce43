// The data files we ship, their placement beside the program, and x7ctl's data commands run
// as a user runs them.
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include "ApConfig.h"
#include "DeviceTable.h"
#include "GunData.h"
#include "LanguageCatalog.h"
#include "ModulesFixture.h"
#include "ProfileStore.h"

namespace {
// Source data folder, fixed when the test is built.
const QString kData = QStringLiteral(X7_DATA_DIR);

struct Run {
    // Stays -1 when the process times out, since the call operator then returns a default Run.
    int code = -1;
    QString out, err;
};

// x7ctl finds modules/ beside itself: a copy in a temporary folder works on that folder's data.
struct Ctl {
    // Declared before exe and modules, and members are initialized in declaration order, so their
    // initializers can already use dir.
    QTemporaryDir dir;
    QString exe = dir.filePath("x7ctl");
    QString modules = dir.filePath("modules");
    Ctl() {
        QFile::copy(QStringLiteral(X7CTL_PATH), exe);
        // Gives the copy the same permissions as the built program so it can still be run.
        QFile(exe).setPermissions(QFile::permissions(QStringLiteral(X7CTL_PATH)));
        // Places the shipped data into modules/ next to the copy, which is where x7ctl looks for
        // it.
        place(modules);
    }
    static Run place(const QString& dest) {
        QProcess p;
        // CMake script mode needs the -D definitions placed before -P.
        p.start(QStringLiteral(X7_CMAKE), {"-DX7_DATA_SOURCE=" + kData, "-DX7_DATA_DEST=" + dest,
                                           "-P", kData + "/place-data.cmake"});
        // Waits at most 60 seconds; on a timeout the exit code read afterwards need not be
        // meaningful.
        p.waitForFinished(60000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    Run operator()(const QStringList& args, const QByteArray& input = QByteArray()) const {
        QProcess p;
        p.start(exe, args);
        // Input goes to stdin and the channel is then closed, so a command reading "-" sees end of
        // input.
        p.write(input);
        p.closeWriteChannel();
        if (!p.waitForFinished(60000))
            return {};
        // Output is trimmed, so comparisons ignore the trailing newline.
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(p.readAllStandardError()).trimmed()};
    }
};

QStringList languageFiles() {
    // Sorted by name, which fixes the order of the data rows built from it.
    return QDir(kData + "/i18n").entryList({"lang_*.ini"}, QDir::Files, QDir::Name);
}
}  // namespace

class TestShippedData : public QObject {
    Q_OBJECT
private slots:
    void languageFilesAreComplete_data() {
        QTest::addColumn<QString>("file");
        for (const QString& f : languageFiles())
            QTest::newRow(qPrintable(f)) << f;
    }
    void languageFilesAreComplete() {
        QFETCH(QString, file);
        // Skips the five characters "lang_" and takes six, e.g. "lang_031000.ini" gives "031000".
        const QString code = file.mid(5, 6);
        LanguageCatalog catalog(kData);
        // A separate catalog keeps the English reference apart from the one under test.
        LanguageCatalog english(kData);
        const QStringList strings = catalog.getGlobalStrings(code);
        const QStringList reference = english.getGlobalStrings("031000");
        // Each language table has 188 entries; index 0 is checked on its own, and the loop below
        // starts at 1.
        QCOMPARE(strings.size(), 188);
        QVERIFY(!strings[0].isEmpty());
        // Every index the English table fills, this one fills too.
        for (int i = 1; i < strings.size(); ++i)
            QVERIFY2(strings[i].isEmpty() == reference[i].isEmpty(),
                     qPrintable(QString::number(i)));
        // Each language carries 15 messages, and none of them may be empty.
        QCOMPARE(catalog.messages().size(), 15);
        for (const QString& m : catalog.messages())
            QVERIFY(!m.isEmpty());
        const QStringList buttons = catalog.getProductLayoutStrings_X7(code);
        // Only the first nine button names are filled; entries 9 to 15 stay empty.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(buttons[i].isEmpty(), i >= 9);
        QVERIFY(LanguageCatalog::checkFile(catalog.languageFile(code)).matches());
        // A display name starting with "LANGUAGE" is treated as a failed lookup.
        QVERIFY(!LanguageCatalog::displayName(code).startsWith("LANGUAGE"));
    }

    void configurationMatchesTheLanguagesAndTheLink() {
        ApConfig config(kData);
        const QVariantList values = config.loadApConfig();
        QCOMPARE(values.size(), 32);
        const QStringList order = LanguageCatalog(kData).chkLanguages().keys();
        // Value 4 is an index into the chkLanguages key order, and that entry must be ENGLISH.
        QCOMPARE(order.value(values[4].toInt()), QStringLiteral("ENGLISH"));
        QCOMPARE(config.languageCode(), QStringLiteral("031000"));
        QCOMPARE(config.loadDeviceApConfig(), QVariantList{8});
        QCOMPARE(config.productNames().size(), 2);
        QCOMPARE(config.secrecyCodeText(0), kDefaultSecrecyCode);
        QCOMPARE(config.secrecyCodeText(1), kDefaultSecrecyCode);
        QVERIFY(!config.windowTitle().isEmpty());
        // The live configuration file must be identical to its factory copy.
        QFile a(config.filePath()), d(config.factoryPath());
        QVERIFY(a.open(QIODevice::ReadOnly) && d.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), d.readAll());
    }

    void factoryProfileFillsEveryPage() {
        ProfileStore store(kData);
        // The shipped factory profile fills 64 values on the keys page, 27 on lighting and 45 on
        // sensor.
        QCOMPARE(store.loadDefaultProfile(0).size(), 64);
        QCOMPARE(store.loadDefaultProfile(2).size(), 27);
        const QVariantList sensor = store.loadDefaultProfile(3);
        QCOMPARE(sensor.size(), 45);
        QCOMPARE(sensor[0].toInt(), 2);   // 500 Hz
        QCOMPARE(sensor[12].toInt(), 2);  // stage 2
        QCOMPARE(store.loadDefaultProfile(0).mid(0, 4), (QVariantList{"1", "0", "240", "0"}));
    }

    void gunTablesAreWhole() {
        GunData guns(kData);
        // Each of the three gun tables holds 84 entries.
        for (int g = 0; g < 3; ++g)
            QCOMPARE(guns.getGundata(g).size(), 84);
        QCOMPARE(guns.getGundata(0).first().toString(), QStringLiteral("VECTOR"));
        // Table 1 starts with an empty name, unlike table 0.
        QCOMPARE(guns.getGundata(1).first().toString(), QString());
        for (int s = 0; s < 3; ++s)
            QCOMPARE(guns.getSelGundata(s).size(), 4);
    }

    void placementKeepsTheUsersFiles() {
        QTemporaryDir dir;
        const QString dest = dir.filePath("modules");
        // Placing into a fresh folder succeeds and creates the macro folder.
        QCOMPARE(Ctl::place(dest).code, 0);
        QVERIFY(QFileInfo(dest + "/macro").isDir());
        auto write = [&](const QString& rel, const QByteArray& content) {
            QFile f(dest + "/" + rel);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        };
        auto read = [&](const QString& rel) {
            QFile f(dest + "/" + rel);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
        };
        // User edits, a stale language file and a deleted data file, to see which ones a second
        // placement restores.
        write("setting/apConfig.bin", "mine");
        write("gun/gunData0.bin", "mine");
        write("setting/p1.bin", "mine");
        write("macro/m.bin", "mine");
        write("i18n/lang_031000.ini", "stale");
        QFile::remove(dest + "/gun/selGunData.bin");
        QCOMPARE(Ctl::place(dest).code, 0);
        for (const char* rel :
             {"setting/apConfig.bin", "gun/gunData0.bin", "setting/p1.bin", "macro/m.bin"})
            QCOMPARE(read(rel), QByteArray("mine"));
        // Language files are shipped data and get overwritten.
        QVERIFY(read("i18n/lang_031000.ini") != "stale");
        // A shipped file the user removed is put back.
        QVERIFY(read("gun/selGunData.bin") != "missing");
    }

    void langCheckAgreesWithEveryShippedFile_data() {
        QTest::addColumn<QString>("file");
        for (const QString& f : languageFiles())
            QTest::newRow(qPrintable(f)) << f;
    }
    void langCheckAgreesWithEveryShippedFile() {
        QFETCH(QString, file);
        Ctl ctl;
        const QString path = kData + "/i18n/" + file;
        const Run r = ctl({"lang", "check", path});
        QCOMPARE(r.code, 0);
        const QSettings settings(path, QSettings::IniFormat);
        // The first line printed is the check value, which must equal the file's own font/cs
        // entry.
        QCOMPARE(r.out.split('\n').first(), settings.value("font/cs").toString());
        QVERIFY(r.out.endsWith("matches"));
    }

    void langCommands() {
        Ctl ctl;
        const Run list = ctl({"lang", "list"});
        QCOMPARE(list.code, 0);
        // "DEUTSCH  042000" must be the first line printed.
        QCOMPARE(list.out.split(QLatin1Char('\n')).first(), QStringLiteral("DEUTSCH  042000"));
        QVERIFY(list.out.contains(QStringLiteral("简体中文  025044")));
        QVERIFY(list.out.contains("ENGLISH  031000"));

        QTemporaryDir dir;
        QFile f(dir.filePath("lang_031000.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A hand-made file whose font/cs of 1 does not match its strings.
        f.write("[font]\ntotal=3\ncs=1\n[strings]\n1=ab\n2=abc\n3=abcd\n");
        f.close();
        const Run bad = ctl({"lang", "check", f.fileName()});
        // Exit code 1 means a mismatch; 2 (below) means the file could not be checked at all.
        QCOMPARE(bad.code, 1);
        // Prints the value computed from the file, then the mismatch against font/cs.
        QCOMPARE(bad.out, QStringLiteral("831961180\nfont/cs 1: differs"));
        QCOMPARE(ctl({"lang", "check", dir.filePath("none.ini")}).code, 2);
    }

    void macroEncodePrintsTheStreams_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("out");
        // Key down, key up, then a 50 ms delay; "-" below reads this from stdin.
        const QByteArray tap = "A    [Down]\nA      [Up]\n50   [Delay]\n";
        QTest::newRow("mouse") << QStringList{"--device", "mouse", "-"} << tap
                               << "00 01 01 04 85 04 00 00";
        QTest::newRow("mouse, CRLF lines")
            << QStringList{"--device", "mouse", "-"}
            << QByteArray("A    [Down]\r\n1271   [Delay]\r\n") << "00 01 01 04 40 01 00 00";
        QTest::newRow("first-line delay")
            << QStringList{"--device", "mouse", "-"} << QByteArray("100   [Delay]\n")
            << "00 01 00 01 00 05 00 00";
        QTest::newRow("keyboard") << QStringList{"--device", "keyboard", "-"}
                                  << QByteArray("1000   [Delay]\n") << "00 01 7F 00 00 64 00 00";
        // An empty script still yields a four-byte stream.
        QTest::newRow("empty") << QStringList{"--device", "keyboard", "-"} << QByteArray()
                               << "00 01 00 00";
        // Repeat 300 is 0x012C, so the stream starts "01 2C" where the default repeat of 1 gives
        // "00 01".
        QString buffer = "01 2C 01 04 85 04 00 00";
        // Pads the 8 encoded bytes with 120 zeros to a 128-byte buffer.
        for (int i = 8; i < 128; ++i)
            buffer += " 00";
        QTest::newRow("mouse buffer with repeat 300")
            << QStringList{"--device", "mouse", "--repeat", "300", "--buffer", "-"} << tap
            << buffer;
    }
    void macroEncodePrintsTheStreams() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, out);
        Ctl ctl;
        const Run r = ctl(QStringList{"macro", "encode"} + args, input);
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, out);
    }

    void macroEncodeErrors() {
        Ctl ctl;
        // A missing --device is a usage error.
        QCOMPARE(ctl({"macro", "encode", "-"}).code, 2);
        QCOMPARE(ctl({"macro", "encode", "--device", "pen", "-"}).code, 2);
        // Repeat counts are range-checked, and keyboards reject any repeat here.
        QCOMPARE(ctl({"macro", "encode", "--device", "mouse", "--repeat", "70000", "-"}).code, 2);
        QCOMPARE(ctl({"macro", "encode", "--device", "keyboard", "--repeat", "2", "-"}).code, 2);
        QCOMPARE(ctl({"macro", "encode", "--device", "mouse", "/no/such/file"}).code, 2);
        QByteArray many;
        for (int i = 0; i < 70; ++i)
            many += "A    [Down]\n";
        // Seventy key-downs overflow the buffer: the command still succeeds with a cut stream and
        // reports on stderr.
        const Run cut = ctl({"macro", "encode", "--device", "mouse", "--buffer", "-"}, many);
        QCOMPARE(cut.code, 0);
        QVERIFY(cut.out.endsWith("01 04 00 00"));
        QVERIFY(cut.err.contains("144"));
    }

    void macroLibraryCommands() {
        Ctl ctl;
        // New macros are numbered in sequence.
        QCOMPARE(ctl({"macro", "new"}).out, QStringLiteral("Macro. 001"));
        QCOMPARE(ctl({"macro", "new"}).out, QStringLiteral("Macro. 002"));
        // A new name that climbs out of the macro folder, or that is already taken, is refused.
        QCOMPARE(ctl({"macro", "rename", "Macro. 001", "../setting/apConfig"}).code, 2);
        QCOMPARE(ctl({"macro", "rename", "Macro. 001", "Macro. 002"}).code, 2);
        // Punctuation such as ";" and spaces are allowed in a name.
        QCOMPARE(ctl({"macro", "rename", "Macro. 001", "Jump; crouch"}).code, 0);
        QCOMPARE(ctl({"macro", "list"}).out, QStringLiteral("Jump; crouch\nMacro. 002"));
        const QString exported = ctl.dir.filePath("out.bin");
        QCOMPARE(ctl({"macro", "export", "Jump; crouch", exported}).code, 0);
        QCOMPARE(ctl({"macro", "rm", "Jump; crouch"}).code, 0);
        // Removing a macro that no longer exists fails.
        QCOMPARE(ctl({"macro", "rm", "Jump; crouch"}).code, 2);
        // An import takes its name from the file's base name.
        QCOMPARE(ctl({"macro", "import", exported}).out, QStringLiteral("out"));
        QCOMPARE(ctl({"macro", "show", "out"}).out, QStringLiteral("# repeat 1, not on a device"));
        // ".." is refused as a macro name.
        QCOMPARE(ctl({"macro", "show", ".."}).code, 2);

        // Lines in, then to the simulated mouse's slot 2 and back out of it.
        QCOMPARE(
            ctl({"macro", "save", "out", "-"}, "A    [Down]\nA      [Up]\n50   [Delay]\n").code, 0);
        QCOMPARE(ctl({"macro", "show", "out"}).out.split('\n').mid(1),
                 (QStringList{"A    [Down]", "A      [Up]", "50   [Delay]"}));
        const QString sim = "--simulate=" + ctl.dir.filePath("sim.ini");
        // Slot 13 is refused; slot 2 is accepted.
        QCOMPARE(ctl({sim, "macro", "download", "out", "--slot", "13"}).code, 2);
        const Run sent = ctl({sim, "macro", "download", "out", "--slot", "2"});
        QCOMPARE(sent.code, 0);
        // Reads slot 2 back from the simulated device to compare its payload with the encoded
        // stream.
        const Run back = ctl({sim, "query", "93", "02", "--length", "128"});
        QVERIFY2(back.out.contains("payload: 00 01 01 04 85 04 00 00 00"), qPrintable(back.out));
    }

    void profileCommands() {
        Ctl ctl;
        const QString file = ctl.dir.filePath("mine.pf");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[sensor]\nstage_X7=6\n");
        }
        // The command line numbers profiles from 1, so profile 3 is p3.bin.
        QCOMPARE(ctl({"profile", "import", "3", file}).code, 0);
        QCOMPARE(QSettings(ctl.modules + "/setting/p3.bin", QSettings::IniFormat)
                     .value("sensor/stage_X7")
                     .toInt(),
                 6);
        const QString out = ctl.dir.filePath("back.pf");
        QCOMPARE(ctl({"profile", "export", "3", out}).code, 0);
        QCOMPARE(QSettings(out, QSettings::IniFormat).value("sensor/stage_X7").toInt(), 6);
        // Reset restores the factory stage of 2.
        QCOMPARE(ctl({"profile", "reset", "3"}).code, 0);
        QCOMPARE(QSettings(ctl.modules + "/setting/p3.bin", QSettings::IniFormat)
                     .value("sensor/stage_X7")
                     .toInt(),
                 2);

        // Without the factory file the profile stays as it is.
        QFile::remove(ctl.modules + "/setting/pD.bin");
        QCOMPARE(ctl({"profile", "import", "3", file}).code, 0);
        const Run failed = ctl({"profile", "reset", "3"});
        // Without pD.bin a reset exits with 2, says the profile is unchanged and keeps the
        // imported value.
        QCOMPARE(failed.code, 2);
        QVERIFY(failed.err.contains("unchanged"));
        QCOMPARE(QSettings(ctl.modules + "/setting/p3.bin", QSettings::IniFormat)
                     .value("sensor/stage_X7")
                     .toInt(),
                 6);
        // Only 1 to 10 are accepted, so 11 and 0 both fail.
        QCOMPARE(ctl({"profile", "reset", "11"}).code, 2);
        QCOMPARE(ctl({"profile", "reset", "0"}).code, 2);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestShippedData)
#include "tst_shipped_data.moc"
