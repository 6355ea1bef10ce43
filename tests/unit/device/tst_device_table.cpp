/*
 * Tests how a device table is read from INI text and how HidLink matches bus interfaces to its
 * rows. readDeviceTable takes row names, a path or the shipped table, and fills numbers and names
 * with defaults where keys or sections are absent. HidLink asks the bus to enumerate each row's
 * vid/pid and keeps the interfaces whose usage page and usage both match. EnumOnlyBus answers only
 * enumeration, and records each vid/pid it was asked for, so the tests can see which rows were
 * looked up.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "DeviceTable.h"
#include "HidLink.h"

namespace {
// A bus that only enumerates: enough to show which paths the matcher keeps.
class EnumOnlyBus final : public HidBus {
public:
    std::vector<HidInterfaceInfo> interfaces;
    std::vector<std::pair<uint16_t, uint16_t>> asked;
    // Returns only the interfaces with exactly this vid and pid, and logs every query, including
    // those that return nothing.
    std::vector<HidInterfaceInfo> enumerate(uint16_t vid, uint16_t pid) override {
        asked.push_back({vid, pid});
        std::vector<HidInterfaceInfo> out;
        for (const auto& i : interfaces)
            if (i.vendorId == vid && i.productId == pid)
                out.push_back(i);
        return out;
    }
    // Every I/O call fails here, so only enumeration and path matching can be checked.
    HidHandle* openPath(const std::string&) override { return nullptr; }
    int setNonblocking(HidHandle*, int) override { return -1; }
    int sendFeatureReport(HidHandle*, const unsigned char*, size_t) override { return -1; }
    int getFeatureReport(HidHandle*, unsigned char*, size_t) override { return -1; }
    int write(HidHandle*, const unsigned char*, size_t) override { return -1; }
    int read(HidHandle*, unsigned char*, size_t) override { return -1; }
    int readTimeout(HidHandle*, unsigned char*, size_t, int) override { return -1; }
    void close(HidHandle*) override {}
    std::string lastError(HidHandle*) override { return {}; }
};

HidInterfaceInfo itf(const char* path, uint16_t pid, uint16_t page, uint16_t usage) {
    return {path, 0x04D9, pid, page, usage};
}
}  // namespace

Q_DECLARE_METATYPE(std::vector<HidInterfaceInfo>)

class TestDeviceTable : public QObject {
    Q_OBJECT
private slots:
    // Names are given by row: "K" for row 0 and "X7" for row 1. The report lengths 64 and 32 are
    // decimal.
    void shippedTableReadsAsTabled() {
        const DeviceTable t = readDeviceTable({QStringLiteral("K"), QStringLiteral("X7")});
        QVERIFY(t.isEncode);
        QCOMPARE(t.rows.size(), 2);
        const DevInfo& kb = t.rows[0];
        QCOMPARE(kb.type, 0);
        QCOMPARE(kb.pid, uint16_t(0x8008));
        QCOMPARE(kb.usagePage, uint16_t(0xFF01));
        QCOMPARE(kb.usage2, uint16_t(0x0001));
        QCOMPARE(kb.reportLength, 64u);
        const DevInfo& ms = t.rows[1];
        QCOMPARE(ms.type, 1);
        QCOMPARE(ms.vid, uint16_t(0x04D9));
        QCOMPARE(ms.pid, uint16_t(0xA09F));
        QCOMPARE(ms.usagePage, uint16_t(0xFF00));
        QCOMPARE(ms.usage, uint16_t(0xFF00));
        QCOMPARE(ms.usagePage2, uint16_t(0xFF01));
        QCOMPARE(ms.usage2, uint16_t(0xFF01));
        QCOMPARE(ms.reportLength, 32u);
        QCOMPARE(ms.name, QStringLiteral("X7"));
    }

    void missingNamesAndKeysTakeDefaults() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Row 0's type "10" is read as hex, 0x10, and "zz" falls back to 0. Row 1 has no section,
        // so it gets type -1 and the name "device 1". isEncode is absent and reads as false.
        f.write("[common]\ntotal = 3\n\n[0]\ntype = 10\nvid = zz\n\n[2]\npid = A09F\n");
        f.close();
        const DeviceTable t = readDeviceTable({QStringLiteral("only one")}, path);
        QVERIFY(!t.isEncode);
        QCOMPARE(t.rows.size(), 3);
        QCOMPARE(t.rows[0].type, 0x10);  // hexadecimal, like every number but the length
        QCOMPARE(t.rows[0].vid, uint16_t(0));
        QCOMPARE(t.rows[1].type, -1);
        QCOMPARE(t.rows[1].name, QStringLiteral("device 1"));
        QCOMPARE(t.rows[2].pid, uint16_t(0xA09F));
        QCOMPARE(t.rows[2].reportLength, 0u);
    }

    void emptyTableGivesNoDevices() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[common]\nisEncode = true\ntotal = 0\n");
        f.close();
        // With total 0 there are no rows, so no device appears and the bus is never asked to
        // enumerate.
        auto bus = std::make_shared<EnumOnlyBus>();
        HidLink hid(bus);
        hid.readDeviceTable(path);
        QVERIFY(hid.deviceSnapshot().isEmpty());
        QVERIFY(bus->asked.empty());
    }

    // The command path needs usage page and usage pair 1, and the event path needs pair 2. If
    // either interface is absent, both paths stay empty. With two mice, the later pair replaces
    // the earlier one.
    void matching_data() {
        QTest::addColumn<std::vector<HidInterfaceInfo>>("bus");
        QTest::addColumn<QString>("cmdPath");
        QTest::addColumn<QString>("eventPath");
        QTest::newRow("both interfaces")
            << std::vector{itf("c", 0xA09F, 0xFF00, 0xFF00), itf("e", 0xA09F, 0xFF01, 0xFF01)}
            << "c"
            << "e";
        QTest::newRow("event interface missing")
            << std::vector{itf("c", 0xA09F, 0xFF00, 0xFF00), itf("x", 0xA09F, 0xFF01, 0x0002)} << ""
            << "";
        QTest::newRow("usage page alone does not match")
            << std::vector{itf("c", 0xA09F, 0xFF00, 0x0001), itf("e", 0xA09F, 0xFF01, 0xFF01)} << ""
            << "";
        QTest::newRow("two mice: last seen wins")
            << std::vector{itf("c1", 0xA09F, 0xFF00, 0xFF00), itf("e1", 0xA09F, 0xFF01, 0xFF01),
                           itf("c2", 0xA09F, 0xFF00, 0xFF00), itf("e2", 0xA09F, 0xFF01, 0xFF01)}
            << "c2"
            << "e2";
    }
    void matching() {
        QFETCH(std::vector<HidInterfaceInfo>, bus);
        QFETCH(QString, cmdPath);
        QFETCH(QString, eventPath);
        auto b = std::make_shared<EnumOnlyBus>();
        b->interfaces = bus;
        // A keyboard is attached too; its row is never looked up.
        b->interfaces.push_back(itf("kc", 0x8008, 0xFF01, 0x0001));
        b->interfaces.push_back(itf("ke", 0x8008, 0xFF02, 0x0001));
        HidLink hid(b);
        hid.readDeviceTable();
        const QList<HidDevice> devs = hid.deviceSnapshot();
        QCOMPARE(devs.size(), 2);
        QCOMPARE(devs[0].cmdPath, QString());
        QCOMPARE(devs[0].eventPath, QString());
        QCOMPARE(devs[1].cmdPath, cmdPath);
        QCOMPARE(devs[1].eventPath, eventPath);
        // The report length is filled in only when a match was found; an unmatched row keeps 0.
        QCOMPARE(devs[1].reportLength, cmdPath.isEmpty() ? 0u : 32u);
        // Only one enumerate call is made, for the mouse pid, so row 0 stays empty even with
        // keyboard interfaces on the bus.
        QCOMPARE(b->asked.size(), size_t(1));
        QCOMPARE(b->asked[0].second, uint16_t(0xA09F));
        QVERIFY(hid.isEncode.load());
    }
};

QTEST_GUILESS_MAIN(TestDeviceTable)
#include "tst_device_table.moc"
