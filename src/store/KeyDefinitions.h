#pragma once

#include <QVariant>
#include <QVariantList>

class ProfileStore;

// The key definition records of the current profile: four values per key position, stored
// as keydefine_X7/N (mouse) or keydefine/N (keyboard).
class KeyDefinitions {
public:
    explicit KeyDefinitions(const ProfileStore& profiles) : profiles_(profiles) {}

    // The record of position `matrixId` (a number or its decimal text) for `device` (0 keyboard,
    // 1 mouse); items as stored, i.e. strings. Empty for a position the profile does not hold
    // and for any other device.
    QVariantList getKeydefine(const QVariant& matrixId, int device) const;

private:
    const ProfileStore& profiles_;
};
