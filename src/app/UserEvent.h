#pragma once

#include <QEvent>

// An event the program posts to its own window, carrying one code.
class UserEvent : public QEvent {
public:
    // Asks the window to run the scene once everything queued before it has run.
    static constexpr int kRunScene = 0x881;

    explicit UserEvent(int code) : QEvent(QEvent::User), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};
