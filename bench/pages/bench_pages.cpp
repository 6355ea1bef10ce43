// Page work of the real window against the simulated mouse, every page built: the time from a
// click to a settled page for each page switch, a profile switch (click -> profile sent ->
// the built pages read again), each page's Apply as a ratio to the protocol's own floor (the
// fixed waits of the commands it sent, counted by the link), the longest GUI stall during each
// (a 1 ms timer on the GUI thread: the longest gap between its ticks, and the most CPU time the
// thread spent in one gap, which a busy machine does not inflate), the peak memory after
// every page was visited, and the memory growth over many profile switches (driven through
// the mouse item's switchProfile(), the click's own handler, not by clicks).
//
// The options panel is timed the same way, its first opening apart from the later ones; before
// the first, the pointer rests on the options button as a user's does on the way to a click,
// and what the window makes meanwhile (the panel's controls) is timed too.
//
// usage: bench_pages [--runs N] [--switches N]   (needs a display; see CMakeLists.txt)
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

#include "DataFolders.h"
#include "DialogService.h"
#include "HidLink.h"
#include "SimulatedBus.h"
#include "Widget.h"
#include "myQQuickView.h"

namespace {

constexpr int kPageCount = 5;
const char* const kPageNames[kPageCount] = {"keys", "macros", "lighting", "sensor", "press-gun"};
// The Apply button of each page; the macro page has none (its files are sent one by one).
const char* const kApplyButtons[kPageCount] = {"keyApplyButton", nullptr, "lightingApplyButton",
                                               "sensorApplyButton", "gunApply"};
constexpr int kTimeoutMs = 20000;
// The link counts as done with a sequence once it stayed idle this long.
constexpr int kQuietMs = 300;

// Answers every box at once; a benchmark has nobody to click them.
struct QuietDialogs final : DialogService {
    void warning(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    QString getOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

double statusMiB(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kib = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            kib = std::atol(line + n + 1);
            break;
        }
    std::fclose(f);
    return kib / 1024.0;
}

double threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e9 + t.tv_nsec;
}

// The longest gap between the ticks of a 1 ms timer on the GUI thread since the last reset,
// and the most CPU time the GUI thread spent between two ticks: on a shared machine a gap can
// be long because the thread was not running, while the CPU time is the work it did.
class StallMeter {
public:
    StallMeter() {
        clock_.start();
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    void reset() {
        last_ = clock_.nsecsElapsed();
        lastCpu_ = threadCpuNs();
        longest_ = 0;
        busiest_ = 0;
    }
    double longestMs() {
        tick();
        return longest_ / 1e6;
    }
    double busiestMs() {
        tick();
        return busiest_ / 1e6;
    }

private:
    void tick() {
        const qint64 now = clock_.nsecsElapsed();
        const double cpu = threadCpuNs();
        longest_ = std::max(longest_, now - last_);
        busiest_ = std::max(busiest_, cpu - lastCpu_);
        last_ = now;
        lastCpu_ = cpu;
    }
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    double lastCpu_ = 0;
    double busiest_ = 0;
};

QQuickItem* findNamed(QQuickItem* item, const QString& name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findNamed(child, name))
            return found;
    return nullptr;
}

bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > kTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    }
    return true;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

struct Figures {
    std::vector<double> ms, stallMs, busyMs, floorMs;
};

class Bench {
public:
    Bench(Widget& widget) : widget_(widget), view_(widget.view()) {}

    QQuickItem* root() const { return view_->rootObject(); }
    QQuickItem* mainX7() const { return findNamed(root(), QStringLiteral("main_X7")); }
    bool settled() const { return root()->property("isSettled").toBool(); }
    int curID() const { return mainX7()->property("curID").toInt(); }
    double animationMs() const { return root()->property("animation_speed").toDouble(); }

    bool click(const QString& name) {
        QQuickItem* item = findNamed(root(), name);
        if (!item)
            return false;
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(view_, Qt::LeftButton, {}, c.toPoint());
        return true;
    }

    // Click to the page shown and nothing moving.
    bool pageSwitch(int page, Figures& f) {
        if (!waitFor([&] { return settled(); }))
            return false;
        stall_.reset();
        QElapsedTimer t;
        t.start();
        if (!click(QStringLiteral("fnButton%1").arg(page)))
            return false;
        if (!waitFor([&] { return curID() == page && settled(); }))
            return false;
        f.ms.push_back(t.nsecsElapsed() / 1e6);
        f.stallMs.push_back(stall_.longestMs());
        f.busyMs.push_back(stall_.busiestMs());
        return true;
    }

