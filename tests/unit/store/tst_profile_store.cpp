// The ten profiles: per-page factory defaults, export, import and reset, and that a failed
// replacement never costs the user a profile.
#include <QSettings>
#include <QtTest>

#include "FakeDialogs.h"
#include "ModulesFixture.h"
#include "ProfileStore.h"

namespace {
// Factory profile written as setting/pD.bin by the tests below: three key entries of four numbers
// each, the sensor values with eight DPI entries, and a color section whose rows different pages
// pick from.
const QByteArray kFactory =
    "[keydefine_X7]\n0=1, 0, 240, 0\n1=1, 0, 241, 0\n15=4, 0, 2, 0\n\n"
    "[sensor]\nreportRate_X7=8\ncursorSpeed_X7=3\nverticalScrollLines_X7=4\n"
    "doubleClickSpeed_X7=6\ndpi_X7=500, 1000, 1500, 2000, 0, 0, 0, 0\nstage_X7=3\n\n"
    "[color_X7]\ntype0=1, 2, 3\ntype1=255, 0, 0\ntype2=0, 1, 2, 3, 4, 5, 6, 7\nledEffect=2, 7, 7\n";

// Turns each QVariant into its text, so a list compares equal whether the store hands back numbers
// or strings.
QStringList strings(const QVariantList& l) {
    QStringList out;
    for (const QVariant& v : l)
        out << v.toString();
    return out;
}
}  // namespace

