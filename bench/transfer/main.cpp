// Transfer benchmark against the simulated mouse: how close the link comes to the fixed
// delays the protocol itself imposes, and how long the event loop is ever held up meanwhile.
//   512-byte write: 16 reports x 8 ms + 2 settle waits x 64 ms = 256 ms floor
//   8 back-to-back settling writes without payload: 8 x 64 ms = 512 ms floor
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "HidLink.h"
#include "MouseCommands.h"
#include "SimulatedBus.h"

namespace {
constexpr uint8_t kBulkCommand = 0x1F;

struct StallMeter {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    void tick() {
        const qint64 now = clock.nsecsElapsed();
        if (last)
            longest = std::max(longest, now - last);
        last = now;
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{if-debug}%{endif}"));
    auto bus = std::make_shared<SimulatedBus>();
    auto mouse = bus->addDevice(VirtualDevice::Kind::Mouse);
    mouse->expectPayload(kBulkCommand, 512);
    HidLink hid(bus);
    hid.readDeviceTable();
    hid.loadSecrecyCode();
    hid.startWatch(1);  // the device's ready reports end settle waits early
    MouseCommands commands(hid);

    StallMeter stall;
    stall.clock.start();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] { stall.tick(); });

    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> bulk, burst;
    QTimer::singleShot(50, [&] {
        ticker.start();
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            hid.startRawCommand(kBulkCommand, {}, std::vector<uint8_t>(512, 0xA5), true);
            while (!hid.cmdDone.load())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            bulk.push_back(t.nsecsElapsed() / 1e6);

            t.restart();
            for (int i = 0; i < 8; ++i)
                commands.setReportRate(static_cast<uint8_t>(i & 3));
            while (!hid.cmdDone.load())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            burst.push_back(t.nsecsElapsed() / 1e6);
        }
        ticker.stop();
        app.quit();
    });
    app.exec();
    hid.stopWatch();

    const double bulkMs = median(bulk), burstMs = median(burst);
    std::printf(
        "512-byte write:            %7.1f ms  floor 256.0 ms  ratio %.3f (target <= 1.03)\n",
        bulkMs, bulkMs / 256.0);
    std::printf(
        "8 back-to-back writes:     %7.1f ms  floor 512.0 ms  ratio %.3f (target <= 1.10)\n",
        burstMs, burstMs / 512.0);
    std::printf("longest event-loop stall:  %7.1f ms  (target <= 16 ms)\n", stall.longest / 1e6);
    std::printf("(median of %d rounds)\n", rounds);
    const bool ok = bulkMs / 256.0 <= 1.03 && burstMs / 512.0 <= 1.10 && stall.longest / 1e6 <= 16;
    return ok ? 0 : 1;
}
