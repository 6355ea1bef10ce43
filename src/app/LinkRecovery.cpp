/*
 * linkFailed and a failed check arm the timer, whose timeout calls retry. retry puts the check off
 * by kBusyRetryMs while a transfer runs, and runCheck refuses to nest, so a check that turns the
 * event loop cannot start another.
 */
#include "LinkRecovery.h"

#include <utility>

LinkRecovery::LinkRecovery(Hooks hooks, std::unique_ptr<CheckTimer> timer)
    : hooks_(std::move(hooks)),
      timer_(timer ? std::move(timer) : std::make_unique<QtCheckTimer>()) {
    timer_->onTimeout = [this] { retry(); };
}

void LinkRecovery::linkFailed() {
    lost_ = true;
    // A running timer is left alone, so a stream of failures does not keep pushing the retry back.
    if (!timer_->isActive())
        timer_->start(kRetryMs);
}

void LinkRecovery::beforeSend() {
    if (lost_ || away_)
        runCheck();
}

void LinkRecovery::checked(bool connected) {
    if (connected) {
        lost_ = false;
        if (std::exchange(away_, false))
            hooks_.show(false);
        return;
    }
    lost_ = true;
    if (!std::exchange(away_, true))
        hooks_.show(true);
    timer_->start(kRetryMs);
}

void LinkRecovery::retry() {
    if (!lost_ && !away_)
        return;
    // A failed write is reported while the rest of its run may still be on the wire.
    if (hooks_.idle && !hooks_.idle()) {
        timer_->start(kBusyRetryMs);
        return;
    }
    runCheck();
}

void LinkRecovery::runCheck() {
    if (checking_)
        return;
    checking_ = true;
    hooks_.check();
    checking_ = false;
}
