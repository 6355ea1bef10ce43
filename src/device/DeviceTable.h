#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "LinkCipher.h"

// One row of the device table.
struct DevInfo {
    int type = -1;  // 0 keyboard, 1 mouse
    uint16_t vid = 0;
    uint16_t pid = 0;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint16_t usagePage2 = 0;
    uint16_t usage2 = 0;
    QString name;
    unsigned reportLength = 0;
};

// One matched device: its row and the paths of its command and event interfaces.
struct HidDevice {
    int index = 0;
    QString name;
    int type = -1;
    QString cmdPath;
    QString eventPath;
    unsigned reportLength = 0;
};

struct DeviceTable {
    QList<DevInfo> rows;
    bool isEncode = false;
};

inline const QString kDeviceTableResource = QStringLiteral(":/DevInfo.ini");

// Reads the table at `path`; row N takes element N of `names`, or "device N" when the list
// is shorter.
DeviceTable readDeviceTable(const QStringList& names, const QString& path = kDeviceTableResource);

// Default secrecy code when the configuration holds none.
inline const QString kDefaultSecrecyCode = QString::fromLatin1(kDefaultSecrecyCodeAscii);
