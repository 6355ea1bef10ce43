#pragma once

#include "FollowApps.h"

class ApConfig;
class MouseSession;
class ProfileStore;

// The mouse behind the mouse session: a switch applies the whole profile, as ALL SAVE does.
// Each attempt looks for the mouse on the bus again, so one plugged in anew (with a new device
// node) is found.
class LinkProfileTarget : public ProfileTarget {
public:
    LinkProfileTarget(MouseSession& session, ProfileStore& profiles, ApConfig& config);

    bool switchTo(int profile) override;
    std::optional<int> currentProfile() override;

private:
    MouseSession& session_;
    ProfileStore& profiles_;
    ApConfig& config_;
};
