#include "UdevDeviceWatch.h"

#include <libudev.h>

#include <QDebug>
#include <QLoggingCategory>

namespace {
// x7.watch: the device watch. Debug level, off unless asked for.
Q_LOGGING_CATEGORY(lcWatch, "x7.watch", QtInfoMsg)
}  // namespace

UdevDeviceWatch::UdevDeviceWatch(QObject* parent) : DeviceWatch(parent) {
    udev_ = udev_new();
    if (!udev_)
        return;
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_ ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        qCDebug(lcWatch) << "device watch: no udev events here; plug changes need a restart";
        return;
    }
    const int fd = udev_monitor_get_fd(monitor_);
    if (fd < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &UdevDeviceWatch::drain);
}

UdevDeviceWatch::~UdevDeviceWatch() {
    notifier_.reset();
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
}

void UdevDeviceWatch::drain() {
    // Every queued event is read so the notifier does not fire again for the same ones;
    // one signal per wake-up is enough, since the receiver only restarts a timer.
    bool any = false;
    while (udev_device* dev = udev_monitor_receive_device(monitor_)) {
        any = true;
        udev_device_unref(dev);
    }
    if (any)
        emit busChanged();
}

std::unique_ptr<DeviceWatch> createDeviceWatch(QObject* parent) {
    return std::make_unique<UdevDeviceWatch>(parent);
}
