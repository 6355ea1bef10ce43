#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <optional>

#include "AppRules.h"
#include "FocusWatch.h"

class WindowPresence;

// What following needs of the mouse.
class ProfileTarget {
public:
    virtual ~ProfileTarget() = default;
    // Makes `profile` (0 ... 9) current, as the window's profile menu does; true once the mouse
    // is on it.
    virtual bool switchTo(int profile) = 0;
    // The profile the mouse is on; nothing when it does not answer.
    virtual std::optional<int> currentProfile() = 0;
};

// Keeps the mouse on the profile the rules give the application in front. It switches once
// each time that profile changes; a window it cannot name changes nothing. While the mouse
// does not answer it waits and switches when it is back; while the configuration window is
// open it leaves the mouse to the window, and after the window closes it starts from the
// profile the mouse is on. The rules file is read again whenever it changed.
class FollowApps : public QObject {
    Q_OBJECT
public:
    FollowApps(QString rulesPath, ProfileTarget& mouse, WindowPresence& window,
               QObject* parent = nullptr);

    // How often a mouse that did not answer is tried again.
    static constexpr int kRetryMs = 2000;
    // How long after a notice from the bus the mouse is tried (its node needs a moment).
    static constexpr int kBusSettleMs = 500;
    void setRetryInterval(int ms) { retry_.setInterval(ms); }

public slots:
    void focusChanged(const AppIdentity& app);
    // Something came to or left the bus: a little later, the mouse is asked which profile it
    // is on.
    void busChanged();

signals:
    // One line for the user (the journal, when run as a service).
    void said(const QString& line);
    void switched(int profile, const AppIdentity& app);

private:
    void evaluate();
    void evaluateOnce();
    void windowClosed();
    void recheckMouse();
    void reloadRules();

    QString rulesPath_;
    ProfileTarget& mouse_;
    WindowPresence& window_;
    AppRules rules_;
    QDateTime rulesStamp_;
    qint64 rulesSize_ = -1;
    bool rulesRead_ = false;

    std::optional<AppIdentity> app_;
    std::optional<int> applied_;  // the profile the mouse is known to be on
    bool waitingForMouse_ = false;
    bool leftToWindow_ = false;
    // A switch keeps the event loop turning while it waits for the mouse, so a focus change
    // can arrive in the middle of it: it is taken up once the switch has finished.
    bool evaluating_ = false;
    bool evaluateAgain_ = false;
    QTimer retry_;
};
