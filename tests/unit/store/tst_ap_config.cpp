// The application configuration: the positional list, the device constant, the reset from
// the factory copy, the skin count and the background picture choice.
#include <QtTest>

#include <sys/stat.h>

#include "ApConfig.h"
#include "DeviceTable.h"
#include "FakeDialogs.h"
#include "FileOps.h"
#include "IniLinkOwner.h"
#include "ModulesFixture.h"

class TestApConfig : public QObject {
    Q_OBJECT
    static constexpr int kLanguage = 4;  // the language entry of the page's list
private slots:
    void listRoundTripsAsText() {
        Modules m;
        ApConfig config(m.path);
        // A folder without apConfig.bin loads as an empty list.
        QCOMPARE(config.loadApConfig(), QVariantList{});
        QVariantList values;
        // Thirty-two values of i × 7, then three replaced by a bool and by texts with commas,
        // semicolons and colons that a list format could split.
        for (int i = 0; i < 32; ++i)
            values << i * 7;
        values[5] = true;
        values[6] = QStringLiteral("file:/home/me/a, b; c.png");
        values[31] = QStringLiteral("https://example.org/x7");
        config.saveApConfig(values);
        // sync puts the values on disk, so the second ApConfig reads the file and not the first
        // one's memory.
        config.sync();
        ApConfig reread(m.path);
        const QVariantList back = reread.loadApConfig();
        QCOMPARE(back.size(), 32);
        for (int i = 0; i < 32; ++i)
            QCOMPARE(back[i].toString(), values[i].toString());
        // Values come back as text, so the bool reads as "true".
        QCOMPARE(back[5].toString(), QStringLiteral("true"));

        // Saving a shorter list shrinks what is stored to three entries, with none of the old 32
        // left over.
        reread.saveApConfig({1, 2, 3});
        QCOMPARE(reread.loadApConfig().size(), 3);
    }

    void languageChoiceStaysOnTheLanguage_data() {
        QTest::addColumn<QStringList>("installed");  // language files at the start
        QTest::addColumn<QString>("shown");          // language on screen at Apply
        QTest::addColumn<int>("pagePosition");       // what the page hands over
        QTest::addColumn<QStringList>("added");      // language files installed afterwards
        QTest::addColumn<int>("position");           // what the page reads back
        QTest::addColumn<QString>("code");
        // German sits at position 1 behind ENGLISH; once CHINESE (Simp) is added it sorts first,
        // so German moves to 2 and the read-back follows the code, not the old number.
        QTest::newRow("a language sorting earlier is added")
            << QStringList{"031000", "042000"} << "042000" << 1 << QStringList{"025044"} << 2
            << "042000";
        // With nothing shown, the read-back lands on English, 031000, at its position 1 behind
        // CHINESE (Simp), not at the page's 0.
        QTest::newRow("empty configuration, Apply before any language was loaded")
            << QStringList{"025044", "031000"} << "" << 0 << QStringList{} << 1 << "031000";
        // English has no file here, yet the code read back is 031000 and the position stays the
        // page's 0.
        QTest::newRow("English without its file keeps the page's position")
            << QStringList{"042000"} << "" << 0 << QStringList{} << 0 << "031000";
    }
    void languageChoiceStaysOnTheLanguage() {
        QFETCH(QStringList, installed);
        QFETCH(QString, shown);
        QFETCH(int, pagePosition);
        QFETCH(QStringList, added);
        QFETCH(int, position);
        QFETCH(QString, code);
        Modules m;
        for (const QString& c : installed)
            m.write("i18n/lang_" + c + ".ini", "[font]\ntotal=0\n");
        {
            // The test relies on what this ApConfig saved being on disk once the scope ends,
            // before the later language files are added.
            ApConfig config(m.path);
            QVariantList values(32, 0);
            values[kLanguage] = pagePosition;
            config.saveApConfig(values, shown);
        }
        for (const QString& c : added)
            m.write("i18n/lang_" + c + ".ini", "[font]\ntotal=0\n");
        ApConfig reread(m.path);
        QCOMPARE(reread.loadApConfig().value(kLanguage).toInt(), position);
        QCOMPARE(reread.languageCode(), code);
    }

    void aFileWithoutTheCodeKeepsItsPosition() {
        Modules m;
        m.write("i18n/lang_025044.ini", "[font]\n");
        m.write("i18n/lang_031000.ini", "[font]\n");
        // A hand-made file whose language entry is 0 but which stores no language code.
        m.write("setting/apConfig.bin", "[common]\ntotal=5\n0=1\n1=1\n2=0\n3=0\n4=0\n");
        ApConfig config(m.path);
        // Without a stored code the position is kept as written and languageCode is a null string.
        QCOMPARE(config.loadApConfig().value(kLanguage).toInt(), 0);
        QCOMPARE(config.languageCode(), QString());
    }

    void deviceConstantAndIdentity() {
        Modules m;
        ApConfig none(m.path);
        // With no configuration the device list falls back to the single value 8, and there is
        // neither a title nor a secrecy code.
        QCOMPARE(none.loadDeviceApConfig(), QVariantList{8});
        QVERIFY(none.secrecyCodeText(1).isNull());
        QVERIFY(none.windowTitle().isEmpty());
        // The product names are one comma-separated value; sCode1 is what secrecyCodeText(1)
        // reads.
        m.write("setting/apConfig.bin",
                "[common]\nname=X7 Mouse\nproduct_name=Kbd, "
                "Mouse\nsCode1=123456\n[X7]\ncolorMaxStage=4\n");
        ApConfig config(m.path);
        // colorMaxStage from the [X7] section replaces the fallback 8.
        QCOMPARE(config.loadDeviceApConfig(), QVariantList{4});
        QCOMPARE(config.windowTitle(), QStringLiteral("X7 Mouse"));
        QCOMPARE(config.productNames(), (QStringList{"Kbd", "Mouse"}));
        QCOMPARE(config.secrecyCodeText(1), QStringLiteral("123456"));
        // There is no sCode0 key, so index 0 gives a null string rather than an empty one.
        QVERIFY(config.secrecyCodeText(0).isNull());
    }

