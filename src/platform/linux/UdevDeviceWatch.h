#pragma once

#include <QSocketNotifier>
#include <memory>

#include "DeviceWatch.h"

struct udev;
struct udev_monitor;

// Listens to the kernel's hidraw add and remove events through a udev monitor. Without
// udev (a container, a machine without the daemon) it stays inactive and never emits.
class UdevDeviceWatch final : public DeviceWatch {
    Q_OBJECT
public:
    explicit UdevDeviceWatch(QObject* parent = nullptr);
    ~UdevDeviceWatch() override;
    bool isActive() const override { return notifier_ != nullptr; }

private:
    void drain();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
};
