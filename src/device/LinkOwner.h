#pragma once

#include <QString>
#include <QStringList>

// What the link needs from the program that owns it: the device names and secrecy codes
// kept in the application configuration, and a way to tell the user a device is missing.
// The window implements it; x7ctl and the tests supply their own.
class LinkOwner {
public:
    virtual ~LinkOwner() = default;
    // Display names by device-table row.
    virtual QStringList productNames() const = 0;
    // Secrecy code text of a device-table row, or a null string when none is configured.
    virtual QString secrecyCodeText(int row) const = 0;
    // The connect check found no device and no demonstration code: tell the user and end.
    virtual void reportDeviceMissing(const QString& message) = 0;
    // A command passed its deadline: the device is there but does not answer. Called on the
    // thread that sent the command, once until a transfer ends well again.
    virtual void reportNotAnswering(const QString& message) { Q_UNUSED(message); }
};
