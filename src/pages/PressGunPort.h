#pragma once

#include <QVariantList>

#include "PressGunTables.h"

// What the press-gun page's object stands on, in the gun files' and the press-gun command's
// terms. The object turns the files' lists into guns and records by name.
class PressGunPort {
public:
    virtual ~PressGunPort() = default;

    // A game's table as its file lists it; empty when the file cannot be read.
    virtual QVariantList storedTable(int game) = 0;
    // Returns once the file is written.
    virtual void storeTable(int game, const QVariantList& list) = 0;
    // A fire key's record; empty when it cannot be read.
    virtual QVariantList storedSelection(int slot) = 0;
    virtual void storeSelection(int slot, const QVariantList& list) = 0;
    // The press-gun command for fire key `slot`.
    virtual void sendPressGun(const pressgun::Command& command) = 0;
    // Keeps which fire key and value source the page sent, so a profile switch sends the same.
    virtual void storeChoice(int slot, int source) = 0;
};
