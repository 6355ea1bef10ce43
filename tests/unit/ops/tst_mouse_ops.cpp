// The mouse pages' operations against the simulated mouse: what lands in the profile and
// what the device holds afterwards, sent through the mouse session.
#include "MouseOps.h"
#include "SensorDpi.h"
#include "SessionFixture.h"

using Records = QList<QVariantList>;  // selected-gun records of slots 0..2
// Registering these types lets QTest::addColumn and QFETCH carry them as data-table columns;
// without it the data rows would not compile.
Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(QList<Bytes>)

namespace {
// Each test builds its own fixture, so simulated registers, logs and profile stores start fresh;
// ops is built on the base's profiles and session, which exist before it.
struct Mouse : SessionFixture {
    MouseOps ops{profiles, session};
};

// A 64-value matrix with the given buttons set and every other button a plain key.
QVariantList matrixWith(std::initializer_list<std::pair<int, QVariantList>> buttons) {
    // Every one of the 16 buttons starts as {0, 0, 4 + b, 0}, so button 5 defaults to {0, 0, 9,
    // 0}; the listed buttons then overwrite their four slots at 4 * button, and each code must
    // hold at least four values.
    QVariantList m;
    for (int b = 0; b < 16; ++b)
        m << 0 << 0 << 4 + b << 0;
    for (const auto& [button, code] : buttons)
        for (int k = 0; k < 4; ++k)
            m[4 * button + k] = code.at(k);
    return m;
}
// Only failOpen is set, so the simulated mouse cannot be opened while every other fault stays off.
VirtualDevice::Faults deviceGone() {
    VirtualDevice::Faults f;
    f.failOpen = true;
    return f;
}
// Each value is cut to its low 8 bits, so 0xF0 stays 240 and 261 would become 5.
Bytes toBytes(const QVariantList& l) {
    Bytes out;
    for (const QVariant& v : l)
        out.push_back(static_cast<uint8_t>(v.toInt()));
    return out;
}
// The matrix is taken by value, so the caller's base is left as it is and calls can be nested to
// change two buttons.
Bytes withCode(Bytes m, int button, Bytes code) {
    std::copy(code.begin(), code.end(), m.begin() + 4 * button);
    return m;
}
}  // namespace

class TestMouseOps : public QObject {
    Q_OBJECT
private slots:
    // The page's DPI values are kept as they are, and the mouse gets each as its own
    // sensor's code: one it takes as it is, any other as the nearest it takes.
    void dpiSetStoresValuesAndSendsCodes_data() {
        QTest::addColumn<int>("sensorType");
        QTest::addColumn<QVariantList>("dpi");
        QTest::addColumn<QList<int>>("onTheMouse");  // what each stage's code means there
        // Type 0 takes every listed value as it is, and the zero stages read back as 0.
        QTest::newRow("type 0") << 0 << ints({500, 1000, 1500, 2000, 3000, 4000, 0, 0})
                                << QList<int>{500, 1000, 1500, 2000, 3000, 4000, 0, 0};
        // The expected value for 1550 comes from sensor::settable, so the test follows that table
        // instead of repeating its nearest value.
        QTest::newRow("type 3, 8000 and a value between")
            << 3 << ints({8000, 1000, 1550, 0, 0, 0, 0, 0})
            << QList<int>{8000, 1000, sensor::settable(3, 1550), 0, 0, 0, 0, 0};
    }
    void dpiSetStoresValuesAndSendsCodes() {
        QFETCH(int, sensorType);
        QFETCH(QVariantList, dpi);
        QFETCH(QList<int>, onTheMouse);
        Mouse m;
        // Sensor type and stage count are set before the call, because setDPISet picks codes and
        // the stage count from what the mouse reports.
        m.link.dev->setSensorType(uint8_t(sensorType));
        m.link.dev->setSupportedStages(6);
        m.ops.setDPISet(dpi);
        QVERIFY(m.link.idle());
        const Bytes codes = m.reg("dpi_codes");
        for (int i = 0; i < 8; ++i)
            QCOMPARE(sensor::dpiFor(sensorType, codes[i]).value_or(0), onTheMouse[i]);
        // The count is the mouse's six supported stages, even in the type-3 row where only three
        // values are non-zero.
        QCOMPARE(m.reg("dpi_count"), Bytes{6});
        // The profile keeps 1550 as given; only the bytes sent to the mouse are moved to a value
        // the sensor takes.
        QCOMPARE(numbers(m.stores.stored(0, "sensor/dpi_X7")), numbers(dpi));
        QCOMPARE(m.ops.dpiSet().size(), 8);
    }

