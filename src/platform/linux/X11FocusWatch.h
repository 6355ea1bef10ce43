#pragma once

#include <QSocketNotifier>
#include <memory>

#include "FocusWatch.h"

typedef struct _XDisplay Display;

// The window in front on X11: the window manager names it in the root window's
// _NET_ACTIVE_WINDOW; its application is named by WM_CLASS and, through _NET_WM_PID, by the
// program's file. Property changes arrive on the X connection, which the event loop watches.
class X11FocusWatch final : public FocusWatch {
    Q_OBJECT
public:
    explicit X11FocusWatch(QObject* parent = nullptr);
    ~X11FocusWatch() override;

    bool start(QString* whyNot) override;
    QString caveat() const override;

    // A session whose windows X11 cannot see (Wayland), judged from the environment.
    static bool isWaylandSession();

private:
    void readEvents();
    void reportActive();
    AppIdentity identify(unsigned long window);

    Display* display_ = nullptr;
    unsigned long root_ = 0;
    unsigned long activeAtom_ = 0;
    unsigned long pidAtom_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    unsigned long lastWindow_ = ~0ul;
};
