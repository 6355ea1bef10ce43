#pragma once

#include <QVariantList>

// What the key page's object stands on, in the terms the profile and the device commands use:
// a button's stored values, the factory file's list, and the key-matrix command. The object turns
// all of it into assignments by name.
class ButtonsPort {
public:
    virtual ~ButtonsPort() = default;

    // The profile's four values of button 0..15; empty or short when it holds none.
    virtual QVariantList storedButton(int button) = 0;
    // The factory file's list of the key page: four values per button, sixteen buttons.
    virtual QVariantList factoryList() = 0;

    // The 64 values stored in the profile and sent at once.
    virtual void sendMatrix(const QVariantList& values) = 0;
    // Stored in the profile only (ALL SAVE then sends the profile whole).
    virtual void storeMatrix(const QVariantList& values) = 0;
    // The macro slots (1..12) the buttons of every other profile play: the mouse keeps one
    // macro per slot for all of them.
    virtual QVariantList macroSlotsOfOtherProfiles() { return {}; }
};
