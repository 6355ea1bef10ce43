// Key definition records of the current profile, and the recoil tables.
#include <QSettings>
#include <QtTest>

#include "GunData.h"
#include "KeyDefinitions.h"
#include "ModulesFixture.h"
#include "ProfileStore.h"

namespace {
// Turns each value into text, so records compare the same whether stored as int, string or double.
QStringList strings(const QVariantList& l) {
    QStringList out;
    for (const QVariant& v : l)
        out << v.toString();
    return out;
}
// 84 consecutive numbers from base; at seven values per gun that covers twelve guns.
QVariantList table(int base) {
    QVariantList values;
    for (int i = 0; i < 84; ++i)
        values << base + i;
    return values;
}
}  // namespace

class TestKeyDefinitionsGunData : public QObject {
    Q_OBJECT
private slots:
    void recordOfAPosition_data() {
        QTest::addColumn<QVariant>("matrixId");
        QTest::addColumn<int>("device");
        QTest::addColumn<QStringList>("record");
        QTest::newRow("mouse 5") << QVariant(5) << 1 << QStringList{"20", "21", "22", "23"};
        QTest::newRow("mouse, id as text")
            << QVariant("7") << 1 << QStringList{"28", "29", "30", "31"};
        QTest::newRow("mouse, id as a whole double")
            << QVariant(7.0) << 1 << QStringList{"28", "29", "30", "31"};
        QTest::newRow("mouse, no such position") << QVariant(16) << 1 << QStringList{};
        QTest::newRow("keyboard reads its own keys")
            << QVariant(3) << 0 << QStringList{"9", "9", "9", "9"};
        QTest::newRow("other device") << QVariant(3) << 2 << QStringList{};
    }
    void recordOfAPosition() {
        QFETCH(QVariant, matrixId);
        QFETCH(int, device);
        QFETCH(QStringList, record);
        Modules m;
        ProfileStore profiles(m.path);
        // Position n holds 4n..4n+3, so position 5 is 20..23 and position 7 is 28..31; only
        // positions 0..15 exist.
        for (int n = 0; n < 16; ++n)
            profiles.setValue(QStringLiteral("keydefine_X7/%1").arg(n),
                              QVariantList{4 * n, 4 * n + 1, 4 * n + 2, 4 * n + 3});
        // The keyboard's keys live under keydefine, without the X7 suffix.
        profiles.setValue("keydefine/3", QVariantList{9, 9, 9, 9});
        profiles.sync();
        // Reopened so the records are read back from the synced file.
        ProfileStore reopened(m.path);
        QCOMPARE(strings(KeyDefinitions(reopened).getKeydefine(matrixId, device)), record);
    }

    void gunTablesNeedTheirFiles() {
        Modules m;
        GunData guns(m.path);
        guns.saveGundata(0, table(0));
        guns.saveSelGundata(1, {0, 1, 2, 3});
        // Neither save creates its file: with no gun files present, saves are dropped and reads
        // come back empty.
        QVERIFY(!m.exists("gun/gunData0.bin"));
        QVERIFY(!m.exists("gun/selGunData.bin"));
        QCOMPARE(guns.getGundata(0), QVariantList{});
        QCOMPARE(guns.getSelGundata(0), QVariantList{});
    }

    void gunTableRoundTrip() {
        Modules m;
        // An empty gunData1.bin is enough for saves to gun 1 to be kept.
        m.write("gun/gunData1.bin", "");
        GunData guns(m.path);
        QVariantList values = table(100);
        values[0] = QStringLiteral("AK, \"47\"; \u00e9");  // a name with the awkward characters
        // The gun id may be text; "1" reaches the same file that 1 reads.
        guns.saveGundata(QStringLiteral("1"), values);
        QCOMPARE(strings(guns.getGundata(1)), strings(values));
        // The ten values hold gun 0's seven plus three of gun 1; indices 0..6 become 0..6, while
        // from index 7 the old 107 onward stays.
        guns.saveGundata(1, table(0).mid(0, 10));  // gun 0 complete, gun 1 not: only gun 0 changes
        const QVariantList back = guns.getGundata(1);
        QCOMPARE(back[0].toInt(), 0);
        QCOMPARE(back[7].toInt(), 107);
        // An id containing a path is refused and reads as empty.
        QCOMPARE(guns.getGundata("../gun/gunData1"), QVariantList{});

        // Apply saves every table: one that holds the same values is not written again (a
        // comment only a rewrite would drop shows it), one that differs is.
        const QByteArray same = "; hand-made\n[gunData]\n0=\"\", 1, 2, 3, 4, 5, 6\n";
        m.write("gun/gunData2.bin", same);
        guns.saveGundata(2, {QString(), 1, 2, 3, 4, 5, 6});
        // Unchanged values leave the file as it was, hand-made comment included.
        QCOMPARE(m.read("gun/gunData2.bin"), same);
        guns.saveGundata(2, {QString(), 1, 2, 3, 4, 5, 7});
        QCOMPARE(guns.getGundata(2).value(6).toInt(), 7);
        // A changed value rewrites the file, which drops the comment.
        QVERIFY(!m.read("gun/gunData2.bin").contains("hand-made"));
        m.write("gun/selGunData.bin", "; hand-made\n[gunData]\n0=0, 1, 0, 10\n");
        guns.saveSelGundata(0, {0, 1, 0, 10});
        // The selection file is likewise left untouched when its record is unchanged.
        QVERIFY(m.read("gun/selGunData.bin").contains("hand-made"));
        guns.saveGundata("../x", values);
        // The id "../x" writes nothing outside the gun folder.
        QVERIFY(!m.exists("x.bin"));
    }

    void onlyGunZeroGivesSevenValues() {
        Modules m;
        m.write("gun/gunData2.bin", "[gunData]\n0=\"\", 0, 0, 5, 1, 1, 1\n");
        // A file holding only entry 0 reads back as seven values.
        QCOMPARE(GunData(m.path).getGundata(2).size(), 7);
    }

    void selectedGunsPerSlot() {
        Modules m;
        m.write("gun/selGunData.bin", "[gunData]\n0=0, 0, 0, 10\n1=0, 1, 0, 10\n2=0, 2, 0, 10\n");
        GunData guns(m.path);
        // Slot 2 is replaced; slots 0 and 1 keep their records from the file.
        guns.saveSelGundata(2, {1, 11, 255, 100});
        QCOMPARE(strings(guns.getSelGundata(2)), (QStringList{"1", "11", "255", "100"}));
        QCOMPARE(strings(guns.getSelGundata(0)), (QStringList{"0", "0", "0", "10"}));
        QCOMPARE(strings(guns.getSelGundata(1)), (QStringList{"0", "1", "0", "10"}));
        // Slot 3 has no record, so the read is empty.
        QCOMPARE(guns.getSelGundata(3), QVariantList{});
        // "x" is no slot number, so it is not taken as slot 0, neither for writing nor for
        // reading.
        guns.saveSelGundata("x", {9, 9, 9, 9});  // not a slot: slot 0 keeps its record
        QCOMPARE(strings(guns.getSelGundata(0)), (QStringList{"0", "0", "0", "10"}));
        QCOMPARE(guns.getSelGundata("x"), QVariantList{});
    }
};

// Runs the slots with a QCoreApplication only.
QTEST_GUILESS_MAIN(TestKeyDefinitionsGunData)
#include "tst_key_definitions_gun_data.moc"
