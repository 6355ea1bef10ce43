#include "LinkProfileTarget.h"

#include <QDebug>

#include "ApConfig.h"
#include "Hid_Thread.h"
#include "ProfileApply.h"
#include "ProfileStore.h"

LinkProfileTarget::LinkProfileTarget(Hid_Thread& hid, ProfileStore& profiles, ApConfig& config,
                                     ProfileApply& apply)
    : hid_(hid), profiles_(profiles), config_(config), apply_(apply) {}

bool LinkProfileTarget::switchTo(int profile) {
    hid_.readDeviceTable();
    // The window or x7ctl may have changed the profile since we last read it.
    profiles_.sync();
    config_.sync();
    QString error;
    if (apply_.apply(profile, {}, &error))
        return true;
    qWarning().noquote() << error;
    return false;
}

std::optional<int> LinkProfileTarget::currentProfile() {
    hid_.readDeviceTable();
    // Nothing is known while the mouse is away; once it answers it holds what was applied
    // last, by us, x7ctl or the window's ALL SAVE.
    uchar rate = 0;
    hid_.hid_81H_GetReportRate(rate);
    if (!hid_.lastReadOk())
        return std::nullopt;
    config_.sync();
    return config_.appliedProfile();
}
