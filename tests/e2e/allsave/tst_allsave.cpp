// ALL SAVE in the real x7config, clicked as a person clicks it, for a profile that holds every
// kind of setting: the frames that change the simulated mouse (X7_SIM_WIRE_LOG) must be those
// of allsave.wire, byte for byte and in order, and the registers it ends with (payloads
// included) those of allsave.registers. The reads are left out: the pages read what they show
// when they are first built, so where they fall depends on which pages were open before, and
// the link check's echo carries random bytes. With X7_ALLSAVE_RECORD naming a file the frames
// and registers are written there (and to FILE.registers) instead, to record the fixtures anew
// after a deliberate change.
#include <QFile>
#include <QSettings>
#include <QtTest>
#include <utility>

#include "SceneDriver.h"

namespace {

const QStringList kProbed{QStringLiteral("allSaveButton"), QStringLiteral("notTakenOk"),
                          QStringLiteral("statusMarkText")};

QStringList ints(std::initializer_list<int> values) {
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out;
}

// Profile 1 as the pages keep it: a rate, three DPI stages with the second current, RGB and
// palette colours, breathing light, and buttons of every kind (keys, a combo, media, mouse
// and DPI functions, a fire key, the gun switch, the light switch, off).
void fillProfile(const QString& path) {
    QSettings p(path, QSettings::IniFormat);
    p.setValue("sensor/reportRate_X7", 8);
    p.setValue("sensor/dpi_X7", ints({750, 1500, 3000, 0, 0, 0, 0, 0}));
    p.setValue("sensor/stage_X7", 2);
    p.setValue("sensor/cursorSpeed_X7", 7);
    p.setValue("sensor/verticalScrollSpeed_X7", 3);
    p.setValue("sensor/doubleClickSpeed_X7", 6);
    QStringList rgb;
    for (int i = 0; i < 8; ++i)
        rgb << QString::number(30 * i) << QStringLiteral("100") << QStringLiteral("200");
    p.setValue("color_X7/type1", rgb);
    p.setValue("color_X7/type2", ints({7, 6, 5, 4, 3, 2, 1, 0}));
    p.setValue("color_X7/ledEffect", ints({2, 7, 6}));
    const QList<QStringList> buttons = {
        ints({1, 0, 0xF0, 0}),    ints({1, 0, 0xF1, 0}), ints({1, 0, 0xF2, 0}),
        ints({10, 0xF0, 10, 10}), ints({0, 1, 6, 0}),    ints({3, 0, 0xCD, 0}),
        ints({0, 0, 0x3E, 0}),    ints({4, 0, 1, 0}),    ints({4, 0, 2, 0}),
        ints({8, 0, 1, 5}),       ints({0x0B, 0, 0, 0}), ints({0, 0, 0, 0}),
        ints({7, 0, 1, 0}),       ints({7, 0, 2, 0}),    ints({0, 4, 0x1D, 0}),
        ints({1, 0, 0xF4, 0})};
    for (int b = 0; b < buttons.size(); ++b)
        p.setValue(QStringLiteral("keydefine_X7/%1").arg(b), buttons[b]);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The frames of a wire log that change the mouse (commands below 80H, not the echo).
QStringList writesOf(const QByteArray& log) {
    QStringList out;
    for (const QByteArray& line : log.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() > 1 && words[1] != "00" && words[1].toInt(nullptr, 16) < 0x80)
            out << QString::fromLatin1(line);
    }
    return out;
}

// The simulated mouse's registers, one "name=hex" line each.
QStringList registersOf(const QString& state) {
    QSettings ini(state, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("mouse"));
    QStringList out;
    for (const QString& key : ini.allKeys())
        if (!key.startsWith(QLatin1String("config/")))
            out << key + u'=' + ini.value(key).toString();
    out.sort();
    return out;
}

// Switches the simulated mouse's faults through its state file, as a tester does while the
// window runs.
void setFaults(const QString& state, const QString& faults) {
    QSettings ini(state, QSettings::IniFormat);
    ini.setValue(QStringLiteral("mouse/config/faults"), faults);
    ini.sync();
}

QStringList fixture(const QString& path) {
    QStringList lines = QString::fromLatin1(readAll(path)).split(u'\n');
    lines.removeAll(QString());
    return lines;
}

}  // namespace

class TestAllSave : public QObject {
    Q_OBJECT
    SceneDriver scene_{QStringLiteral(X7_ARTIFACT_DIR)};

private slots:
    void initTestCase() { scene_.open(); }

