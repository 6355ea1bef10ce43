#pragma once

// Shared pieces of the reliability harness: a seeded random source, the scale of a run (a
// short seed set in the normal suite, a long one from scripts/soak), a watchdog that turns a
// call that never returns into a counted hang, and the one summary line per part.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

namespace harness {

// X7_SOAK_SCALE multiplies every count of a part (scripts/soak sets it); X7_SOAK_SEED
// moves the seeds, so two long runs try different inputs.
inline int scaled(int shortCount) {
    const int scale = qEnvironmentVariableIntValue("X7_SOAK_SCALE");
    return scale > 1 ? shortCount * scale : shortCount;
}
inline quint32 seed(quint32 base) {
    return base + static_cast<quint32>(qEnvironmentVariableIntValue("X7_SOAK_SEED"));
}

class Random {
public:
    explicit Random(quint32 s) : gen_(s) {}
    int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(gen_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen_); }
    bool chance(int percent) { return below(100) < percent; }
    uint8_t byte() { return static_cast<uint8_t>(below(256)); }
    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::mt19937 gen_;
};

// Runs `call`; if it has not returned after `boundMs`, runs `release` once from another
// thread (unplugging the simulated device, say) so the call can end, and reports a hang.
// Answers how long the call took.
struct Timed {
    qint64 ms = 0;
    bool hung = false;
};
inline Timed watch(int boundMs, const std::function<void()>& call,
                   const std::function<void()>& release) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool fired = false;
    std::thread dog([&] {
        std::unique_lock<std::mutex> lock(m);
        if (!cv.wait_for(lock, std::chrono::milliseconds(boundMs), [&] { return done; })) {
            fired = true;
            lock.unlock();
            release();
        }
    });
    const auto start = std::chrono::steady_clock::now();
    call();
    const auto took = std::chrono::steady_clock::now() - start;
    {
        std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    cv.notify_all();
    dog.join();
    return {std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), fired};
}

// "reliability <part>: name value, name value, ..." on standard output; scripts/soak greps
// for the prefix.
inline void summary(const QString& part, const QStringList& figures) {
    std::printf("reliability %s: %s\n", qPrintable(part),
                qPrintable(figures.join(QStringLiteral(", "))));
    std::fflush(stdout);
}

}  // namespace harness
