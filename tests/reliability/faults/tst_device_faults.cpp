// Every command of both command sets, and x7ctl's device commands, under every fault of the
// simulated device, driven by seeded random choices: no call waits past its bound, the
// command lock is always released and no handle is left open, a read never claims an answer
// it did not get, a failed read hands back what its failure path promises, and after a
// replug the device works again.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "FaultSpec.h"
#include "Harness.h"
#include "LinkFixture.h"

using Kind = VirtualDevice::Kind;

namespace {

struct Outcome {
    bool ok = false;
    Bytes values;
};
using Caller = std::function<Outcome(Hid_Thread&, const Bytes&)>;

struct Command {
    const char* name;
    Kind kind;
    bool read;
    int length;             // payload bytes
    bool partialOnFailure;  // a failed block read may keep reports that did arrive
    Caller call;
};

// Caller values and parameters all come from `in`, so a call can be repeated exactly.
std::vector<Command> commands() {
    auto writeOk = [](Hid_Thread&) { return Outcome{true, {}}; };
    std::vector<Command> c;
    auto w = [&](const char* name, Kind k, int length, std::function<void(Hid_Thread&, Bytes)> f) {
        c.push_back({name, k, false, length, false, [f, writeOk](Hid_Thread& h, const Bytes& in) {
                         f(h, in);
                         return writeOk(h);
                     }});
    };
    auto r = [&](const char* name, Kind k, int length, bool partial, Caller f) {
        c.push_back({name, k, true, length, partial, std::move(f)});
    };
    for (Kind k : {Kind::Mouse, Kind::Keyboard}) {
        w("01H", k, 0, [](Hid_Thread& h, Bytes in) { h.hid_01H_SetReportRate(in[0]); });
        w("02H", k, 0, [](Hid_Thread& h, Bytes in) { h.hid_02H_SetCurrentProfile(in[0] % 10); });
        w("03H keyboard option", k, 0,
          [](Hid_Thread& h, Bytes in) { h.hid_03H_SetKeyboardoption(in[0], in[1], in[2], in[3]); });
        w("04H", k, 0, [](Hid_Thread& h, Bytes in) {
            h.hid_04H_SetButtonSensitivity(in[0], in[1], in[2], in[3], in[4] % 4);
        });
        r("81H", k, 0, false, [](Hid_Thread& h, const Bytes& in) {
            uchar v = in[0];
            h.hid_81H_GetReportRate(v);
            return Outcome{h.lastReadOk(), {v}};
        });
        r("82H", k, 0, false, [](Hid_Thread& h, const Bytes& in) {
            uchar v = in[0];
            h.hid_82H_GetCurrentProfile(v);
            return Outcome{h.lastReadOk(), {v}};
        });
        r("83H keyboard option", k, 0, false, [](Hid_Thread& h, const Bytes& in) {
            uchar a = in[0], b = in[1], cc = in[2], d = in[3];
            h.hid_83H_GetKeyboardoption(a, b, cc, d);
            return Outcome{h.lastReadOk(), {a, b, cc, d}};
        });
        r("00H echo", k, 0, false, [](Hid_Thread& h, const Bytes& in) {
            uchar a = in[0], b = in[1], cc = in[2], d = in[3];
            const bool ok = h.hid_00H_GetSecrecyCode(a, b, cc, d);
            return Outcome{ok, {a, b, cc, d}};
        });
    }
    const Kind m = Kind::Mouse;
    w("03H function option", m, 0,
      [](Hid_Thread& h, Bytes in) { h.hid_03H_SetFunctionOption(in[0], in[1], in[2], in[3]); });
    w("07H LED instruct", m, 0, [](Hid_Thread& h, Bytes in) {
        h.hid_07H_SetLEDInstructFunction(in[0] % 2, in[1], in[2], in[3]);
    });
    w("0BH", m, 0, [](Hid_Thread& h, Bytes in) { h.hid_0BH_SetCurrentDPIStage(in[0] % 8); });
    w("0DH RGB", m, 0,
      [](Hid_Thread& h, Bytes in) { h.hid_0DH_SetRGBLedEffect(in[0], in[1], in[2]); });
    w("10H", m, 24,
      [](Hid_Thread& h, Bytes in) { h.hid_10H_SetLED8StageColor(in[0] % 3, in.data() + 8); });
    w("11H", m, 8,
      [](Hid_Thread& h, Bytes in) { h.hid_11H_SetDPISet(1 + in[0] % 8, in.data() + 8); });
    w("12H", m, 64,
      [](Hid_Thread& h, Bytes in) { h.hid_12H_SetKeyMatrix(in.data() + 8, 1 + in[0] % 4); });
    w("13H", m, 128,
      [](Hid_Thread& h, Bytes in) { h.hid_13H_SetMacroKey(1 + in[0] % 12, in.data() + 8); });
    r("83H function option", m, 0, false, [](Hid_Thread& h, const Bytes& in) {
        uchar a = in[0], b = in[1], cc = in[2];
        h.hid_83H_GetFunctionOption(a, b, cc);
        return Outcome{h.lastReadOk(), {a, b, cc}};
    });
    r("87H", m, 0, false, [](Hid_Thread& h, const Bytes& in) {
        uchar a = in[1], b = in[2], cc = in[3];
        const bool ok = h.hid_87H_GetLEDInstructFunction(in[0] % 2, a, b, cc);
        return Outcome{ok, {a, b, cc}};
    });
    r("8BH", m, 0, false, [](Hid_Thread& h, const Bytes& in) {
        uchar a = in[0];
        h.hid_8BH_GetCurrentDPIStage(a);
        return Outcome{h.lastReadOk(), {a}};
    });
    r("8DH RGB", m, 0, false, [](Hid_Thread& h, const Bytes& in) {
        uchar a = in[0], b = in[1], cc = in[2];
        h.hid_8DH_GetRGBLedEffect(a, b, cc);
        return Outcome{h.lastReadOk(), {a, b, cc}};
    });
    r("90H", m, 24, true, [](Hid_Thread& h, const Bytes& in) {
        Bytes b(in.begin() + 8, in.begin() + 32);
        h.hid_90H_GetLED8StageColor(in[0] % 3, b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("91H DPI", m, 8, false, [](Hid_Thread& h, const Bytes& in) {
        uchar stages = in[0];
        Bytes b(in.begin() + 8, in.begin() + 16);
        const bool ok = h.hid_91H_GetDPISet(stages, b.data());
        b.push_back(stages);
        return Outcome{ok, b};
    });
    r("92H matrix", m, 64, true, [](Hid_Thread& h, const Bytes& in) {
        Bytes b(in.begin() + 8, in.begin() + 72);
        h.hid_92H_GetKeyMatrix(b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("93H", m, 128, true, [](Hid_Thread& h, const Bytes& in) {
        Bytes b(in.begin() + 8, in.begin() + 136);
        h.hid_93H_GetMacroKey(1 + in[0] % 12, b.data());
        return Outcome{h.lastReadOk(), b};
    });
    const Kind k = Kind::Keyboard;
    w("07H indicator", k, 0,
      [](Hid_Thread& h, Bytes in) { h.hid_07H_SetControlIndicatorLight(in[0], in[1]); });
    w("08H", k, 0, [](Hid_Thread& h, Bytes in) {
        h.hid_08H_SetLEDType(in[0], in[1], in[2], in[3], in[4], in[5]);
    });
    w("09H", k, 0, [](Hid_Thread& h, Bytes in) { h.hid_09H_SetKeyboardMode(in[0]); });
    w("0DH matrix", k, 512, [](Hid_Thread& h, Bytes in) { h.hid_0DH_SetKeyMatrix(in.data()); });
    w("0EH", k, 21, [](Hid_Thread& h, Bytes in) { h.hid_0EH_SetKeyOnOff(in.data() + 8); });
    w("11H macro", k, 192,
      [](Hid_Thread& h, Bytes in) { h.hid_11H_SetMacroKey(in[0] % 35, in.data() + 8); });
    w("12H picture", k, 512,
      [](Hid_Thread& h, Bytes in) { h.hid_12H_SetUserPicture(in[0] % 5, in[1], in.data()); });
    w("13H recovery", k, 0, [](Hid_Thread& h, Bytes) { h.hid_13H_SetRecoveryData(); });
    w("14H", k, 0,
      [](Hid_Thread& h, Bytes in) { h.hid_14H_SetColor(in[0] % 8, in[1], in[2], in[3]); });
    r("80H", k, 0, false, [](Hid_Thread& h, const Bytes&) {
        QString v = QStringLiteral("x");
        h.hid_80H_GetFWVersion(v);
        const QByteArray t = v.toLatin1();
        return Outcome{h.lastReadOk(), Bytes(t.begin(), t.end())};
    });
    r("84H", k, 0, false, [](Hid_Thread& h, const Bytes& in) {
        uchar a = in[0], b = in[1], cc = in[2], d = in[3];
        h.hid_84H_GetButtonSensitivity(a, b, cc, d);
        return Outcome{h.lastReadOk(), {a, b, cc, d}};
    });
    r("88H", k, 0, false, [](Hid_Thread& h, const Bytes& in) {
        uchar a = in[0], b = in[1], cc = in[2], d = in[3], e = in[4];
        h.hid_88H_GetLEDType(a, b, cc, d, e);
        return Outcome{h.lastReadOk(), {a, b, cc, d, e}};
    });
    r("89H", k, 0, false, [](Hid_Thread& h, const Bytes& in) {
        uchar a = in[0];
        h.hid_89H_GetKeyboardMode(a);
        return Outcome{h.lastReadOk(), {a}};
    });
    r("8DH matrix", k, 512, true, [](Hid_Thread& h, const Bytes& in) {
        Bytes b = in;
        h.hid_8DH_GetKeyMatrix(b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("8EH", k, 21, true, [](Hid_Thread& h, const Bytes& in) {
        Bytes b(in.begin(), in.begin() + 21);
        h.hid_8EH_GetKeyOnOff(b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("91H macro", k, 192, true, [](Hid_Thread& h, const Bytes& in) {
        Bytes b(in.begin() + 8, in.begin() + 200);
        h.hid_91H_GetMacroKey(in[0] % 35, b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("92H picture", k, 512, true, [](Hid_Thread& h, const Bytes& in) {
        Bytes b = in;
        h.hid_92H_GetUserPicture(in[0] % 5, b.data());
        return Outcome{h.lastReadOk(), b};
    });
    r("94H", k, 0, false, [](Hid_Thread& h, const Bytes& in) {
        uchar a = in[1], b = in[2], cc = in[3];
        h.hid_94H_GetColor(in[0] % 8, a, b, cc);
        return Outcome{h.lastReadOk(), {a, b, cc}};
    });
    return c;
}

// The faults of the simulated device, as their switches read. Counters (unplug, failreport)
// are drawn per call.
const QStringList kFaults = {"late=30",     "late=long", "missing=1",  "short",    "badsum",
                             "code=999999", "unplug",    "failreport", "failopen", "gone"};

// The short run waits less for each input report than the program does; the long run
// (scripts/soak) keeps the program's own bound.
int readBound() {
    return harness::scaled(1) > 1 ? Hid_Thread::kBulkReadTimeoutMs : 150;
}

struct Figures {
    int injected = 0, calls = 0, hangs = 0, falseSuccesses = 0, wrongFailures = 0, locksLeft = 0,
        replugFailures = 0;
    qint64 longest = 0;
};

QString faultText(const QString& fault, harness::Random& rng) {
    if (fault == QLatin1String("late=long"))  // later than the read's time-out
        return QStringLiteral("late=%1").arg(readBound() + 100);
    if (fault == QLatin1String("unplug") || fault == QLatin1String("failreport"))
        return fault + QLatin1Char('=') + QString::number(rng.between(1, 5));
    return fault;
}

int lateOf(const QString& text) {
    return text.startsWith(QLatin1String("late=")) ? text.mid(5).toInt() : 0;
}

}  // namespace

class TestDeviceFaults : public QObject {
    Q_OBJECT
    Figures fig_;
    Figures cli_;

    void replug(Link& link, Kind kind) {
        link.dev->setFaults({});
        link.hid->readDeviceTable(kind == Kind::Mouse ? kDeviceTableResource
                                                      : link.keyboardTable());
        if (!link.hid->chkDeviceIsEnCode())
            ++fig_.replugFailures;
    }

    void runOne(Link& link, Kind kind, const Command& cmd, const QString& fault,
                harness::Random& rng) {
        Bytes in(512);
        for (auto& b : in)
            b = rng.byte();
        VirtualDevice::Faults f;
        QVERIFY2(FaultSpec::parse(fault, &f, nullptr), qPrintable(fault));
        link.dev->setFaults(f);
        ++fig_.injected;
        ++fig_.calls;
        const int rl = kind == Kind::Mouse ? 32 : 64;
        const int reports = (cmd.length + rl - 1) / rl;
        const int bound = lateOf(fault) + readBound() * (reports + 1) + 800;
        Outcome out;
        bool idle = true;
        const harness::Timed t = harness::watch(
            bound,
            [&] {
                out = cmd.call(*link.hid, in);
                if (!cmd.read)
                    idle = link.hid->waitIdle(bound);
            },
            [&] {
                VirtualDevice::Faults gone;
                gone.disappeared = true;
                link.dev->setFaults(gone);
            });
        fig_.longest = std::max(fig_.longest, t.ms);
        if (t.hung || !idle) {
            ++fig_.hangs;
            qWarning("hang: %s under %s (%lld ms)", cmd.name, qPrintable(fault), t.ms);
        }
        if (!link.hid->cmdDone.load() || link.bus->openHandles() != 0) {
            ++fig_.locksLeft;
            qWarning("lock or handle left: %s under %s", cmd.name, qPrintable(fault));
        }
        replug(link, kind);
        if (!cmd.read)
            return;
        if (out.ok) {
            // Claimed an answer: it must be the device's own.
            const Outcome truth = cmd.call(*link.hid, in);
            if (!truth.ok || truth.values != out.values) {
                ++fig_.falseSuccesses;
                qWarning("false success: %s under %s", cmd.name, qPrintable(fault));
            }
        } else if (!cmd.partialOnFailure) {
            // Failed: what it hands back must be its failure path's values.
            VirtualDevice::Faults gone;
            gone.disappeared = true;
            link.dev->setFaults(gone);
            const Outcome failed = cmd.call(*link.hid, in);
            replug(link, kind);
            if (failed.ok || failed.values != out.values) {
                ++fig_.wrongFailures;
                qWarning("failure values differ: %s under %s", cmd.name, qPrintable(fault));
            }
        }
    }

    struct Run {
        int status = -1;
        QString out, err;
    };
    Run x7ctl(const QString& state, const QStringList& args, const QString& faults) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("X7_SIM_FAULTS"), faults);
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("X7CTL"), QStringList{"--simulate=" + state} + args);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(p.readAllStandardError()).trimmed()};
    }

private slots:
    // Both command sets, every command, under each fault.
    void commandsUnderFaults() {
        harness::Random rng(harness::seed(15001));
        const std::vector<Command> all = commands();
        const int perFault = harness::scaled(2);
        for (Kind kind : {Kind::Mouse, Kind::Keyboard}) {
            Link link(kind);
            link.hid->setBulkReadTimeout(readBound());
            std::vector<Command> mine;
            std::copy_if(all.begin(), all.end(), std::back_inserter(mine),
                         [kind](const Command& c) { return c.kind == kind; });
            // Every command once under a random fault, then random ones per fault.
            for (const Command& cmd : mine)
                runOne(link, kind, cmd, faultText(kFaults[rng.below(kFaults.size())], rng), rng);
            for (const QString& fault : kFaults) {
                for (int i = 0; i < perFault; ++i)
                    runOne(link, kind, rng.pick(mine), faultText(fault, rng), rng);
            }
        }
        harness::summary(QStringLiteral("device faults"),
                         {QStringLiteral("faults injected %1").arg(fig_.injected),
                          QStringLiteral("longest wait %1 ms").arg(fig_.longest),
                          QStringLiteral("hangs %1").arg(fig_.hangs),
                          QStringLiteral("false successes %1").arg(fig_.falseSuccesses),
                          QStringLiteral("wrong failure values %1").arg(fig_.wrongFailures),
                          QStringLiteral("locks left %1").arg(fig_.locksLeft),
                          QStringLiteral("replug failures %1").arg(fig_.replugFailures)});
        QCOMPARE(fig_.hangs, 0);
        QCOMPARE(fig_.falseSuccesses, 0);
        QCOMPARE(fig_.wrongFailures, 0);
        QCOMPARE(fig_.locksLeft, 0);
        QCOMPARE(fig_.replugFailures, 0);
    }

    // x7ctl under faults switched on from outside: exit 0 only with the device's own values.
    void x7ctlUnderFaults() {
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("state.ini"));
        harness::Random rng(harness::seed(15002));
        const QStringList faults = {"late=30", "missing=1",  "short",    "badsum", "code=999999",
                                    "unplug",  "failreport", "failopen", "gone"};
        int injected = 0, falseSuccesses = 0, runs = 0;
        qint64 longest = 0;
        const int rounds = harness::scaled(1);
        for (int round = 0; round < rounds; ++round) {
            for (const QString& fault : faults) {
                const QString text = faultText(fault, rng);
                const uint8_t rate = static_cast<uint8_t>(1 << rng.below(4));
                const QString rateHex =
                    QStringLiteral("%1").arg(rate, 2, 16, QLatin1Char('0')).toUpper();
                const QStringList dpi = {
                    "dpi", "set", "4",
                    QStringLiteral("%1").arg(rng.between(1, 0x7F), 2, 16, QLatin1Char('0'))};
                std::vector<QStringList> all = {QStringList{"rate", "set", rateHex},
                                                dpi,
                                                QStringList{"rate", "get"},
                                                QStringList{"dpi", "get"},
                                                QStringList{"options", "get"},
                                                QStringList{"keymatrix", "get"},
                                                QStringList{"echo"}};
                for (int pick = 0; pick < 3; ++pick) {
                    const QStringList args = rng.pick(all);
                    ++injected;
                    ++runs;
                    QElapsedTimer timer;
                    timer.start();
                    const Run r = x7ctl(state, args, text);
                    longest = std::max(longest, timer.elapsed());
                    QVERIFY2(r.status == 0 || r.status == 1,
                             qPrintable(args.join(' ') + " under " + text + ": " + r.err));
                    if (r.status != 0)
                        continue;
                    // Exit 0: what it printed must be what the device holds.
                    QStringList clean = args;
                    if (clean.size() > 1 && clean[1] == QLatin1String("set"))
                        clean = QStringList{clean[0], "get"};
                    const Run truth = x7ctl(state, clean, QString());
                    QCOMPARE(truth.status, 0);
                    const bool echo = args.first() == QLatin1String("echo");
                    const bool same =
                        echo ? r.out.endsWith(QLatin1String("link good")) &&
                                   r.out.section(QLatin1String(", received "), 0, 0).mid(5) ==
                                       r.out.section(QLatin1String(", received "), 1).left(11)
                             : (args.first() == QLatin1String("dpi")
                                    ? r.out.section(' ', 1) == truth.out.section(' ', 1)
                                    : r.out == truth.out);
                    if (!same) {
                        ++falseSuccesses;
                        qWarning("false success: x7ctl %s under %s: %s (device: %s)",
                                 qPrintable(args.join(' ')), qPrintable(text), qPrintable(r.out),
                                 qPrintable(truth.out));
                    }
                }
            }
        }
        harness::summary(
            QStringLiteral("x7ctl under faults"),
            {QStringLiteral("faults injected %1").arg(injected),
             QStringLiteral("runs %1").arg(runs), QStringLiteral("longest run %1 ms").arg(longest),
             QStringLiteral("false successes %1").arg(falseSuccesses)});
        QCOMPARE(falseSuccesses, 0);
    }
};

QTEST_GUILESS_MAIN(TestDeviceFaults)
#include "tst_device_faults.moc"