    // The colours the page keeps, sent as the mouse's indicator takes them: RGB triples go B,
    // R, G; palette ids packed as nibble pairs.
    void stageColours_data() {
        QTest::addColumn<int>("logoLedKind");  // 0: palette ids, 1: RGB
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariantList>("colours");
        QTest::addColumn<QString>("reg");
        QTest::addColumn<Bytes>("device");
        QVariantList rgb = ints({255, 0, 0, 0, 255, 0});
        while (rgb.size() < 24)
            rgb << 0;
        Bytes bgr(24, 0);
        bgr[1] = 255;  // stage 1: R=255 arrives as B, R, G = 0, 255, 0
        bgr[5] = 255;  // stage 2: G=255 arrives as 0, 0, 255
        QTest::newRow("RGB indicator goes B, R, G") << 1 << 1 << rgb << "color/1" << bgr;
        // Ids pair up as stage 2k+1 in the high nibble and stage 2k in the low one: (1, 2) gives
        // 0x21, and so on up to (7, 0), which gives 0x07.
        QTest::newRow("palette indicator packs all eight ids")
            << 0 << 2 << ints({1, 2, 3, 4, 5, 6, 7, 0}) << "color/2"
            << bytesOf({0x21, 0x43, 0x65, 0x07});
    }
    void stageColours() {
        QFETCH(int, logoLedKind);
        QFETCH(int, type);
        QFETCH(QVariantList, colours);
        QFETCH(QString, reg);
        QFETCH(Bytes, device);
        Mouse m;
        m.link.dev->setLogoLedKind(uint8_t(logoLedKind));
        m.ops.setLED8StageColor(type, colours);
        QVERIFY(m.link.idle());
        QCOMPARE(m.reg(qPrintable(reg)), device);
        const QString key = QStringLiteral("color_X7/type%1").arg(type);
        QCOMPARE(numbers(m.stores.stored(0, key)).size(), colours.size());
        QCOMPARE(m.ops.led8StageColor(type).size(), colours.size());
        QCOMPARE(m.ops.led8StageColor(type).first().toUInt(), colours.first().toUInt());
        // Writing one type's colours leaves the other type's key unwritten.
        QVERIFY(m.ops.led8StageColor(type == 2 ? 1 : 2).isEmpty());
    }

    void keyMatrices_data() {
        QTest::addColumn<QVariantList>("matrix");
        QTest::addColumn<Records>("guns");         // none: no selected-gun file
        QTest::addColumn<QList<Bytes>>("device");  // matrices 1..4; only 1 when no gun switch

        const QVariantList plain = matrixWith({});
        QTest::newRow("no gun switch: matrix 1 only")
            << plain << Records{} << QList<Bytes>{toBytes(plain)};

        // Each record starts with its slot; the slot's matrix gets button 0 as {0x0B, slot, fourth
        // value, third value}, so {0, 3, 40, 60} arrives as {0x0B, 0, 60, 40}. The second value
        // does not show up in the bytes.
        const Records guns = {ints({0, 3, 40, 60}), ints({1, 7, 20, 30}), ints({2, 11, 5, 100})};
        // Button 5's loop code {8, 0, 1, 6} reaches the mouse with its last byte set to 0, 2, 3
        // and 1 in matrices 1 to 4.
        const QVariantList threeGun = matrixWith({{5, ints({8, 0, 1, 6})}});
        const Bytes base = toBytes(threeGun);
        QTest::newRow("three-gun loop")
            << threeGun << guns
            << QList<Bytes>{withCode(base, 5, {8, 0, 1, 0}),
                            withCode(withCode(base, 5, {8, 0, 1, 2}), 0, {0x0B, 0, 60, 40}),
                            withCode(withCode(base, 5, {8, 0, 1, 3}), 0, {0x0B, 1, 30, 20}),
                            withCode(withCode(base, 5, {8, 0, 1, 1}), 0, {0x0B, 2, 100, 5})};

        // Buttons 0 and 1 get their last bytes rewritten in each matrix, through loops(a, b).
        // Button 2's code ending in 9 reaches all four matrices unchanged. In matrices 2 to 4,
        // button 0 is then covered by the gun code.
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

        // Button 0 holds the same three-gun loop code as above and button 1 a plain {1, 0, 0xF0,
        // 0}. With no gun file, every slot falls back to timing {10, 0}.
        QVariantList shortList = ints({8, 0, 1, 6, 1, 0, 0xF0, 0});
        while (shortList.size() < 64)
            shortList << 0;
        const Bytes sb = toBytes(shortList);
        QTest::newRow("three-gun loop, no gun file")
            << shortList << Records{}
            << QList<Bytes>{withCode(sb, 0, {8, 0, 1, 0}), withCode(sb, 0, {0x0B, 0, 10, 0}),
                            withCode(sb, 0, {0x0B, 1, 10, 0}), withCode(sb, 0, {0x0B, 2, 10, 0})};
    }
    void keyMatrices() {
        QFETCH(QVariantList, matrix);
        QFETCH(Records, guns);
        QFETCH(QList<Bytes>, device);
        Mouse m;
        // An empty Records row writes no gun file at all, which is not the same as a file of empty
        // records.
        if (!guns.isEmpty())
            m.stores.writeSelectedGuns(guns);
        m.ops.setKeyMatrix(matrix);
        QVERIFY(m.link.idle());
        const auto cmds = m.link.commands();
        QCOMPARE(int(cmds.size()), device.size());
        for (int i = 0; i < device.size(); ++i) {
            // The third byte of each command frame is the matrix number.
            QCOMPARE(int(cmds[i][2]), i + 1);  // sent in the order 1, 2, 3, 4
            QCOMPARE(m.reg(qPrintable(QStringLiteral("matrix/%1").arg(i + 1))), device[i]);
        }
        // With no gun switch, matrix 2 must never have been written.
        if (device.size() == 1)
            QVERIFY(m.reg("matrix/2").empty());
        // The profile keeps each button as the page gave it, not the loop-adjusted bytes the mouse
        // got.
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
        // setKeyMatrix writes exactly one key per button into profile 0 and nothing else.
        QCOMPARE(keys.size(), 16);
        QCOMPARE(numbers(m.stores.stored(0, "keydefine_X7/15")), QList<int>({60, 61, 62, 63}));
    }

