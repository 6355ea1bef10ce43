// A whole profile put on the simulated mouse, as `x7ctl profile switch` and follow-apps do it:
// the time to the last frame against the protocol's floor (the fixed waits of the frames sent,
// counted by the link), for
// - the switch itself (what x7ctl's command does once it runs),
// - an x7ctl process, started and ended as a user runs it,
// - follow-apps, from the focus change it is told of to the last frame.
// Each profile of a pair differs in every setting, so each switch sends everything.
//
// usage: bench_profile_switch [--runs N]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "ApConfig.h"
#include "FollowApps.h"
#include "GunData.h"
#include "HidLink.h"
#include "LinkProfileTarget.h"
#include "MacroLibrary.h"
#include "MouseSession.h"
#include "MouseSettings.h"
#include "PointerOps.h"
#include "PointerSettings.h"
#include "ProfileStore.h"
#include "SimulatedBus.h"
#include "WindowPresence.h"

namespace {

// The desktop's pointer settings are not what is measured.
struct NoDesktop final : PointerSettings {
    Result setMouseSpeed(unsigned) override { return Result::Applied; }
    Result setWheelScrollLines(unsigned) override { return Result::Applied; }
    Result setDoubleClickTime(unsigned) override { return Result::Applied; }
    Result setAcceleration(bool) override { return Result::Applied; }
    Result acceleration(bool& on) override {
        on = false;
        return Result::Applied;
    }
};

QVariantList ints(std::initializer_list<int> values) {
    QVariantList out;
    for (int v : values)
        out << v;
    return out;
}

// Profiles 1 and 2 differ in rate, DPI, stage, colours, lighting and buttons.
void writeProfiles(const QString& settingDir) {
    QDir().mkpath(settingDir);
    for (int p = 0; p < 2; ++p) {
        QSettings s(settingDir + QStringLiteral("/p%1.bin").arg(p + 1), QSettings::IniFormat);
        s.setValue("sensor/reportRate_X7", p ? 8 : 1);
        s.setValue("sensor/dpi_X7", p ? ints({750, 1500, 3000, 0, 0, 0, 0, 0})
                                      : ints({500, 1000, 2000, 4000, 0, 0, 0, 0}));
        s.setValue("sensor/stage_X7", p ? 2 : 3);
        s.setValue("color_X7/ledEffect", p ? ints({2, 7, 6}) : ints({3, 7, 2}));
        s.setValue("keydefine_X7/3", p ? ints({10, 0xF0, 10, 10}) : ints({1, 0, 0xF3, 0}));
        s.setValue("keydefine_X7/4", p ? ints({0, 1, 6, 0}) : ints({1, 0, 0xF4, 0}));
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

struct Figures {
    std::vector<double> ms, floorMs;
};

void row(const char* what, const Figures& f, bool overFloor30 = false) {
    const double ms = median(f.ms);
    const double floor = median(f.floorMs);
    std::printf("  %-34s %8.1f ms  floor %8.1f ms", what, ms, floor);
    if (overFloor30)
        std::printf("  over the floor %6.1f ms%s\n", ms - floor,
                    ms - floor <= 30 ? "" : " (above 30 ms)");
    else
        std::printf("  ratio %.3f%s\n", ms / floor, ms / floor <= 1.10 ? "" : " (>1.10)");
}

std::shared_ptr<SimulatedBus> memoryMouse() {
    auto bus = std::make_shared<SimulatedBus>();
    bus->addDevice(VirtualDevice::Kind::Mouse);
    return bus;
}

// The stores, the link and the apply of one program, on their own simulated mouse.
struct Program {
    explicit Program(const QString& dataDir, const QString& statePath)
        : bus(statePath.isEmpty() ? memoryMouse() : SimulatedBus::mouseWithState(statePath)),
          hid(bus),
          profiles(dataDir),
          config(dataDir),
          guns(dataDir),
          macros(dataDir, nullptr, [this] { return hid.curDevice(); }),
          pointer(profiles, desktop, hid),
          session(
              hid, profiles, guns, macros, config, [this]() -> PointerOps& { return pointer; },
              MouseSession::sequenceLockIn(dataDir)) {
        hid.readDeviceTable();
        hid.loadSecrecyCode();
    }
    std::shared_ptr<SimulatedBus> bus;
    HidLink hid;
    ProfileStore profiles;
    ApConfig config;
    GunData guns;
    MacroLibrary macros;
    NoDesktop desktop;
    PointerOps pointer;
    MouseSession session;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 9;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[++i]));

    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("modules"));
    writeProfiles(data + QStringLiteral("/setting"));
    // The simulated mouse keeps its registers in a file that every process shares, saved and
    // synced after each frame: a cost a real mouse does not have. In memory (/dev/shm) where
    // there is one, so the figures are the program's.
    QTemporaryDir stateDir(QDir(QStringLiteral("/dev/shm")).exists()
                               ? QStringLiteral("/dev/shm/x7-bench-XXXXXX")
                               : dir.filePath(QStringLiteral("state-XXXXXX")));
    const QString state = stateDir.filePath(QStringLiteral("state.ini"));