    // Click to the link idle for good (every command sent and every read answered) and the
    // scene settled; the end is when the link last fell idle.
    bool linkWork(const std::function<bool()>& start, Figures& f) {
        HidLink& link = widget_.link();
        if (!link.waitIdle(kTimeoutMs) || !waitFor([&] { return settled(); }))
            return false;
        const qint64 floor0 = link.protocolFloorUs();
        stall_.reset();
        QElapsedTimer t;
        t.start();
        if (!start())
            return false;
        qint64 idleSince = -1;
        const bool ok = waitFor([&] {
            const qint64 now = t.nsecsElapsed();
            if (!link.waitIdle(0) || !link.cmdDone.load()) {
                idleSince = -1;
                return false;
            }
            if (idleSince < 0)
                idleSince = now;
            return now - idleSince > kQuietMs * 1000000LL;
        });
        if (!ok)
            return false;
        f.ms.push_back(idleSince / 1e6);
        f.stallMs.push_back(stall_.longestMs());
        f.busyMs.push_back(stall_.busiestMs());
        f.floorMs.push_back((link.protocolFloorUs() - floor0) / 1e3);
        return waitFor([&] { return settled(); });
    }

    // The pointer onto the named item, and nothing moving.
    bool hover(const QString& name, Figures& f) {
        QQuickItem* item = findNamed(root(), name);
        if (!item || !waitFor([&] { return settled(); }))
            return false;
        stall_.reset();
        QElapsedTimer t;
        t.start();
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        // The X server's own pointer, as a user's: a synthetic move reaches the widget but not
        // the scene's hover.
        QCursor::setPos(view_->mapToGlobal(c.toPoint()));
        if (!waitFor([&] { return !settled(); }) || !waitFor([&] { return settled(); }))
            return false;
        f.ms.push_back(t.nsecsElapsed() / 1e6);
        f.stallMs.push_back(stall_.longestMs());
        f.busyMs.push_back(stall_.busiestMs());
        return true;
    }

    // Click on the options button to the panel open (or closed) and nothing moving.
    bool togglePanel(bool open, Figures* f) {
        if (!waitFor([&] { return settled(); }))
            return false;
        stall_.reset();
        QElapsedTimer t;
        t.start();
        if (!click(QStringLiteral("settingsButton")))
            return false;
        if (!waitFor([&] {
                return root()->property("isGlobalSettingSelect").toBool() == open && settled();
            }))
            return false;
        if (f) {
            f->ms.push_back(t.nsecsElapsed() / 1e6);
            f->stallMs.push_back(stall_.longestMs());
            f->busyMs.push_back(stall_.busiestMs());
        }
        return true;
    }

    void switchProfileDirectly(int index) {
        QMetaObject::invokeMethod(mainX7(), "switchProfile", Q_ARG(QVariant, index));
    }

    Widget& widget_;
    QQuickWidget* view_;
    StallMeter stall_;
};

