/*
 * Looks up a key position's record in the current profile, under the group the device's descriptor
 * names, with numeric positions turned into one key text.
 */
#include "KeyDefinitions.h"

#include <cmath>

#include "DeviceKind.h"
#include "ProfileStore.h"

namespace {
// 7, 7.0 and "7" all name position 7.
QString positionKey(const QVariant& matrixId) {
    bool ok = false;
    const double d = matrixId.toDouble(&ok);
    // 7.0 becomes "7"; 7.5 or "abc" fall through and keep their own text.
    if (ok && std::isfinite(d) && d == std::floor(d))
        return QString::number(qint64(d));
    return matrixId.toString();
}
}  // namespace

QVariantList KeyDefinitions::getKeydefine(const QVariant& matrixId, int device) const {
    const DeviceDescriptor* kind = deviceDescriptor(device);
    // An unknown device has no group, so it reads as empty.
    if (!kind)
        return {};
    return profiles_.value(QLatin1String(kind->keyDefinitionGroup) + positionKey(matrixId), 0)
        .toList();
}