    std::printf("whole profile switch on the simulated mouse, median of %d\n", runs);
    Figures inProcess, process, follow;
    {
        Program p(data, QString());
        for (int run = 0; run < runs; ++run) {
            const qint64 floor0 = p.hid.protocolFloorUs();
            QElapsedTimer t;
            t.start();
            QString error;
            if (!p.session.apply(run % 2, MouseSettings::All, &error)) {
                std::fprintf(stderr, "switch failed: %s\n", qPrintable(error));
                return 1;
            }
            inProcess.ms.push_back(t.nsecsElapsed() / 1e6);
            inProcess.floorMs.push_back((p.hid.protocolFloorUs() - floor0) / 1e3);
        }
    }
    row("switch (x7ctl's work)", inProcess);

    // x7ctl as a user runs it: a copy beside a modules/ folder of its own.
    const QString exe = dir.filePath(QStringLiteral("x7ctl"));
    QFile::copy(QStringLiteral(X7CTL_PATH), exe);
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char* file : {"setting/apConfig.bin", "setting/apConfigD.bin", "setting/pD.bin"}) {
        const QString to = data + u'/' + QLatin1String(file);
        QFile::copy(QStringLiteral(X7_MODULES_DIR "/") + QLatin1String(file), to);
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    for (int run = 0; run < runs; ++run) {
        QProcess x7ctl;
        QElapsedTimer t;
        t.start();
        x7ctl.start(exe, {QStringLiteral("--simulate=") + state, QStringLiteral("profile"),
                          QStringLiteral("switch"), QString::number(run % 2 + 1)});
        if (!x7ctl.waitForFinished(60000) || x7ctl.exitCode() != 0) {
            std::fprintf(stderr, "x7ctl failed: %s\n", x7ctl.readAllStandardError().constData());
            return 1;
        }
        process.ms.push_back(t.nsecsElapsed() / 1e6);
        // The same frames as the switch in this process.
        process.floorMs.push_back(inProcess.floorMs[size_t(run) % inProcess.floorMs.size()]);
    }
    row("x7ctl profile switch (process)", process);

    {
        Program p(data, state);
        const QString rules = dir.filePath(QStringLiteral("apps.ini"));
        QFile f(rules);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("[apps]\ngame = 2\neditor = 1\n");
        f.close();
        WindowPresence window(QStringLiteral("X7 profile switch benchmark"));
        LinkProfileTarget target(p.session, p.profiles, p.config);
        FollowApps following(rules, target, window);
        for (int run = 0; run < runs; ++run) {
            const qint64 floor0 = p.hid.protocolFloorUs();
            QElapsedTimer t;
            t.start();
            following.focusChanged({run % 2 ? QStringLiteral("editor") : QStringLiteral("game"),
                                    QString(), QString()});
            // The switch runs to its last frame inside the call.
            follow.ms.push_back(t.nsecsElapsed() / 1e6);
            follow.floorMs.push_back((p.hid.protocolFloorUs() - floor0) / 1e3);
        }
    }
    row("follow-apps (focus to last frame)", follow, true);
    return 0;
}
