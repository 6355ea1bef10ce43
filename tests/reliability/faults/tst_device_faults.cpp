// Every command of both command sets, and x7ctl's device commands, under every fault of the
// simulated device, driven by seeded random choices: no call waits past its bound, the
// command lock is always released and no handle is left open, a write that did not reach the
// device is counted, a read never claims an answer it did not get, a failed read fails as it
// would with the device gone, and after a replug the device works again.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "Commands.h"
#include "CtlCopy.h"
#include "FaultList.h"
#include "Harness.h"
#include "LinkFixture.h"

using Kind = VirtualDevice::Kind;
using namespace commands;

namespace {

// The faults of the simulated device, as their switches read. Counters (unplug, failreport)
// are drawn per call.
const QStringList kFaults = {"late=30",     "late=long", "missing=1",  "short",    "badsum",
                             "code=999999", "unplug",    "failreport", "failopen", "gone"};

// The short run waits less for each input report than the program does; the long run
// (scripts/soak) keeps the program's own bound.
int readBound() {
    return harness::scaled(1) > 1 ? HidLink::kBulkReadTimeoutMs : 150;
}

struct Figures {
    int injected = 0, calls = 0, hangs = 0, falseSuccesses = 0, wrongFailures = 0, locksLeft = 0,
        replugFailures = 0, uncountedWrites = 0;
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
    // The sets also edit the profile: a copy of x7ctl keeps that out of the build's folder.
    CtlCopy ctl_{QStringLiteral(X7CTL_PATH), QStringLiteral(X7_MODULES_DIR)};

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
        QVERIFY2(FaultList::parse(fault, &f, nullptr), qPrintable(fault));
        link.dev->setFaults(f);
        ++fig_.injected;
        ++fig_.calls;
        const int rl = kind == Kind::Mouse ? 32 : 64;
        const int reports = (cmd.length + rl - 1) / rl;
        const int bound = lateOf(fault) + readBound() * (reports + 1) + 800;
        Outcome out;
        bool idle = true;
        const int failuresBefore = link.hid->writeFailures();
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
        if (!cmd.read) {
            // A write that did not reach the device whole is counted, never passed off as sent.
            const bool counted = link.hid->writeFailures() > failuresBefore;
            if (!counted && (!out.ok || !link.hid->lastWriteOk())) {
                ++fig_.uncountedWrites;
                qWarning("uncounted write failure: %s under %s", cmd.name, qPrintable(fault));
            }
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
        } else if (out.error != ReadError::Failed) {
            // Failed: none of these faults answers later than a command's deadline and nothing
            // else holds the link, so the failure is the exchange's own, as with the device
            // gone; never "busy" or "does not answer".
            ++fig_.wrongFailures;
            qWarning("failed as %s: %s under %s", qPrintable(readErrorText(out.error)), cmd.name,
                     qPrintable(fault));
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
        p.start(ctl_.path(), QStringList{"--simulate=" + state} + args);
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
        const std::vector<Command> all = commands::all();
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
                          QStringLiteral("wrong failure kinds %1").arg(fig_.wrongFailures),
                          QStringLiteral("locks left %1").arg(fig_.locksLeft),
                          QStringLiteral("uncounted write failures %1").arg(fig_.uncountedWrites),
                          QStringLiteral("replug failures %1").arg(fig_.replugFailures)});
        QCOMPARE(fig_.hangs, 0);
        QCOMPARE(fig_.falseSuccesses, 0);
        QCOMPARE(fig_.wrongFailures, 0);
        QCOMPARE(fig_.locksLeft, 0);
        QCOMPARE(fig_.uncountedWrites, 0);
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
                const QString hz = QString::number(125 << rng.below(4));
                // Values the simulated mouse's sensor takes, in 250-DPI steps.
                QStringList dpi = {"dpi", "set"};
                for (int stage = rng.between(1, 4); stage > 0; --stage)
                    dpi << QString::number(250 * rng.between(1, 8));
                std::vector<QStringList> all = {QStringList{"rate", "set", hz},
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
                             : r.out == truth.out;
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

    // A mouse that never answers in time: every x7ctl command that reaches it ends within its
    // deadline and the kernel's time for the transfer under way, with exit 1, never with the
    // device's late answer.
    void x7ctlWithASilentDevice() {
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("state.ini"));
        harness::Random rng(harness::seed(15003));
        const std::vector<QStringList> all = {
            {"rate", "get"},        {"dpi", "get"}, {"profile", "switch", "2"},
            {"rate", "set", "500"}, {"echo"},       {"keymatrix", "get"}};
        // The device would answer after this long; a run that waits for it hangs.
        const int late = 20000;
        const int bound = late * 3 / 4;
        int runs = 0, hangs = 0, falseSuccesses = 0;
        qint64 longest = 0;
        const int count = harness::scaled(2);
        for (int i = 0; i < count; ++i) {
            const QStringList args = i < int(all.size()) ? all[i] : rng.pick(all);
            ++runs;
            QElapsedTimer timer;
            timer.start();
            const Run r = x7ctl(state, args, QStringLiteral("late=%1").arg(late));
            const qint64 took = timer.elapsed();
            longest = std::max(longest, took);
            if (r.status < 0 || took >= bound) {
                ++hangs;
                qWarning("hang: x7ctl %s (%lld ms)", qPrintable(args.join(' ')), took);
            } else if (r.status != 1) {
                ++falseSuccesses;
                qWarning("x7ctl %s: status %d: %s", qPrintable(args.join(' ')), r.status,
                         qPrintable(r.out));
            }
        }
        harness::summary(
            QStringLiteral("silent device"),
            {QStringLiteral("runs %1").arg(runs), QStringLiteral("longest run %1 ms").arg(longest),
             QStringLiteral("hangs %1").arg(hangs),
             QStringLiteral("false successes %1").arg(falseSuccesses)});
        QCOMPARE(hangs, 0);
        QCOMPARE(falseSuccesses, 0);
    }
};

QTEST_GUILESS_MAIN(TestDeviceFaults)
#include "tst_device_faults.moc"
