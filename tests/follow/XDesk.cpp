/*
 * Talks to the X server in DISPLAY through one Xlib connection, opened on construction and closed
 * on destruction. It makes mapped windows with an optional class hint and sets, deletes or reads
 * the root window's _NET_ACTIVE_WINDOW property. Each change ends with XSync, so the server has it
 * before the method returns.
 */
#include "XDesk.h"

#include <QByteArray>

// Xlib's macros clash with Qt's headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// display_ is held as void* so the header needs no Xlib; this casts it back.
Display* dpy(void* d) {
    return static_cast<Display*>(d);
}
}  // namespace

XDesk::XDesk() : display_(XOpenDisplay(nullptr)) {}

XDesk::~XDesk() {
    if (display_)
        XCloseDisplay(dpy(display_));
}

XDesk::Window XDesk::window(const QString& instance, const QString& windowClass) {
    Display* d = dpy(display_);
    const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 20, 20, 0, 0, 0);
    if (!windowClass.isEmpty()) {
        QByteArray name = instance.toLatin1();
        QByteArray cls = windowClass.toLatin1();
        // The hint points into name and cls, so both must live until XSetClassHint returns.
        XClassHint hint{name.data(), cls.data()};
        XSetClassHint(d, w, &hint);
    }
    XMapWindow(d, w);
    XSync(d, False);
    return w;
}

void XDesk::activate(Window w) {
    Display* d = dpy(display_);
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    const ::Window value = w;
    // With format 32, Xlib takes each item as a long, so one ::Window value is passed.
    XChangeProperty(d, DefaultRootWindow(d), active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(d, False);
}

void XDesk::forgetActive() {
    Display* d = dpy(display_);
    XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False));
    XSync(d, False);
}

XDesk::Window XDesk::active() const {
    Display* d = dpy(display_);
    const Atom activeAtom = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window w = 0;
    // Reads one item at offset 0; a missing property, another type or no data leaves w at 0.
    if (XGetWindowProperty(d, DefaultRootWindow(d), activeAtom, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data && count == 1)
        w = reinterpret_cast<unsigned long*>(data)[0];
    if (data)
        XFree(data);
    return w;
}
