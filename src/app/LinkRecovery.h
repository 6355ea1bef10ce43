#pragma once

#include <functional>
#include <memory>

#include "CheckTimer.h"

// Brings the window back to the mouse after it dropped out, without a restart. A transfer that
// failed marks the link lost; the next thing the user sends, and a quiet retry every few
// seconds, run the connect check again. While the check finds no mouse the window stays open
// and says it waits; when the mouse answers again it says so once and goes on. Only the first
// check at start-up may end the program, and that is not this class's business.
class LinkRecovery {
public:
    struct Hooks {
        // Runs the connect check; its outcome arrives through checked().
        std::function<void()> check;
        // Whether no transfer is in flight: a check never runs in the middle of one.
        std::function<bool()> idle;
        // Tells the user the mouse is away (true) or back (false).
        std::function<void(bool away)> show;
    };

    // Between two quiet checks while the mouse is lost or away.
    static constexpr int kRetryMs = 3000;
    // Before a check that waited for a transfer to end is tried again.
    static constexpr int kBusyRetryMs = 250;

    // `timer` defaults to a QTimer; tests pass one they run themselves.
    explicit LinkRecovery(Hooks hooks, std::unique_ptr<CheckTimer> timer = nullptr);

    // A command did not reach the mouse, or a profile could not even start.
    void linkFailed();
    // The user is about to send something: a lost link is checked first, now.
    void beforeSend();
    // The outcome of a connect check, whoever ran it.
    void checked(bool connected);

    bool away() const { return away_; }
    bool lost() const { return lost_; }

private:
    void retry();
    void runCheck();

    Hooks hooks_;
    std::unique_ptr<CheckTimer> timer_;
    bool lost_ = false;      // a transfer failed since the last good check
    bool away_ = false;      // the last check found no mouse; the user was told
    bool checking_ = false;  // a check runs (it may turn the event loop)
};
