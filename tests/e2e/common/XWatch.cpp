/*
 * Opens its own X connection, listens for maps of the root window's children, and reads window
 * geometry, pixels and properties through Xlib. drain empties the event queue and keeps each
 * mapped window whose _NET_WM_PID matches a process. waitFor repeats drain together with Qt event
 * processing until a condition holds or the deadline passes. The per-window readers return -1, a
 * null or an empty value when a window or property cannot be read. A handler that returns 0
 * swallows all X errors. Calls other than the constructor, destructor and ok assume ok() is true.
 */
#include "XWatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

namespace {
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// Owns the buffer that XGetWindowProperty returns and frees it with XFree on scope exit, so every
// early return still releases it.
struct Property {
    Atom type = 0;
    int format = 0;
    unsigned long n = 0;
    unsigned char* data = nullptr;
    ~Property() {
        if (data)
            XFree(data);
    }
};

// length counts 32-bit units. An absent property or one of another type leaves data null, so only
// a successful read that returned data gives true.
bool readProperty(Display* d, Window w, const char* name, Atom type, long length, Property& p) {
    const Atom atom = XInternAtom(d, name, False);
    unsigned long after = 0;
    return XGetWindowProperty(d, w, atom, 0, length, False, type, &p.type, &p.format, &p.n, &after,
                              &p.data) == Success &&
           p.data;
}
}  // namespace

#define DPY static_cast<Display*>(display_)

XWatch::XWatch() {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    display_ = d;
    // Keeps errors such as BadWindow, from a window destroyed between its MapNotify and the
    // property reads, from ending the process.
    XSetErrorHandler(ignoreXErrors);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    // The round trip makes the selection take effect before the constructor returns, so maps after
    // construction are reported.
    XSync(d, False);
}

XWatch::~XWatch() {
    if (display_)
        XCloseDisplay(DPY);
}

void XWatch::drain(qint64 pid) {
    while (XPending(DPY)) {
        XEvent ev;
        XNextEvent(DPY, &ev);
        // Windows without a _NET_WM_PID give -1 and are never kept.
        if (ev.type == MapNotify && pidOf(ev.xmap.window) == pid)
            mapped_.push_back(ev.xmap.window);
    }
}

bool XWatch::waitFor(qint64 pid, const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    pollfd fd{ConnectionNumber(DPY), POLLIN, 0};
    for (;;) {
        drain(pid);
        QCoreApplication::processEvents();
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        // The 20 ms cap rechecks done and the deadline even when no X traffic arrives; the poll's
        // result is not needed.
        poll(&fd, 1, 20);  // wakes on X traffic; the process's output is read above
    }
}

qint64 XWatch::pidOf(Window w) const {
    Property p;
    if (!readProperty(DPY, w, "_NET_WM_PID", XA_CARDINAL, 1, p) || p.n != 1)
        return -1;
    // Xlib hands back format-32 property data as an array of long, whatever the size of long,
    // hence this read.
    return *reinterpret_cast<const long*>(p.data);
}

QSize XWatch::size(Window w) const {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(DPY, w, &a))
        return {};
    return {a.width, a.height};
}

QPoint XWatch::origin(Window w) const {
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(DPY, w, DefaultRootWindow(DPY), 0, 0, &x, &y, &child))
        return {-1, -1};
    return {x, y};
}

QImage XWatch::grab(Window w) const {
    const QSize s = size(w);
    if (s.isEmpty())
        return {};
    XImage* image = XGetImage(DPY, w, 0, 0, static_cast<unsigned>(s.width()),
                              static_cast<unsigned>(s.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(s, QImage::Format_RGB32);
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // TrueColor visuals of 24 and 32 bits keep red, green and blue in these bits.
            out.setPixel(x, y, qRgb(int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)));
        }
    }
    XDestroyImage(image);
    return out;
}

QString XWatch::title(Window w) const {
    Property p;
    if (!readProperty(DPY, w, "_NET_WM_NAME", XInternAtom(DPY, "UTF8_STRING", False), 1024, p))
        return {};
    // UTF8_STRING has format 8, so p.n counts bytes; at most 1024 units, that is 4096 bytes, are
    // read.
    return QString::fromUtf8(reinterpret_cast<const char*>(p.data), static_cast<int>(p.n));
}

long XWatch::decorations(Window w) const {
    Property p;
    if (!readProperty(DPY, w, "_MOTIF_WM_HINTS", AnyPropertyType, 5, p) || p.format != 32 ||
        p.n < 3)
        return -1;
    const long* v = reinterpret_cast<const long*>(p.data);
    // Example: hints {2, 0, 0, ...} have flag bit 2 set and return 0, meaning no decorations; with
    // flags 1 the result is -1.
    return (v[0] & 2) ? v[2] : -1;  // MWM_HINTS_DECORATIONS
}

void XWatch::requestClose(Window w) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(DPY, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(DPY, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // Sent to the window itself with an empty event mask, so it reaches the client that selected
    // events there. XFlush pushes it out because no reply is awaited.
    XSendEvent(DPY, w, False, NoEventMask, &ev);
    XFlush(DPY);
}
