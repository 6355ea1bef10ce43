// Start-up cost of x7config against a mouse configurator users already know (Piper) and
// against the floor of our own stack (bench_floor: a bare 1000 x 600 QQuickWidget with one
// picture, same Qt), taken in turns on the same X server: the time from exec to the first
// mapped top-level window, and the peak resident memory of the process up to a moment after
// that. Prints the medians and the ratios.
//
// usage: bench_startup [--runs N] [--floor BENCH_FLOOR] X7CONFIG [PIPER]
//        (needs DISPLAY; see CMakeLists.txt)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// After the window maps, the program's start counts as finished once its peak memory has
// not grown for kSettle (the scene's opening, the first sounds), or after kSettleLimit.
constexpr auto kSettle = std::chrono::milliseconds(1500);
constexpr auto kSettleLimit = std::chrono::seconds(15);
constexpr auto kMapTimeout = std::chrono::seconds(30);

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

long windowPid(Display* d, Window w) {
    Atom atom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, atom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                           &data) == Success &&
        data && n == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

long highWaterKiB(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    std::fclose(f);
    return kib;
}

struct Sample {
    double mapMs = -1;
    double peakMiB = -1;
};

Sample runOnce(Display* d, const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    while (XPending(d)) {
        XEvent ev;
        XNextEvent(d, &ev);
    }
    Sample s;
    pid_t pid = 0;
    const auto t0 = Clock::now();
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        std::perror(args[0]);
        return s;
    }
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    while (s.mapMs < 0 && Clock::now() - t0 < kMapTimeout) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            // Tooltips and menus are override-redirect; the first real window counts.
            if (ev.type == MapNotify && !ev.xmap.override_redirect &&
                windowPid(d, ev.xmap.window) == pid) {
                s.mapMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                break;
            }
        }
        if (s.mapMs < 0)
            poll(&fd, 1, 5);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before it showed a window\n", args[0]);
            return s;
        }
    }
    // A start is over when the peak has not grown for a while: some programs keep loading
    // after their first window shows.
    long peak = highWaterKiB(pid);
    auto lastGrowth = Clock::now();
    const auto settleStart = Clock::now();
    while (Clock::now() - lastGrowth < kSettle && Clock::now() - settleStart < kSettleLimit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const long now = highWaterKiB(pid);
        if (now > peak) {
            peak = now;
            lastGrowth = Clock::now();
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    s.peakMiB = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::string floorProgram;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--floor") == 0 && i + 1 < argc)
            floorProgram = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    if (rest.empty()) {
        std::fprintf(stderr,
                     "usage: bench_startup [--runs N] [--floor BENCH_FLOOR] X7CONFIG [PIPER]\n");
        return 2;
    }
    const std::string piper = rest.size() > 1 ? rest[1] : "/usr/bin/piper";
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "bench_startup: no X server in DISPLAY\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);

    // The simulated mouse keeps its state in a file of the bench's own.
    char stateDir[] = "/tmp/x7bench-XXXXXX";
    if (!mkdtemp(stateDir))
        return 1;
    const std::string state = std::string(stateDir) + "/state.ini";
    setenv("X7_DIALOGS", "log", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const bool havePiper = access(piper.c_str(), X_OK) == 0;

    const bool haveFloor = !floorProgram.empty() && access(floorProgram.c_str(), X_OK) == 0;

    std::vector<double> xMap, xMem, pMap, pMem, fMap, fMem;
    for (int r = 0; r < runs; ++r) {
        const Sample x = runOnce(d, {rest[0], "--simulate=" + state});
        if (x.mapMs < 0)
            return 1;
        xMap.push_back(x.mapMs);
        xMem.push_back(x.peakMiB);
        if (havePiper) {
            const Sample p = runOnce(d, {piper});
            if (p.mapMs >= 0) {
                pMap.push_back(p.mapMs);
                pMem.push_back(p.peakMiB);
            }
        }
        if (haveFloor) {
            const Sample f = runOnce(d, {floorProgram});
            if (f.mapMs >= 0) {
                fMap.push_back(f.mapMs);
                fMem.push_back(f.peakMiB);
            }
        }
    }
    unlink(state.c_str());
    rmdir(stateDir);

    XCloseDisplay(d);

    // The machine is shared: single runs are noisy, the medians less so.
    std::printf("startup, median of %d runs in turns under the same X server (noisy)\n", runs);
    std::printf("  x7config --simulate: window mapped after %7.1f ms, peak RSS %6.1f MiB\n",
                median(xMap), median(xMem));
    if (!fMap.empty())
        std::printf("  floor (bench_floor): window mapped after %7.1f ms, peak RSS %6.1f MiB\n",
                    median(fMap), median(fMem));
    else
        std::printf("  floor: not measured (pass --floor bin/bench_floor)\n");
    if (!pMap.empty())
        std::printf("  piper:               window mapped after %7.1f ms, peak RSS %6.1f MiB\n",
                    median(pMap), median(pMem));
    else
        std::printf("  piper: not available (install the Debian package piper)\n");
    const auto ratio = [](const char* what, double value, double target) {
        std::printf("  %-28s %.2f (target <= %.2f)%s\n", what, value, target,
                    value <= target ? "" : "  ABOVE TARGET");
    };
    if (!pMap.empty()) {
        ratio("time   x7config / piper", median(xMap) / median(pMap), 0.5);
        ratio("memory x7config / piper", median(xMem) / median(pMem), 0.8);
    }
    if (!fMap.empty()) {
        // The floor's time is no target of ours, only a yardstick.
        std::printf("  %-28s %.2f\n", "time   x7config / floor", median(xMap) / median(fMap));
        ratio("memory x7config / floor", median(xMem) / median(fMem), 1.2);
    }
    return 0;
}