class TestProfileStore : public QObject {
    Q_OBJECT
private slots:
    void defaultsByPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("factory");
        QTest::addColumn<QStringList>("values");
        // The keys page flattens the four numbers of each keydefine entry in file order (0, 1,
        // then 15), giving 3 × 4 = 12 strings.
        QTest::newRow("keys") << 0 << kFactory << QStringList{"1",   "0", "240", "0", "1", "0",
                                                              "241", "0", "4",   "0", "2", "0"};
        // The lighting page takes type0's three numbers and then ledEffect's three; type1 and
        // type2 are not part of it.
        QTest::newRow("lighting") << 2 << kFactory << QStringList{"1", "2", "3", "2", "7", "7"};
        // The sensor page gives four scalars, the eight DPI entries and the stage, then color
        // type1 (three values) and type2 (eight), 24 values in all.
        QTest::newRow("sensor") << 3 << kFactory
                                << (QStringList{"8", "3", "4", "6", "500", "1000", "1500", "2000",
                                                "0", "0", "0", "0", "3", "255", "0", "0"}
                                    << QStringList{"0", "1", "2", "3", "4", "5", "6", "7"});
        // With no sensor keys the five scalars (report rate, cursor speed, scroll lines,
        // double-click speed, stage) take defaults 2, 5, 2, 5, 2; no DPI slots are emitted, and
        // type2 is dropped because the file lacks it.
        QTest::newRow("sensor without sensor keys: defaults, DPI simply absent")
            << 3 << QByteArray("[color_X7]\ntype1=9, 9, 9\n")
            << QStringList{"2", "5", "2", "5", "2", "9", "9", "9"};
        // Without a factory file the sensor page still yields its five defaults and no color
        // values.
        QTest::newRow("sensor, no factory file")
            << 3 << QByteArray() << QStringList{"2", "5", "2", "5", "2"};
        QTest::newRow("keys, no factory file") << 0 << QByteArray() << QStringList{};
        // Pages other than 0, 2 and 3 give an empty list, up to 255, the largest value a uchar
        // holds.
        QTest::newRow("page 1") << 1 << kFactory << QStringList{};
        QTest::newRow("page 4") << 4 << kFactory << QStringList{};
        QTest::newRow("page 255") << 255 << kFactory << QStringList{};
    }
    void defaultsByPage() {
        QFETCH(int, page);
        QFETCH(QByteArray, factory);
        QFETCH(QStringList, values);
        Modules m;
        // An empty row value means no pD.bin is written, which is how the "no factory file" rows
        // are made.
        if (!factory.isEmpty())
            m.write("setting/pD.bin", factory);
        ProfileStore store(m.path);
        QCOMPARE(strings(store.loadDefaultProfile(static_cast<uchar>(page))), values);
    }

    void valuesGoToTheCurrentProfileAndReadBackAsNumbers() {
        Modules m;
        ProfileStore store(m.path);
        store.setCurrentProfile(4);
        store.setValue("sensor/dpi_X7", QVariantList{500, 1000, 0});
        store.setValue("sensor/stage_X7", 3);
        // Indexes outside the profile range are ignored, so the current profile stays 4.
        store.setCurrentProfile(10);  // ignored
        store.setCurrentProfile(-1);  // ignored
        QCOMPARE(store.currentProfile(), 4);
        // Flushes to disk so the reopened store reads what was written.
        store.sync();
        ProfileStore reopened(m.path);
        // A new store starts at profile 0, which was never written, and with no factory file the
        // stage reads as 0.
        QCOMPARE(reopened.value("sensor/stage_X7").toInt(), 0);  // profile 0 is current again
        reopened.setCurrentProfile(4);
        QCOMPARE(reopened.value("sensor/stage_X7").toInt(), 3);
        QCOMPARE(strings(reopened.value("sensor/dpi_X7").toList()),
                 (QStringList{"500", "1000", "0"}));
    }

    // A profile reads as the factory profile wherever it stored nothing; what it stores stays
    // its own, in its own file, and an export holds both.
    void keysAProfileLacksReadAsTheFactoryFiles() {
        Modules m;
        m.write("setting/pD.bin",
                "[sensor]\nreportRate_X7=2\ncursorSpeed_X7=5\n"
                "dpi_X7=500, 1000, 1500, 2000, 0, 0, 0, 0\n");
        ProfileStore store(m.path);
        for (int p = 0; p < ProfileStore::kProfileCount; ++p) {
            // Each of the profiles falls back to pD.bin for keys it has never stored.
            QCOMPARE(store.valueOf(p, "sensor/reportRate_X7").toInt(), 2);
            QCOMPARE(store.valueOf(p, "sensor/cursorSpeed_X7").toInt(), 5);
            // A key found neither in the profile nor in the factory file reads as an invalid
            // QVariant.
            QVERIFY(!store.valueOf(p, "sensor/none").isValid());
        }
        // Profile index 3 lives in p4.bin: files are numbered index + 1.
        store.setValueOf(3, "sensor/cursorSpeed_X7", 9);
        QCOMPARE(store.valueOf(3, "sensor/cursorSpeed_X7").toInt(), 9);
        QCOMPARE(store.valueOf(2, "sensor/cursorSpeed_X7").toInt(), 5);
        store.sync();
        // Only the stored key is written; the factory values are not copied into the profile's
        // file.
        QCOMPARE(m.read("setting/p4.bin"), QByteArray("[sensor]\ncursorSpeed_X7=9\n"));
        // Profile 2 was only read, so no p3.bin was ever created for it.
        QVERIFY(!m.exists("setting/p3.bin"));

        QString error;
        QVERIFY2(store.exportProfile(3, m.file("out.pf"), &error), qPrintable(error));
        const QSettings out(m.file("out.pf"), QSettings::IniFormat);
        QCOMPARE(out.value("sensor/cursorSpeed_X7").toInt(), 9);
        QCOMPARE(out.value("sensor/reportRate_X7").toInt(), 2);
        // The eight DPI entries came from the factory file, so the export merges both sources.
        QCOMPARE(out.value("sensor/dpi_X7").toStringList().size(), 8);
        // A profile never written exports the factory profile.
        QVERIFY2(store.exportProfile(6, m.file("fresh.pf"), &error), qPrintable(error));
        // An INI read gives back text, so the value compares as the string "5".
        QCOMPARE(QSettings(m.file("fresh.pf"), QSettings::IniFormat).value("sensor/cursorSpeed_X7"),
                 QVariant(QStringLiteral("5")));
    }

    void resetMakesTheSlotTheFactoryFile() {
        Modules m;
        m.write("setting/pD.bin", kFactory);
        ProfileStore store(m.path);
        store.setCurrentProfile(2);
        store.setValue("sensor/stage_X7", 7);
        store.setValue("only/inUser", 1);
        // Reset copies pD.bin byte for byte over p3.bin, the file of profile 2.
        QVERIFY(store.resetProfile(2));
        QCOMPARE(m.read("setting/p3.bin"), kFactory);
        // The live settings see the new file, and nothing of the old one comes back later.
        QCOMPARE(store.value("sensor/stage_X7").toInt(), 3);
        // A key present only in the old user file is gone, not merged back in.
        QVERIFY(!store.value("only/inUser").isValid());
        store.sync();
        // Syncing after the reset must not write the cached old values back over the factory copy.
        QCOMPARE(m.read("setting/p3.bin"), kFactory);
    }

    // Same size, same millisecond: the settings object must still read the replacement.
    void replacementOfTheSameSizeIsSeen() {
        Modules m;
        // "b=1" and "b=2" give files of equal length, so a size check alone cannot spot the
        // replacement.
        m.write("setting/pD.bin", "[a]\nb=1\n");
        ProfileStore store(m.path);
        store.setValue("a/b", 2);
        store.sync();
        // Profile 0 is stored in p1.bin.
        QCOMPARE(m.read("setting/p1.bin"), QByteArray("[a]\nb=2\n"));
        QVERIFY(store.resetProfile(0));
        QCOMPARE(store.value("a/b").toInt(), 1);
    }

    void failedReplacementKeepsTheProfile_data() {
        QTest::addColumn<QByteArray>("source");  // empty: missing file
        QTest::addColumn<bool>("viaReset");
        QTest::newRow("reset without factory file") << QByteArray() << true;
        QTest::newRow("import of a missing file") << QByteArray() << false;
        // The explicit length of 8 keeps the embedded zero bytes, which would otherwise end the
        // literal.
        QTest::newRow("import of binary junk") << QByteArray(
                                                      "\x7f"
                                                      "ELF\0\0\x01\x02",
                                                      8)
                                               << false;
        // Unclosed section header.
        QTest::newRow("import of a broken INI") << QByteArray("[sensor\nstage_X7=1\n") << false;
        QTest::newRow("import of an empty file") << QByteArray("\n") << false;
        // A section with no keys counts as a failed import, just like an empty file.
        QTest::newRow("import of sections without keys") << QByteArray("[sensor]\n\n") << false;
    }
    void failedReplacementKeepsTheProfile() {
        QFETCH(QByteArray, source);
        QFETCH(bool, viaReset);
        Modules m;
        FakeDialogs dialogs;
        ProfileStore store(m.path, &dialogs);
        store.setValue("sensor/stage_X7", 4);
        store.sync();
        const QByteArray before = m.read("setting/p1.bin");
        const QString chosen = m.file("chosen.pf");
        if (!source.isEmpty())
            m.write("chosen.pf", source);
        // The open dialog answers with this path whether or not that file was written.
        dialogs.openAnswers << chosen;
        // Both reset and import must report failure here.
        QVERIFY(!(viaReset ? store.resetProfile(0) : store.loadProfile(0)));
        // The profile's file must be byte-identical to the one saved before.
        QCOMPARE(m.read("setting/p1.bin"), before);
        QCOMPARE(store.value("sensor/stage_X7").toInt(), 4);
        // Each failure raises exactly one warning through the dialogs.
        QCOMPARE(dialogs.warnings.size(), 1);
    }

    void importReplacesOnlyThatSlot() {
        Modules m;
        FakeDialogs dialogs;
        ProfileStore store(m.path, &dialogs);
        store.setValue("sensor/stage_X7", 2);
        m.write("mine.pf", "[sensor]\nstage_X7=6\n");
        dialogs.openAnswers << m.file("mine.pf");
        // Importing into index 5 must not switch the current profile away from 0.
        QVERIFY(store.loadProfile(5));
        // The fake records each open dialog as "caption|filter".
        QCOMPARE(dialogs.captions, QStringList{"Open File|Profile(*.pf)"});
        QCOMPARE(store.currentProfile(), 0);
        QCOMPARE(store.value("sensor/stage_X7").toInt(), 2);
        // The imported bytes land unchanged in p6.bin, the file for index 5.
        QCOMPARE(m.read("setting/p6.bin"), QByteArray("[sensor]\nstage_X7=6\n"));
        // settings(5) sees the imported value without any reopen.
        QCOMPARE(store.settings(5)->value("sensor/stage_X7").toInt(), 6);
    }

    void exportHoldsAChangeMadeJustBefore() {
        Modules m;
        FakeDialogs dialogs;
        ProfileStore store(m.path, &dialogs);
        store.setValue("sensor/stage_X7", 2);
        store.sync();
        store.setValue("sensor/stage_X7", 5);  // not yet flushed by the settings object
        m.write("old.pf", "something else");
        dialogs.saveAnswers << m.file("old.pf");
        // Overwrites an existing file, and the export includes the change not yet synced.
        QVERIFY(store.saveProfile(0));
        QCOMPARE(QSettings(m.file("old.pf"), QSettings::IniFormat).value("sensor/stage_X7").toInt(),
                 5);
    }

    void exportAddsTheExtensionAndCancelChangesNothing() {
        Modules m;
        FakeDialogs dialogs;
        ProfileStore store(m.path, &dialogs);
        store.setCurrentProfile(3);
        store.setValue("sensor/stage_X7", 3);
        // A name typed without an extension gets ".pf" added.
        dialogs.saveAnswers << m.file("typed");
        QVERIFY(store.saveProfile(3));
        QVERIFY(m.exists("typed.pf"));
        // No dialog answers are left, which the fake treats as a cancel, so both calls return
        // false.
        QVERIFY(!store.saveProfile(3));  // cancelled
        QVERIFY(!store.loadProfile(3));  // cancelled
        // Index 10 is out of range and fails as well.
        QVERIFY(!store.saveProfile(10));
        // Neither a cancel nor a bad index raises a warning.
        QVERIFY(dialogs.warnings.isEmpty());
    }

    // Without a factory file a profile never written holds nothing to export.
    void aProfileNeverWrittenIsNotExported() {
        Modules m;
        FakeDialogs dialogs;
        ProfileStore store(m.path, &dialogs);
        QString error;
        // With no pD.bin and no p4.bin there is nothing to export, so no file is created and the
        // error says "no settings".
        QVERIFY(!store.exportProfile(3, m.file("out.pf"), &error));
        QVERIFY2(error.contains("no settings"), qPrintable(error));
        QVERIFY(!m.exists("out.pf"));
        dialogs.saveAnswers << m.file("chosen.pf");
        QVERIFY(!store.saveProfile(3));
        QVERIFY(!m.exists("chosen.pf"));
        // Only the save through the dialog warns; the direct export reports through its error
        // string.
        QCOMPARE(dialogs.warnings.size(), 1);
        // A failed export does not create the profile's own file either.
        QVERIFY(!m.exists("setting/p4.bin"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestProfileStore)
#include "tst_profile_store.moc"
