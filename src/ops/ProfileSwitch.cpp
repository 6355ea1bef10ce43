#include "ProfileSwitch.h"

#include <utility>

#include "Hid_Thread.h"
#include "PointerOps.h"
#include "ProfileStore.h"

ProfileSwitch::ProfileSwitch(ProfileStore& profiles, Hid_Thread& hid, PointerOps& pointer)
    : ProfileSwitch(profiles, hid, [&pointer]() -> PointerOps& { return pointer; }) {}

ProfileSwitch::ProfileSwitch(ProfileStore& profiles, Hid_Thread& hid,
                             std::function<PointerOps&()> pointer)
    : profiles_(profiles), hid_(hid), pointer_(std::move(pointer)) {}

void ProfileSwitch::choose(int profile) {
    if (profile != profiles_.currentProfile())
        switchTo(profile);
}

bool ProfileSwitch::switchTo(int profile) {
    if (profile < 0 || profile >= ProfileStore::kProfileCount)
        return false;
    profiles_.setCurrentProfile(profile);
    // Both devices keep a current profile of their own; telling them keeps the device and
    // every program that reads it back (the window at start, x7ctl) in step with the host.
    hid_.hid_02H_SetCurrentProfile(static_cast<uchar>(profile));
    pointer_().applyStored();
    return true;
}

std::optional<int> ProfileSwitch::deviceProfile() {
    // A byte no device sends as a profile, so a failed exchange cannot pass for one.
    uchar profile = 0xFF;
    hid_.hid_82H_GetCurrentProfile(profile);
    if (!hid_.lastReadOk() || profile >= ProfileStore::kProfileCount)
        return std::nullopt;
    return profile;
}

bool ProfileSwitch::deviceIsOn(int profile, int timeoutMs) {
    if (!hid_.waitIdle(timeoutMs))
        return false;
    return deviceProfile() == profile;
}

bool ProfileSwitch::adoptDeviceProfile() {
    const std::optional<int> profile = deviceProfile();
    if (!profile)
        return false;
    profiles_.setCurrentProfile(*profile);
    return true;
}
