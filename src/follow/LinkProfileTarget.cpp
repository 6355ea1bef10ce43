#include "LinkProfileTarget.h"

#include <QDebug>

#include "ApConfig.h"
#include "HidLink.h"
#include "MouseSession.h"
#include "MouseSettings.h"
#include "ProfileStore.h"

LinkProfileTarget::LinkProfileTarget(MouseSession& session, ProfileStore& profiles,
                                     ApConfig& config)
    : session_(session), profiles_(profiles), config_(config) {}

bool LinkProfileTarget::switchTo(int profile) {
    session_.link().readDeviceTable();
    // The window or x7ctl may have changed the profile since we last read it.
    profiles_.sync();
    config_.sync();
    QString error;
    QStringList notes;
    const bool ok = session_.apply(profile, MouseSettings::All, &error, &notes);
    for (const QString& note : notes)
        qWarning().noquote() << note;
    if (ok)
        return true;
    qWarning().noquote() << error;
    return false;
}

std::optional<int> LinkProfileTarget::currentProfile() {
    session_.link().readDeviceTable();
    // Nothing is known while the mouse is away; once it answers it holds what was applied
    // last, by us, x7ctl or the window's ALL SAVE.
    if (!session_.readReportRate()) {
        // It may come back as another mouse, or with another sensor.
        session_.forgetFacts();
        return std::nullopt;
    }
    config_.sync();
    return config_.appliedProfile();
}
