#include "KeyDefinitions.h"

#include <cmath>

#include "ProfileStore.h"

namespace {
// 7, 7.0 and "7" all name position 7.
QString positionKey(const QVariant& matrixId) {
    bool ok = false;
    const double d = matrixId.toDouble(&ok);
    if (ok && std::isfinite(d) && d == std::floor(d))
        return QString::number(qint64(d));
    return matrixId.toString();
}
}  // namespace

QVariantList KeyDefinitions::getKeydefine(const QVariant& matrixId, int device) const {
    QString group;
    if (device == 0)
        group = QStringLiteral("keydefine/");
    else if (device == 1)
        group = QStringLiteral("keydefine_X7/");
    else
        return {};
    return profiles_.value(group + positionKey(matrixId), 0).toList();
}
