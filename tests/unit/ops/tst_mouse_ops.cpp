// The mouse pages' operations against the simulated mouse: what lands in the profile and
// what the device holds afterwards.
#include "MouseOps.h"
#include "OpsFixture.h"

using Records = QList<QVariantList>;  // selected-gun records of slots 0..2
Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(QList<Bytes>)

namespace {
struct Mouse {
    Link link;
    Stores stores;
    ProfileStore& profiles = stores.profiles;
    MouseOps ops{profiles, stores.guns, *link.hid};
    Bytes reg(const char* key) { return link.dev->reg(key); }
};

// A 64-value matrix with the given buttons set and every other button a plain key.
QVariantList matrixWith(std::initializer_list<std::pair<int, QVariantList>> buttons) {
    QVariantList m;
    for (int b = 0; b < 16; ++b)
        m << 0 << 0 << 4 + b << 0;
    for (const auto& [button, code] : buttons)
        for (int k = 0; k < 4; ++k)
            m[4 * button + k] = code.at(k);
    return m;
}
VirtualDevice::Faults deviceGone() {
    VirtualDevice::Faults f;
    f.failOpen = true;
    return f;
}
Bytes toBytes(const QVariantList& l) {
    Bytes out;
    for (const QVariant& v : l)
        out.push_back(static_cast<uint8_t>(v.toInt()));
    return out;
}
Bytes withCode(Bytes m, int button, Bytes code) {
    std::copy(code.begin(), code.end(), m.begin() + 4 * button);
    return m;
}
}  // namespace

class TestMouseOps : public QObject {
    Q_OBJECT
private slots:
    void dpiSetStoresValuesAndSendsCodes_data() {
        QTest::addColumn<QVariantList>("codes");
        QTest::addColumn<Bytes>("sent");
        QTest::newRow("eight codes")
            << ints({8, 16, 24, 32, 48, 64, 80, 96}) << bytesOf({8, 16, 24, 32, 48, 64, 80, 96});
        QTest::newRow("texts and wide numbers")
            << QVariantList{QStringLiteral("240"), 256, -1, 7.0, 1, 2, 3, 4}
            << bytesOf({0xF0, 0, 0xFF, 7, 1, 2, 3, 4});
        QTest::newRow("short list: missing stages are 0")
            << ints({8, 16}) << bytesOf({8, 16, 0, 0, 0, 0, 0, 0});
    }
    void dpiSetStoresValuesAndSendsCodes() {
        QFETCH(QVariantList, codes);
        QFETCH(Bytes, sent);
        Mouse m;
        const QVariantList dpi = ints({500, 1000, 1500, 2000, 3000, 4000, 0, 0});
        m.ops.setDPISet(6, codes, dpi);
        QVERIFY(m.link.idle());
        QCOMPARE(m.reg("dpi_codes"), sent);
        QCOMPARE(m.reg("dpi_count"), Bytes{6});
        QCOMPARE(numbers(m.stores.stored(0, "sensor/dpi_X7")),
                 QList<int>({500, 1000, 1500, 2000, 3000, 4000, 0, 0}));
        QCOMPARE(m.ops.dpiSet().size(), 8);
        QCOMPARE(m.ops.dpiSet().at(1).toInt(), 1000);
    }

