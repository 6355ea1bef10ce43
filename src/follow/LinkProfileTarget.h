#pragma once

#include "FollowApps.h"

class Hid_Thread;
class ProfileStore;
class ProfileSwitch;

// The mouse behind the device link, switched as the window's profile menu switches it. Each
// attempt looks for the mouse on the bus again, so one plugged in anew (with a new device
// node) is found.
class LinkProfileTarget : public ProfileTarget {
public:
    LinkProfileTarget(Hid_Thread& hid, ProfileStore& profiles, ProfileSwitch& profileSwitch);

    bool switchTo(int profile) override;
    std::optional<int> currentProfile() override;

    static constexpr int kConfirmTimeoutMs = 3000;

private:
    Hid_Thread& hid_;
    ProfileStore& profiles_;
    ProfileSwitch& switch_;
};
