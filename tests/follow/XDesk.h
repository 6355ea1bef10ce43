#pragma once

#include <QString>

// A stand-in for a window manager on the X server in DISPLAY (Xvfb has none): small windows
// with the WM_CLASS an application would give them, and the root window's _NET_ACTIVE_WINDOW
// set as a window manager sets it on a focus change. Kept apart from the tests because Xlib's
// macros do not mix with Qt's headers.
class XDesk {
public:
    using Window = unsigned long;

    XDesk();
    ~XDesk();
    bool ok() const { return display_ != nullptr; }

    // A mapped 20 x 20 window; with an empty class it has no WM_CLASS at all.
    Window window(const QString& instance, const QString& windowClass);
    void activate(Window w);
    // Plays a window manager that never names the window in front: no property at all.
    void forgetActive();
    // The active window as the root holds it now (0 for none).
    Window active() const;

private:
    void* display_ = nullptr;
};
