#pragma once

#include <QObject>
#include <memory>

// Tells the program that something appeared on or left the bus the mouse lives on. The
// program answers with one device check a little later, so a burst of notices costs one
// check. A platform that cannot watch simply never emits.
class DeviceWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // True when notices can arrive at all (for the debug output).
    virtual bool isActive() const = 0;

signals:
    void busChanged();
};

// The watch of this platform. On Windows the window's native event hook reports bus
// changes instead, so this returns a watch that never emits there.
std::unique_ptr<DeviceWatch> createDeviceWatch(QObject* parent = nullptr);