    void allSaveSendsTheRecordedFrames() {
        SceneInstall install(1);
        fillProfile(install.modulesPath(QStringLiteral("setting/p1.bin")));
        const QString state = install.state();
        const QString wire = state + QStringLiteral(".wire");
        QProcessEnvironment env = SceneDriver::probing(kProbed);
        env.insert(QStringLiteral("X7_SIM_WIRE_LOG"), wire);
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state}, env);
        QVERIFY2(scene_.start(run), qPrintable(run.text()));
        QVERIFY2(scene_.waitClickable(QStringLiteral("allSaveButton")), qPrintable(run.text()));

        const qsizetype before = readAll(wire).size();
        scene_.click(QStringLiteral("allSaveButton"));
        // The press-gun parameters (04H) are the last frame.
        QByteArray frames;
        QVERIFY2(scene_.waitUntil([&] {
            frames = readAll(wire).mid(before);
            return frames.contains("mouse 04 ") && scene_.probe().settled;
        }),
                 frames.constData());
        scene_.close();

        const QStringList writes = writesOf(frames);
        const QStringList registers = registersOf(state);
        const QString record = qEnvironmentVariable("X7_ALLSAVE_RECORD");
        if (!record.isEmpty()) {
            for (const auto& [path, lines] :
                 {std::pair{record, writes}, {record + QStringLiteral(".registers"), registers}}) {
                QFile out(path);
                QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
                out.write(lines.join(u'\n').toLatin1() + '\n');
            }
            return;
        }
        QCOMPARE(writes, fixture(QStringLiteral(X7_ALLSAVE_FIXTURE)));
        QCOMPARE(registers, fixture(QStringLiteral(X7_ALLSAVE_FIXTURE ".registers")));
    }

    // The mouse drops out while the window is open: ALL SAVE says what did not reach it, the
    // window waits for it instead of closing, and once it is back the next ALL SAVE puts the
    // whole profile on it, without a restart.
    void allSaveReachesTheMouseOnceItIsBack() {
        SceneInstall install(1);
        fillProfile(install.modulesPath(QStringLiteral("setting/p1.bin")));
        const QString state = install.state();
        const QString wire = state + QStringLiteral(".wire");
        QProcessEnvironment env = SceneDriver::probing(kProbed);
        env.insert(QStringLiteral("X7_SIM_WIRE_LOG"), wire);
        Run run(install, {QStringLiteral("--verbose"), QStringLiteral("--simulate=") + state}, env);
        QVERIFY2(scene_.start(run), qPrintable(run.text()));
        QVERIFY2(scene_.waitClickable(QStringLiteral("allSaveButton")), qPrintable(run.text()));

        setFaults(state, QStringLiteral("gone"));
        scene_.click(QStringLiteral("allSaveButton"));
        QVERIFY2(scene_.waitLog(QStringLiteral("scene not taken shown")), qPrintable(run.text()));
        QVERIFY2(scene_.waitClickable(QStringLiteral("notTakenOk")), qPrintable(run.text()));
        scene_.click(QStringLiteral("notTakenOk"));
        QVERIFY2(scene_.waitLog(QStringLiteral("scene status WAITING FOR THE MOUSE")),
                 qPrintable(run.text()));
        QVERIFY2(scene_.waitSettled([](const ProbeState& s) {
            return s.clickable(QStringLiteral("allSaveButton")) &&
                   s.clickable(QStringLiteral("statusMarkText"));
        }),
                 qPrintable(run.text()));
        scene_.saveShot(QStringLiteral("waiting-for-the-mouse.png"));
        QCOMPARE(run.process.state(), QProcess::Running);

        setFaults(state, QString());
        const qsizetype before = readAll(wire).size();
        scene_.click(QStringLiteral("allSaveButton"));
        QByteArray frames;
        QVERIFY2(scene_.waitUntil([&] {
            frames = readAll(wire).mid(before);
            return frames.contains("mouse 04 ") && scene_.probe().settled;
        }),
                 qPrintable(run.text()));
        QVERIFY2(scene_.waitLog(QStringLiteral("scene status SENT TO THE MOUSE")),
                 qPrintable(run.text()));
        scene_.saveShot(QStringLiteral("sent-to-the-mouse.png"));
        QCOMPARE(run.count(QStringLiteral("scene not taken shown")), 1);
        QVERIFY(run.text().contains(QStringLiteral("scene status THE MOUSE IS BACK")));
        scene_.close();

        QCOMPARE(writesOf(frames), fixture(QStringLiteral(X7_ALLSAVE_FIXTURE)));
        QCOMPARE(registersOf(state), fixture(QStringLiteral(X7_ALLSAVE_FIXTURE ".registers")));
    }
};

QTEST_GUILESS_MAIN(TestAllSave)
#include "tst_allsave.moc"
