#pragma once

#include "FollowApps.h"

class ApConfig;
class Hid_Thread;
class ProfileApply;
class ProfileStore;

// The mouse behind the device link: a switch applies the whole profile, as ALL SAVE does. Each
// attempt looks for the mouse on the bus again, so one plugged in anew (with a new device
// node) is found.
class LinkProfileTarget : public ProfileTarget {
public:
    LinkProfileTarget(Hid_Thread& hid, ProfileStore& profiles, ApConfig& config,
                      ProfileApply& apply);

    bool switchTo(int profile) override;
    std::optional<int> currentProfile() override;

private:
    Hid_Thread& hid_;
    ProfileStore& profiles_;
    ApConfig& config_;
    ProfileApply& apply_;
};
