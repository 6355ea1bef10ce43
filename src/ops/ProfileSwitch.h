#pragma once

#include <functional>
#include <optional>

class Hid_Thread;
class PointerOps;
class ProfileStore;

// Making a profile current, the one way the window's profile menu, x7ctl and follow-apps all
// do it: the host's current profile, the device's own current profile, and the desktop's
// pointer settings the profile keeps.
class ProfileSwitch {
public:
    ProfileSwitch(ProfileStore& profiles, Hid_Thread& hid, PointerOps& pointer);
    // The pointer settings are made by `pointer` the first time a switch applies them: the
    // window adopts the device's profile at start without opening the desktop's settings.
    ProfileSwitch(ProfileStore& profiles, Hid_Thread& hid, std::function<PointerOps&()> pointer);

    // The profile menu: a click on the current profile changes nothing.
    void choose(int profile);
    // Makes `profile` (0 ... 9) current whatever the current one is. False, with nothing
    // changed, when it is not a profile slot. The device command is started, not awaited.
    bool switchTo(int profile);

    // The profile the device is on (0 ... 9); nothing when it does not answer or answers
    // something that is not a profile slot.
    std::optional<int> deviceProfile();
    // Waits (bounded) for the device to take the last command, then asks it: true when it is
    // on `profile`.
    bool deviceIsOn(int profile, int timeoutMs);
    // Makes the device's profile the host's current one, without sending or applying anything
    // (the device is already on it). False when the device does not answer.
    bool adoptDeviceProfile();

private:
    ProfileStore& profiles_;
    Hid_Thread& hid_;
    std::function<PointerOps&()> pointer_;
};
