/*
 * Focus changes, bus notices, the retry timer and the window closing all lead to evaluate(), which
 * takes the profile the rules give the application in front and switches the mouse only when it
 * differs from applied_. applied_ holds the profile the mouse is known to be on; it is taken from
 * the mouse again after the window closes or when a bus notice shows another profile. Each
 * evaluation rereads the rules file only if its time or size changed.
 */
#include "FollowApps.h"

#include <QFileInfo>

#include "WindowPresence.h"

FollowApps::FollowApps(QString rulesPath, ProfileTarget& mouse, WindowPresence& window,
                       QObject* parent)
    : QObject(parent), rulesPath_(std::move(rulesPath)), mouse_(mouse), window_(window) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    // Single-shot, but evaluateOnce starts it again after each failed switch, so tries repeat
    // until one succeeds or nothing is wanted.
    connect(&retry_, &QTimer::timeout, this, &FollowApps::evaluate);
    connect(&window_, &WindowPresence::closed, this, &FollowApps::windowClosed);
}

void FollowApps::focusChanged(const AppIdentity& app) {
    // A window without a name keeps the last named application, so its rule still holds.
    if (!app.named())
        return;
    app_ = app;
    evaluate();
}

void FollowApps::busChanged() {
    QTimer::singleShot(kBusSettleMs, this, &FollowApps::recheckMouse);
}

void FollowApps::recheckMouse() {
    // Even a read could meet the window's own exchanges on the device, or our own switch.
    if (waitingForMouse_ || window_.isOpen() || evaluating_) {
        evaluate();
        return;
    }
    // A mouse plugged in again may have come back on another profile; a mouse that left is
    // switched once it is back.
    const std::optional<int> now = mouse_.currentProfile();
    // An unchanged profile needs nothing. A different one, or a mouse now silent, resets applied_
    // so the wanted profile is applied again.
    if (now != applied_) {
        applied_ = now;
        evaluate();
    }
}

void FollowApps::windowClosed() {
    // The window may have switched the mouse: start from what the mouse says.
    leftToWindow_ = false;
    applied_ = mouse_.currentProfile();
    emit said(QStringLiteral("the X7 window closed; following applications again"));
    evaluate();
}

void FollowApps::reloadRules() {
    const QFileInfo info(rulesPath_);
    // A missing file gives a null time and size -1, so a file that appears later differs and is
    // read.
    const QDateTime stamp = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (rulesRead_ && stamp == rulesStamp_ && size == rulesSize_)
        return;
    rulesRead_ = true;
    rulesStamp_ = stamp;
    rulesSize_ = size;
    QString error;
    // The time and size are already stored, so a file that could not be read is not tried again
    // until it changes.
    if (!rules_.load(rulesPath_, &error)) {
        emit said(error);
        return;
    }
    for (const AppRules::Problem& p : rules_.problems())
        emit said(QStringLiteral("%1:%2: %3").arg(rulesPath_).arg(p.line).arg(p.message));
}

void FollowApps::evaluate() {
    // A call made during a switch is only recorded here, and the loop below runs it once the
    // switch has finished.
    if (evaluating_) {
        evaluateAgain_ = true;
        return;
    }
    evaluating_ = true;
    do {
        evaluateAgain_ = false;
        evaluateOnce();
    } while (evaluateAgain_);
    evaluating_ = false;
}

void FollowApps::evaluateOnce() {
    retry_.stop();
    if (!app_)
        return;
    const AppIdentity app = *app_;
    reloadRules();
    const std::optional<int> wanted = rules_.profileFor(app);
    // With no rule and no default the mouse is left alone; waiting stops too, since there is
    // nothing left to apply.
    if (!wanted || wanted == applied_) {
        waitingForMouse_ = false;
        return;
    }
    if (window_.isOpen()) {
        // Said once for each time the window is open; windowClosed resets the flag.
        if (!leftToWindow_)
            emit said(QStringLiteral("the X7 window is open; the mouse is left to it"));
        leftToWindow_ = true;
        waitingForMouse_ = false;
        return;
    }
    // The message is said only at the first failure, and the retries that follow stay quiet.
    if (!mouse_.switchTo(*wanted)) {
        if (!waitingForMouse_)
            emit said(QStringLiteral("the mouse does not answer; profile %1 for %2 follows when "
                                     "it is back")
                          .arg(*wanted + 1)
                          .arg(app.describe()));
        waitingForMouse_ = true;
        retry_.start();
        return;
    }
    waitingForMouse_ = false;
    applied_ = wanted;
    emit said(QStringLiteral("profile %1 for %2").arg(*wanted + 1).arg(app.describe()));
    emit switched(*wanted, app);
}