void row(const char* what, const Figures& f, double targetMs = -1) {
    std::printf("  %-22s %8.1f ms", what, median(f.ms));
    if (!f.floorMs.empty()) {
        const double floor = median(f.floorMs);
        std::printf("  floor %7.1f ms", floor);
        if (floor > 0)
            std::printf("  ratio %.2f%s", median(f.ms) / floor,
                        median(f.ms) / floor <= 1.10 ? "" : " (>1.10)");
    }
    if (targetMs > 0)
        std::printf("  limit %6.1f ms%s", targetMs, median(f.ms) <= targetMs ? "" : " (ABOVE)");
    const double stall = median(f.stallMs);
    const double busy = median(f.busyMs);
    std::printf("  longest stall %5.1f ms%s  busiest %5.1f ms%s\n", stall,
                stall <= 16 ? "" : " (>16)", busy, busy <= 16 ? "" : " (>16)");
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    int switches = 1000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--switches") == 0)
            switches = std::max(20, std::atoi(argv[++i]));
    }
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("X7_DIALOGS", "log");
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-warning}%{message}%{endif}"));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QString error;
    const std::optional<DataFolders> folders =
        DataFolders::forProgram(QCoreApplication::applicationDirPath(), &error);
    if (!folders) {
        std::fprintf(stderr, "bench_pages: %s\n", qPrintable(error));
        return 1;
    }
    auto bus = SimulatedBus::mouseWithState(home.filePath(QStringLiteral("state.ini")), &error);
    if (!bus) {
        std::fprintf(stderr, "bench_pages: %s\n", qPrintable(error));
        return 1;
    }
    QuietDialogs dialogs;
    Widget widget(Widget::Setup{bus, &dialogs, nullptr, *folders, nullptr});
    widget.checkDevice();
    if (!widget.link().isConnected.load()) {
        std::fprintf(stderr, "bench_pages: the simulated mouse did not answer\n");
        return 1;
    }
    widget.showNormal();
    widget.startScene();
    Bench b(widget);
    // The opening's last slide, then what the window makes in the background once it stands
    // still, up to settled.
    QObject* menuSlide =
        b.root() ? b.root()->findChild<QObject*>(QStringLiteral("menuAnimation")) : nullptr;
    const auto sliding = [&] { return menuSlide->property("running").toBool(); };
    Figures background;
    if (!menuSlide || !b.mainX7() || !waitFor(sliding) || !waitFor([&] { return !sliding(); })) {
        std::fprintf(stderr, "bench_pages: the scene did not open\n");
        return 1;
    }
    b.stall_.reset();
    QElapsedTimer sinceSlide;
    sinceSlide.start();
    if (!waitFor([&] { return b.settled(); })) {
        std::fprintf(stderr, "bench_pages: the scene did not settle\n");
        return 1;
    }
    background.ms.push_back(sinceSlide.nsecsElapsed() / 1e6);
    background.stallMs.push_back(b.stall_.longestMs());
    background.busyMs.push_back(b.stall_.busiestMs());
    const double afterStart = statusMiB("VmRSS");

    Figures open[kPageCount], apply[kPageCount], profile, approach, panelFirst, panel;
    const auto fail = [](const char* what) {
        std::fprintf(stderr, "bench_pages: %s did not finish\n", what);
        return 1;
    };
    if (!b.hover(QStringLiteral("settingsButton"), approach))
        return fail("the pointer's rest on the options button");
    for (int r = 0; r <= runs; ++r)
        if (!b.togglePanel(true, r == 0 ? &panelFirst : &panel) || !b.togglePanel(false, nullptr))
            return fail("the options panel");
    for (int r = 0; r < runs; ++r) {
        // Each page from the one before it, the first from the last.
        for (int p = 0; p < kPageCount; ++p)
            if (!b.pageSwitch(p, open[p]))
                return fail("a page switch");
        if (r == 0) {
            // The first visit builds the page; only the later ones are switches alike.
            for (Figures& f : open)
                f = {};
        }
        for (int p = 0; p < kPageCount; ++p) {
            if (!b.pageSwitch(p, open[p]))
                return fail("a page switch");
            if (!kApplyButtons[p])
                continue;
            if (!b.linkWork([&] { return b.click(QString::fromLatin1(kApplyButtons[p])); },
                            apply[p]))
                return fail(kApplyButtons[p]);
        }
        const int target = (r + 1) % 10;
        if (!b.linkWork([&] { return b.click(QStringLiteral("profileButton%1").arg(target)); },
                        profile))
            return fail("a profile switch");
    }
    const double afterPages = statusMiB("VmRSS");
    const double peakAfterPages = statusMiB("VmHWM");

    // Memory over many profile switches: after the first ten, and after all of them.
    double afterTen = -1;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < switches; ++i) {
        b.switchProfileDirectly(i % 10);
        if (!widget.link().waitIdle(kTimeoutMs))
            return fail("a profile switch");
        QCoreApplication::processEvents();
        // No event loop runs here: deliver the deletions it would, or objects the scene
        // released with deleteLater() would look like growth.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i == 9) {
            QCoreApplication::processEvents();
            afterTen = statusMiB("VmRSS");
        }
    }
    QCoreApplication::processEvents();
    const double afterAll = statusMiB("VmRSS");

    std::printf("pages, median of %d runs against the simulated mouse (shared machine: noisy)\n",
                runs);
    std::printf("page switch (slide out + slide in: %.0f ms; limit = that + 2 frames of 16.7 ms)\n",
                b.animationMs());
    const double switchLimit = b.animationMs() + 2 * 1000.0 / 60;
    for (int p = 0; p < kPageCount; ++p)
        row(kPageNames[p], open[p], switchLimit);
    std::printf("after the opening (its last slide's end -> settled)\n");
    row("background work", background);
    std::printf("options panel (click -> open, settled; the slide is %.0f ms)\n",
                0.8 * b.animationMs());
    row("pointer on its button", approach);
    row("first opening", panelFirst);
    row("later openings", panel);
    std::printf("apply (click -> link idle; floor = fixed waits of the commands sent)\n");
    for (int p = 0; p < kPageCount; ++p)
        if (kApplyButtons[p])
            row(kPageNames[p], apply[p]);
    std::printf("profile switch (click -> profile sent, built pages read again)\n");
    row("profile", profile);
    std::printf("memory: after start %.1f MiB, after every page %.1f MiB (peak %.1f MiB)\n",
                afterStart, afterPages, peakAfterPages);
    std::printf(
        "memory: after 10 profile switches %.1f MiB, after %d %.1f MiB: growth %.2f MiB"
        "%s (%.1f s)\n",
        afterTen, switches, afterAll, afterAll - afterTen, afterAll - afterTen <= 2 ? "" : " (>2)",
        total.elapsed() / 1000.0);
    return 0;
}