    void stageColours_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantList>("colours");
        QTest::addColumn<Bytes>("device");
        QVariantList rgb = ints({255, 0, 0, 0, 255, 0});
        while (rgb.size() < 24)
            rgb << 0;
        Bytes bgr(24, 0);
        bgr[1] = 255;  // stage 1: R=255 arrives as B, R, G = 0, 255, 0
        bgr[5] = 255;  // stage 2: G=255 arrives as 0, 0, 255
        QTest::newRow("type 1 goes B, R, G") << 1 << rgb << bgr;
        QTest::newRow("type 2 packs all eight indices")
            << 2 << ints({1, 2, 3, 4, 5, 6, 7, 0}) << bytesOf({0x21, 0x43, 0x65, 0x07});
        QTest::newRow("type 2 with a short list")
            << 2 << ints({7, 6, 5}) << bytesOf({0x67, 0x05, 0, 0});
        QVariantList longList = range(30, 1);
        Bytes rotated;
        for (int k = 0; k < 8; ++k)
            rotated.insert(rotated.end(),
                           {uint8_t(3 * k + 3), uint8_t(3 * k + 1), uint8_t(3 * k + 2)});
        QTest::newRow("type 0 cut at 24") << 0 << longList << rotated;
    }
    void stageColours() {
        QFETCH(int, type);
        QFETCH(QVariantList, colours);
        QFETCH(Bytes, device);
        Mouse m;
        m.ops.setLED8StageColor(uchar(type), colours);
        QVERIFY(m.link.idle());
        QCOMPARE(m.reg(qPrintable(QStringLiteral("color/%1").arg(type))), device);
        const QString key = QStringLiteral("color_X7/type%1").arg(type);
        QCOMPARE(numbers(m.stores.stored(0, key)).size(), colours.size());
        QCOMPARE(m.ops.led8StageColor(uchar(type)).size(), colours.size());
        QCOMPARE(m.ops.led8StageColor(uchar(type)).first().toUInt(), colours.first().toUInt());
        QVERIFY(m.ops.led8StageColor(uchar(type == 2 ? 1 : 2)).isEmpty());
    }

    void keyMatrices_data() {
        QTest::addColumn<QVariantList>("matrix");
        QTest::addColumn<Records>("guns");         // none: no selected-gun file
        QTest::addColumn<QList<Bytes>>("device");  // matrices 1..4; only 1 when no gun switch

        const QVariantList plain = matrixWith({});
        QTest::newRow("no gun switch: matrix 1 only")
            << plain << Records{} << QList<Bytes>{toBytes(plain)};

        const Records guns = {ints({0, 3, 40, 60}), ints({1, 7, 20, 30}), ints({2, 11, 5, 100})};
        const QVariantList threeGun = matrixWith({{5, ints({8, 0, 1, 6})}});
        const Bytes base = toBytes(threeGun);
        QTest::newRow("three-gun loop")
            << threeGun << guns
            << QList<Bytes>{withCode(base, 5, {8, 0, 1, 0}),
                            withCode(withCode(base, 5, {8, 0, 1, 2}), 0, {0x0B, 0, 60, 40}),
                            withCode(withCode(base, 5, {8, 0, 1, 3}), 0, {0x0B, 1, 30, 20}),
                            withCode(withCode(base, 5, {8, 0, 1, 1}), 0, {0x0B, 2, 100, 5})};

        const QVariantList mixed =
            matrixWith({{0, ints({8, 0, 1, 4})}, {1, ints({8, 0, 1, 5})}, {2, ints({8, 0, 1, 9})}});
        const Bytes mb = toBytes(mixed);
        auto loops = [&](int a, int b) {
            return withCode(withCode(mb, 0, {8, 0, 1, uint8_t(a)}), 1, {8, 0, 1, uint8_t(b)});
        };
        // A record missing, short or not numbers: the smallest timing the page offers.
        const Records poor = {QVariantList{}, ints({0, 1, 50}),
                              QVariantList{"x", "y", "time", "period"}};
        QTest::newRow("loop and two-gun switches, poor records")
            << mixed << poor
            << QList<Bytes>{loops(1, 0), withCode(loops(0, 2), 0, {0x0B, 0, 10, 0}),
                            withCode(loops(0, 1), 0, {0x0B, 1, 10, 0}),
                            withCode(loops(0, 0), 0, {0x0B, 2, 10, 0})};

        QVariantList shortList = ints({8, 0, 1, 6, 1, 0, 0xF0});
        Bytes sb(64, 0);
        std::copy_n(toBytes(shortList).begin(), 7, sb.begin());
        QTest::newRow("short list: the rest is 0; no gun file")
            << shortList << Records{}
            << QList<Bytes>{withCode(sb, 0, {8, 0, 1, 0}), withCode(sb, 0, {0x0B, 0, 10, 0}),
                            withCode(sb, 0, {0x0B, 1, 10, 0}), withCode(sb, 0, {0x0B, 2, 10, 0})};
    }
    void keyMatrices() {
        QFETCH(QVariantList, matrix);
        QFETCH(Records, guns);
        QFETCH(QList<Bytes>, device);
        Mouse m;
        if (!guns.isEmpty())
            m.stores.writeSelectedGuns(guns);
        m.ops.setKeyMatrix(matrix);
        QVERIFY(m.link.idle());
        const auto cmds = m.link.commands();
        QCOMPARE(int(cmds.size()), device.size());
        for (int i = 0; i < device.size(); ++i) {
            QCOMPARE(int(cmds[i][2]), i + 1);  // sent in the order 1, 2, 3, 4
            QCOMPARE(m.reg(qPrintable(QStringLiteral("matrix/%1").arg(i + 1))), device[i]);
        }
        if (device.size() == 1)
            QVERIFY(m.reg("matrix/2").empty());
        for (int b = 0; b < 16; ++b) {
            QList<int> expected;
            for (const QVariant& v : matrix.mid(4 * b, 4))
                expected << v.toInt();
            QCOMPARE(numbers(m.stores.stored(0, QStringLiteral("keydefine_X7/%1").arg(b))),
                     expected);
        }
    }

    void keyMatrixStoresEveryButton() {
        Mouse m;
        const QVariantList matrix = range(64);
        m.ops.setKeyMatrix(matrix);
        QVERIFY(m.link.idle());
        const QStringList keys = m.stores.storedKeys(0);
        QCOMPARE(keys.size(), 16);
        QCOMPARE(numbers(m.stores.stored(0, "keydefine_X7/15")), QList<int>({60, 61, 62, 63}));
    }

    void gettersAnswerFromTheProfile() {
        Mouse m;
        m.ops.setCurrentDPIStage(3);
        m.ops.setRGBLedEffect(2, 5, 9, ints({4, 3, 2, 1}));
        QVERIFY(m.link.idle());
        QCOMPARE(m.reg("stage"), Bytes{3});
        QCOMPARE(m.reg("rgb"), bytesOf({2, 5, 9}));
        m.link.dev->clearLog();

        QCOMPARE(m.ops.currentDPIStage(), 3);
        QCOMPARE(m.ops.storedLedEffect(), (QVariantList{4u, 3u, 2u, 1u}));
        m.profiles.setCurrentProfile(4);
        QCOMPARE(m.ops.currentDPIStage(), 0);
        QVERIFY(m.ops.storedLedEffect().isEmpty());
        QVERIFY(m.ops.dpiSet().isEmpty());
        m.profiles.settings(4)->setValue("sensor/stage_X7", 261);  // kept to 8 bits
        QCOMPARE(m.ops.currentDPIStage(), 5);
        QVERIFY(m.link.dev->log().empty());
    }

    void deviceReads() {
        Mouse m;
        m.link.dev->setSensorType(2);
        m.link.dev->setSupportedStages(6);
        m.link.dev->setLogoLedKind(0);
        m.link.dev->setRegisters([&] {
            auto r = m.link.dev->registers();
            r["matrix/1"] = Bytes(64, 0x21);
            r["macro/3"] = Bytes(128, 0x42);
            return r;
        }());
        QCOMPARE(m.ops.sensorType(), 2);
        QCOMPARE(int(m.ops.syncDPI()), 6);
        QVERIFY(m.ops.indicatorTakesPaletteIds());
        QCOMPARE(m.ops.keyMatrix(), QVariantList(64, 0x21));
        QCOMPARE(m.ops.macroKey(3), QVariantList(128, 0x42));
        m.link.dev->setLogoLedKind(1);
        QVERIFY(!m.ops.indicatorTakesPaletteIds());
    }

    void deviceReadsWithoutADevice() {
        Mouse m;
        m.link.dev->setFaults(deviceGone());
        QCOMPARE(m.ops.sensorType(), 0);
        QCOMPARE(int(m.ops.syncDPI()), 8);
        QVERIFY(!m.ops.indicatorTakesPaletteIds());
        QCOMPARE(m.ops.keyMatrix(), QVariantList(64, 0));
        QCOMPARE(m.ops.macroKey(1), QVariantList(128, 0));
    }

    void settersKeepTheProfileWhenTheDeviceIsGone() {
        Mouse m;
        m.link.dev->setFaults(deviceGone());
        m.ops.setCurrentDPIStage(4);
        m.ops.setLED8StageColor(2, ints({1, 2, 3, 4, 5, 6, 7, 0}));
        QVERIFY(m.link.idle());
        QCOMPARE(m.ops.currentDPIStage(), 4);
        QCOMPARE(m.ops.led8StageColor(2).size(), 8);
    }
};

QTEST_GUILESS_MAIN(TestMouseOps)
#include "tst_mouse_ops.moc"
