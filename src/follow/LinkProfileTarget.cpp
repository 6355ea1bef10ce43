#include "LinkProfileTarget.h"

#include "Hid_Thread.h"
#include "ProfileStore.h"
#include "ProfileSwitch.h"

LinkProfileTarget::LinkProfileTarget(Hid_Thread& hid, ProfileStore& profiles,
                                     ProfileSwitch& profileSwitch)
    : hid_(hid), profiles_(profiles), switch_(profileSwitch) {}

bool LinkProfileTarget::switchTo(int profile) {
    hid_.readDeviceTable();
    // Nothing is switched, the desktop included, while the mouse is away.
    if (!switch_.deviceProfile())
        return false;
    // The window may have changed the profile's pointer settings since we last read them.
    profiles_.sync();
    switch_.switchTo(profile);
    return switch_.deviceIsOn(profile, kConfirmTimeoutMs);
}

std::optional<int> LinkProfileTarget::currentProfile() {
    hid_.readDeviceTable();
    return switch_.deviceProfile();
}
