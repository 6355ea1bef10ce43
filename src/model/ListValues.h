#pragma once

#include <QVariant>
#include <optional>

// Values of the positional lists the profile and configuration files hold. Lists read from
// files carry numbers and flags as strings ("12", "true"); the lists the pages hand back carry
// them as numbers and booleans. Both read the same here.
namespace listvalues {

// A whole number within lo ... hi, else nothing. A flag is no number.
std::optional<int> wholeNumber(const QVariant& v, int lo, int hi);
inline int numberOr(const QVariant& v, int fallback, int lo, int hi) {
    return wholeNumber(v, lo, hi).value_or(fallback);
}
// True for true, "true", 1 and "1"; anything else, a missing value included, is false.
bool flag(const QVariant& v);

}  // namespace listvalues
