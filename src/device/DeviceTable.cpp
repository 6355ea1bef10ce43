/*
 * Reads the device table, an INI file that by default is the compiled-in resource, into a
 * DeviceTable. It registers the resource first so a ":/" path resolves. It then builds one DevInfo
 * for each row "0/", "1/" … below common/total, with the type and USB identifiers parsed as
 * hexadecimal, and finally reads the common/isEncode flag.
 */
#include "DeviceTable.h"

#include <QSettings>

// The table is compiled into this static library; make sure its resource is registered even
// when the linker would otherwise drop the initialiser.
static void initDeviceTableResource() {
    Q_INIT_RESOURCE(devinfo);
}

namespace {
uint16_t hex16(const QSettings& ini, const QString& key) {
    bool ok = false;
    const unsigned value = ini.value(key).toString().toUInt(&ok, 16);
    // The value is read as text and parsed in base 16, e.g. "1A2C" gives 0x1A2C. A missing or
    // non-hex value gives 0.
    return ok ? static_cast<uint16_t>(value) : 0;
}
}  // namespace

DeviceTable readDeviceTable(const QStringList& names, const QString& path) {
    initDeviceTableResource();
    QSettings ini(path, QSettings::IniFormat);
    DeviceTable table;
    // A missing or non-numeric total gives 0, and so an empty table.
    const int total = ini.value(QStringLiteral("common/total")).toInt();
    for (int n = 0; n < total; ++n) {
        const QString row = QString::number(n) + QLatin1Char('/');
        DevInfo info;
        bool ok = false;
        const int type = ini.value(row + QStringLiteral("type")).toString().toInt(&ok, 16);
        // The type is hexadecimal too. When it is absent or unreadable the type is -1, which
        // matches neither 0 (keyboard) nor 1 (mouse).
        info.type = ok ? type : -1;
        info.vid = hex16(ini, row + QStringLiteral("vid"));
        info.pid = hex16(ini, row + QStringLiteral("pid"));
        info.usagePage = hex16(ini, row + QStringLiteral("usagePage"));
        info.usage = hex16(ini, row + QStringLiteral("usage"));
        info.usagePage2 = hex16(ini, row + QStringLiteral("usagePage2"));
        info.usage2 = hex16(ini, row + QStringLiteral("usage2"));
        // Unlike the other fields, the report length is parsed as a plain number; a missing key
        // gives 0.
        info.reportLength = ini.value(row + QStringLiteral("reportLength")).toUInt();
        info.name = n < names.size() ? names.at(n) : QStringLiteral("device %1").arg(n);
        table.rows.append(info);
    }
    table.isEncode = ini.value(QStringLiteral("common/isEncode")).toBool();
    return table;
}