    void gettersAnswerFromTheProfile() {
        Mouse m;
        m.ops.setCurrentDPIStage(3);
        m.ops.setRGBLedEffect(ints({2, 5, 6}));
        QVERIFY(m.link.idle());
        QCOMPARE(m.reg("stage"), Bytes{3});
        // The stored list keeps its middle 5 while the mouse gets 2, 2, 2.
        QCOMPARE(m.reg("rgb"), bytesOf({2, 2, 2}));  // breathing, speed 6
        // The log is cleared so the empty-log check at the end shows that the getters never ask
        // the mouse.
        m.link.dev->clearLog();

        QCOMPARE(m.ops.currentDPIStage(), 3);
        QCOMPARE(m.ops.storedLedEffect(), (QVariantList{2u, 5u, 6u}));
        // Profile 4 was never written, so each getter gives its empty default.
        m.profiles.setCurrentProfile(4);
        QCOMPARE(m.ops.currentDPIStage(), 0);
        QVERIFY(m.ops.storedLedEffect().isEmpty());
        QVERIFY(m.ops.dpiSet().isEmpty());
        // 261 - 256 = 5.
        m.profiles.settings(4)->setValue("sensor/stage_X7", 261);  // kept to 8 bits
        QCOMPARE(m.ops.currentDPIStage(), 5);
        QVERIFY(m.link.dev->log().empty());
    }

    // The mouse's rate is kept in its profile and sent; reading it back asks the profile.
    void reportRate() {
        Mouse m;
        QCOMPARE(m.ops.reportRate(), 0);  // nothing stored: 0, without asking the mouse
        QVERIFY(m.link.dev->log().empty());
        m.ops.setReportRate(4);
        QVERIFY(m.link.idle());
        QCOMPARE(m.reg("rate"), Bytes{4});
        QCOMPARE(m.stores.stored(0, "sensor/reportRate_X7").toInt(), 4);
        // Only the profile changes here; the mouse's register still holds 4, and 264 reads back as
        // 264 - 256 = 8.
        m.profiles.settings(0)->setValue("sensor/reportRate_X7", 264);
        m.link.dev->clearLog();
        QCOMPARE(m.ops.reportRate(), 8);
        QVERIFY(m.link.dev->log().empty());
    }

    void whatTheMouseSaysOfItself() {
        Mouse m;
        m.link.dev->setSensorType(2);
        m.link.dev->setSupportedStages(6);
        m.link.dev->setLogoLedKind(0);
        QCOMPARE(m.ops.sensorType(), std::optional<int>(2));
        QCOMPARE(m.ops.stageCount(), std::optional<int>(6));
        // Logo LED kind 0 means the indicator takes palette ids, as in the stage-colour rows.
        QCOMPARE(m.ops.indicatorTakesPaletteIds(), std::optional<bool>(true));
    }

    // Without a mouse nothing is known, and nothing is made up.
    void nothingIsKnownWithoutADevice() {
        Mouse m;
        // With opening failing, each query gives an empty optional rather than a default.
        m.link.dev->setFaults(deviceGone());
        QVERIFY(!m.ops.sensorType());
        QVERIFY(!m.ops.stageCount());
        QVERIFY(!m.ops.indicatorTakesPaletteIds());
    }

    void settersKeepTheProfileWhenTheDeviceIsGone() {
        Mouse m;
        m.link.dev->setFaults(deviceGone());
        m.ops.setCurrentDPIStage(4);
        m.ops.setLED8StageColor(2, ints({1, 2, 3, 4, 5, 6, 7, 0}));
        // The link still drains to idle after the failed sends, and the profile holds both values.
        QVERIFY(m.link.idle());
        QCOMPARE(m.ops.currentDPIStage(), 4);
        QCOMPARE(m.ops.led8StageColor(2).size(), 8);
    }
};

// The tests run without a GUI application object; the moc include below provides the meta-object
// code that the private slots need.
QTEST_GUILESS_MAIN(TestMouseOps)
#include "tst_mouse_ops.moc"