    void resetTakesTheFactoryCopy() {
        Modules m;
        // apConfigD.bin is the factory copy that resetApconfig puts in place of apConfig.bin.
        m.write("setting/apConfigD.bin", "[common]\ntotal=1\n0=factory\n");
        ApConfig config(m.path);
        config.saveApConfig({"mine", "more"});
        QVERIFY(config.resetApconfig());
        QCOMPARE(config.loadApConfig(), QVariantList{"factory"});
        config.sync();
        // After sync the user file equals the factory copy byte for byte, not only in value.
        QCOMPARE(m.read("setting/apConfig.bin"), QByteArray("[common]\ntotal=1\n0=factory\n"));
    }

    void resetWithoutFactoryCopyKeepsTheSettings() {
        Modules m;
        FakeDialogs dialogs;
        ApConfig config(m.path, &dialogs);
        config.saveApConfig({"mine"});
        config.sync();
        const QByteArray before = m.read("setting/apConfig.bin");
        // Without a factory copy the reset fails, the list and the file stay as they were, and
        // exactly one warning goes through the dialog service.
        QVERIFY(!config.resetApconfig());
        QCOMPARE(config.loadApConfig(), QVariantList{"mine"});
        QCOMPARE(m.read("setting/apConfig.bin"), before);
        QCOMPARE(dialogs.warnings.size(), 1);
    }

    void skinChooserNeedsTwoSkinFolders() {
        Modules m;
        ApConfig config(m.path);
        QVERIFY(!config.getIsSkinShow());  // no img folder
        QDir(m.path).mkpath("img/skin1");
        // A plain file in img/ does not count as a skin folder.
        m.write("img/readme.txt", "a file is no skin");
        QVERIFY(!config.getIsSkinShow());
        QDir(m.path).mkpath("img/skin2");
        QVERIFY(config.getIsSkinShow());
    }

    void backgroundPicture() {
        Modules m;
        FakeDialogs dialogs;
        ApConfig config(m.path, &dialogs);
        m.write("pic.png", "png");
        // One scripted answer per call below: an existing file, a cancel, then the missing file
        // twice.
        dialogs.openAnswers << m.file("pic.png") << QString() << m.file("gone.png")
                            << m.file("gone.png");
        QCOMPARE(config.getCustomFilePath({}), m.file("pic.png"));
        // FakeDialogs records each caption joined to its filter with |.
        QCOMPARE(dialogs.captions.first(), QStringLiteral("Open File|Image Files(*.png)"));
        QCOMPARE(config.getCustomFilePath({}), QString());  // cancelled
        QVERIFY(dialogs.warnings.isEmpty());
        // Entries 2 and 3 give the warning's title and the text placed before the path.
        const QStringList messages{"", "", "PICTURE", "Cannot open: ", "", ""};
        QCOMPARE(config.getCustomFilePath(messages), QString());
        QCOMPARE(dialogs.warnings.last().title, QStringLiteral("PICTURE"));
        QCOMPARE(dialogs.warnings.last().text, "Cannot open: " + m.file("gone.png"));
        // Before any language is loaded the warning still has words.
        QCOMPARE(config.getCustomFilePath({}), QString());
        QVERIFY(!dialogs.warnings.last().title.isEmpty());
    }

    // x7ctl's link reads the names and codes from the configuration as the stores read their
    // files: what is no regular file of a sensible size reads as nothing, without waiting.
    void theLinkReadsTheConfigurationSafely_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        // Only a readable regular file yields the default code; every other kind reads as an empty
        // code with no product names.
        QTest::newRow("file") << "file" << kDefaultSecrecyCode;
        QTest::newRow("missing") << "missing"
                                 << "";
        QTest::newRow("FIFO") << "fifo"
                              << "";
        QTest::newRow("folder") << "folder"
                                << "";
        QTest::newRow("larger than any configuration") << "large"
                                                       << "";
    }
    void theLinkReadsTheConfigurationSafely() {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("apConfig.bin"));
        const QByteArray ini =
            "[common]\nproduct_name=K7, X7\nsCode1=" + QByteArray(kDefaultSecrecyCodeAscii) + "\n";
        if (kind == QLatin1String("file") || kind == QLatin1String("large")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(ini);
            // One byte over FileOps::kMaxCopySize, so only the size limit rejects a file whose
            // first bytes are a valid configuration.
            if (kind == QLatin1String("large"))
                QVERIFY(f.resize(FileOps::kMaxCopySize + 1));
        } else if (kind == QLatin1String("fifo")) {
            // A FIFO with no writer would block a plain open for reading; the link must return at
            // once with nothing.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == QLatin1String("folder")) {
            // A folder stands at the file's path.
            QVERIFY(QDir().mkpath(path));
        }
        const IniLinkOwner owner(path);
        QCOMPARE(owner.secrecyCodeText(1), code);
        // Two names from "K7, X7" when the file was read, none otherwise.
        QCOMPARE(owner.productNames().size(), code.isEmpty() ? 0 : 2);
    }
};

// Runs the slots with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestApConfig)
#include "tst_ap_config.moc"
