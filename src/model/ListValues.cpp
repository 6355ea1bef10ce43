/*
 * Reads whole numbers and flags from list items, whether they arrive as strings or as numbers and
 * booleans.
 */
#include "ListValues.h"

#include <QString>
#include <cmath>

namespace listvalues {

std::optional<int> wholeNumber(const QVariant& v, int lo, int hi) {
    // A boolean would convert to 1 or 0, so it is refused as a number here.
    if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::Bool)
        return std::nullopt;
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Accepts 12 or "12.0", and refuses "12.5", infinities, NaN and values outside lo..hi.
    if (!ok || !std::isfinite(d) || std::floor(d) != d || d < lo || d > hi)
        return std::nullopt;
    return static_cast<int>(d);
}

bool flag(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        return s == QLatin1String("true") || s == QLatin1String("1");
    }
    // Other types count as true only when they hold exactly the number 1; 1.0 counts, 2 does not.
    return wholeNumber(v, 1, 1).has_value();
}

}  // namespace listvalues
