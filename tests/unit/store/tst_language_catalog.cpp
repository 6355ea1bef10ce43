// Language files: the list of installed languages with their display names, the string table
// with its check string, the message list and the button names.
#include <QtTest>

#include "LanguageCatalog.h"
#include "ModulesFixture.h"

class TestLanguageCatalog : public QObject {
    Q_OBJECT
private slots:
    void displayNames_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        // A code is six digits; English with country 000 shows no country part.
        QTest::newRow("English") << "031000"
                                 << "ENGLISH";
        QTest::newRow("Simplified") << "025044"
                                    << "CHINESE (Simp)";
        QTest::newRow("Traditional") << "025208"
                                     << "CHINESE (Trad)";
        QTest::newRow("German") << "042000"
                                << "GERMAN";
        QTest::newRow("Japanese") << "059000"
                                  << "JAPANESE";
        QTest::newRow("Brazil") << "091030"
                                << "PORTUGUESE (BRAZIL)";
        QTest::newRow("US English") << "031225"
                                    << "ENGLISH (UNITED STATES)";
        QTest::newRow("Chewa") << "165000"
                               << "CHEWA";
        QTest::newRow("Filipino in the Philippines") << "166170"
                                                     << "FILIPINO (PHILIPPINES)";
        // A language and country without names are shown by their numbers, the first three digits
        // and the last three.
        QTest::newRow("unknown numbers") << "250999"
                                         << "LANGUAGE 250 (COUNTRY 999)";
        // Five digits are no code and give an empty name.
        QTest::newRow("not a code") << "31000"
                                    << "";
    }
    void displayNames() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(LanguageCatalog::displayName(code), name);
    }

    void listIsOrderedByDisplayName() {
        Modules m;
        m.write("i18n/lang_031000.ini", "");
        // The upper-case file may or may not pass the filter; either way Chinese is listed once.
        m.write("i18n/LANG_025044.ini", "");  // the filter ignores case on some systems only
        m.write("i18n/lang_025044.ini", "");
        // lang_x.ini carries no code and notes.txt is no language file, so neither is listed.
        m.write("i18n/lang_x.ini", "");
        m.write("i18n/notes.txt", "");
        const QVariantMap map = LanguageCatalog(m.path).chkLanguages();
        // The map is keyed by display name, so the list comes sorted by name, not by code.
        QCOMPARE(map.keys(), (QStringList{"CHINESE (Simp)", "ENGLISH"}));
        QCOMPARE(map.value("ENGLISH").toString(), QStringLiteral("031000"));
        QCOMPARE(map.value("CHINESE (Simp)").toString(), QStringLiteral("025044"));
        // A folder that does not exist gives an empty map.
        QVERIFY(LanguageCatalog(m.file("none")).chkLanguages().isEmpty());
    }

    // A language file that names its language in that language is listed by that name; one
    // without a usable name falls back to the English one.
    void languagesAreListedByTheirOwnNames() {
        Modules m;
        // The name is taken from the [font] section, with its quotes removed.
        m.write("i18n/lang_042000.ini", "[font]\nfamily=x\nname=\"DEUTSCH\"\n[strings]\n1=a\n");
        // Spaces around = are allowed and a UTF-8 name is kept.
        m.write("i18n/lang_059000.ini", "[font]\nname = \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\n");
        // A name outside [font] is ignored, so English falls back to ENGLISH.
        m.write("i18n/lang_031000.ini", "[strings]\nname=NOT THE FONT SECTION\n");
        // A 200-character name is not used, so CHINESE (Simp) is listed instead.
        m.write("i18n/lang_025044.ini", "[font]\nname=" + QByteArray(200, 'x') + "\n");
        // Only the exact key name counts, and an empty name falls back.
        m.write("i18n/lang_025208.ini", "[font]\nnames=WRONG KEY\nname=\n");
        const QVariantMap map = LanguageCatalog(m.path).chkLanguages();
        // The name in Japanese script sorts after every ASCII name.
        QCOMPARE(map.keys(), (QStringList{"CHINESE (Simp)", "CHINESE (Trad)", "DEUTSCH", "ENGLISH",
                                          QStringLiteral("日本語")}));
        QCOMPARE(map.value("DEUTSCH").toString(), QStringLiteral("042000"));
    }

    void stringsMessagesAndCheckString() {
        Modules m;
        m.write("i18n/lang_031000.ini",
                "[font]\nfamily=DejaVu Sans\ntotal=3\ncs=831961180\n"
                "[strings]\n1=ab\n2=\"a,b\"\n3=\xe5\xae\x8f\xe5\xae\x8f\xe5\xae\x8f\xe5\xae\x8f\n"
                "[msg]\n0=T\n1=\"Out of memory,\\nsome lines were cut.\"\n5=last\n");
        LanguageCatalog catalog(m.path);
        // Messages stay empty until a language is loaded.
        QVERIFY(catalog.messages().isEmpty());
        // The font family comes first, then strings 1..total; a quoted value keeps its comma.
        const QStringList strings = catalog.getGlobalStrings("031000");
        QCOMPARE(strings, (QStringList{"DejaVu Sans", "ab", "a,b", QStringLiteral("宏宏宏宏")}));
        // Always fifteen messages: gaps and the tail are empty strings, and \n becomes a line
        // break.
        QStringList expected{"T", "Out of memory,\nsome lines were cut.", "", "", "", "last"};
        while (expected.size() < 15)
            expected << QString();
        QCOMPARE(catalog.messages(), expected);
        const auto check = LanguageCatalog::checkFile(catalog.languageFile("031000"));
        // The file's cs=831961180 matches checkString of the sum 9, as the row for 9 below shows.
        QCOMPARE(check.sum, 9);
        QCOMPARE(check.computed, QStringLiteral("831961180"));
        QVERIFY(check.matches());

        // A missing language: empty family, no strings, every message empty.
        QCOMPARE(catalog.getGlobalStrings("059000"), QStringList{QString()});
        // Loading a missing language also clears the messages left by the previous load.
        QCOMPARE(catalog.messages(), QStringList(15, QString()));
        // A code containing a path reads like a missing language.
        QCOMPARE(catalog.getGlobalStrings("../../x"), QStringList{QString()});
    }

    void checkStringWrapsEachByte_data() {
        QTest::addColumn<qint64>("sum");
        QTest::addColumn<QString>("cs");
        // Each part is cut to one byte and the parts are written in decimal with no separator: 74,
        // 187, 0, 0 give 7418700.
        QTest::newRow("0") << qint64(0) << "7418700";  // 74, 187, 0, 0
        QTest::newRow("9") << qint64(9) << "831961180";
        QTest::newRow("69") << qint64(69) << "14302220";  // 143, 0, 222 (4830 & 255), 0
        QTest::newRow("1000") << qint64(1000) << "5016311214";
    }
    void checkStringWrapsEachByte() {
        QFETCH(qint64, sum);
        QFETCH(QString, cs);
        QCOMPARE(LanguageCatalog::checkString(sum), cs);
    }

    void buttonNamesAreAlwaysSixteen() {
        Modules m;
        // The X7 section holds only entries 0 and 15; the others fill in as empty strings.
        m.write("i18n/lang_031000.ini", "[X7_5D0E4B2]\n0=LEFT\n15=\"SCROLL, DOWN\"\n");
        LanguageCatalog catalog(m.path);
        const QStringList names = catalog.getProductLayoutStrings_X7("031000");
        QCOMPARE(names.size(), 16);
        QCOMPARE(names[0], QStringLiteral("LEFT"));
        QCOMPARE(names[15], QStringLiteral("SCROLL, DOWN"));
        // A missing language still gives sixteen empty names.
        QCOMPARE(catalog.getProductLayoutStrings_X7("042000"), QStringList(16, QString()));
    }

    void messageFallback() {
        // The fallback is used when the index is past the end or the entry there is empty.
        QCOMPARE(messageOr({}, 1, "x"), QStringLiteral("x"));
        QCOMPARE(messageOr({"a", ""}, 1, "x"), QStringLiteral("x"));
        QCOMPARE(messageOr({"a", "b"}, 1, "x"), QStringLiteral("b"));
    }
};

// Runs the slots with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestLanguageCatalog)
#include "tst_language_catalog.moc"
