#pragma once

#include <QTimer>
#include <functional>

// The single-shot timer of the device check, behind a seam so tests can run it on their own
// clock. start() while it runs starts it again from zero.
class CheckTimer {
public:
    virtual ~CheckTimer() = default;
    virtual void start(int ms) = 0;
    virtual bool isActive() const = 0;
    std::function<void()> onTimeout;
};

class QtCheckTimer final : public CheckTimer {
public:
    QtCheckTimer() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTimeout)
                onTimeout();
        });
    }
    void start(int ms) override { timer_.start(ms); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};
