#pragma once

#include <QVariantList>

// What the lighting page's object stands on, in the terms the profile and the device commands
// use: the profile's lighting list and the lighting command. The object
// turns all of it into effect names and slider positions.
class LightingPort {
public:
    virtual ~LightingPort() = default;

    // The profile's list [effect, brightness, speed]; empty or short when it holds none.
    virtual QVariantList storedLighting() = 0;

    // Stored in the profile (`stored` as storedLighting() lists it) and sent at once.
    virtual void sendLighting(int effect, int option1, int option2, const QVariantList& stored) = 0;
    // Stored in the profile only (ALL SAVE then sends the profile whole).
    virtual void storeLighting(const QVariantList& stored) = 0;
};
