#include "X11FocusWatch.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <vector>

// Xlib's macros (Status, Bool, ...) clash with Qt's headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A window can vanish between the notice and our read of its properties; the reply is then
// an X error, which must not end the program as Xlib's default handler would.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The window property `atom` of 32-bit items; the first item, or 0 when it is missing.
unsigned long firstCardinal(Display* display, Window window, Atom atom, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    if (XGetWindowProperty(display, window, atom, 0, 1, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count >= 1)
        value = reinterpret_cast<unsigned long*>(data)[0];
    if (data)
        XFree(data);
    return value;
}

QString executableOf(unsigned long pid) {
    if (pid == 0)
        return {};
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    const QString target = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
    if (!target.isEmpty())
        return QFileInfo(target).fileName();
    // Another user's process hides its file; its short name is still readable.
    QFile comm(proc + QStringLiteral("comm"));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

AppIdentity identifyWindow(Display* display, Window window, Atom pidAtom) {
    AppIdentity app;
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(display, window, &hint)) {
        app.instance = QString::fromLocal8Bit(hint.res_name);
        app.windowClass = QString::fromLocal8Bit(hint.res_class);
        if (hint.res_name)
            XFree(hint.res_name);
        if (hint.res_class)
            XFree(hint.res_class);
    }
    app.executable = executableOf(firstCardinal(display, window, pidAtom, XA_CARDINAL));
    return app;
}

// The windows a window manager lists as the desktop's (_NET_CLIENT_LIST); without one, the
// root's mapped children.
std::vector<Window> clientWindows(Display* display, Window root) {
    std::vector<Window> windows;
    const Atom listAtom = XInternAtom(display, "_NET_CLIENT_LIST", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, root, listAtom, 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32)
        windows.assign(reinterpret_cast<Window*>(data), reinterpret_cast<Window*>(data) + count);
    if (data)
        XFree(data);
    if (!windows.empty())
        return windows;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &n) && children) {
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && !attributes.override_redirect)
                windows.push_back(children[i]);
        }
        XFree(children);
    }
    return windows;
}

}  // namespace

X11FocusWatch::X11FocusWatch(QObject* parent) : FocusWatch(parent) {}

X11FocusWatch::~X11FocusWatch() {
    notifier_.reset();
    if (display_)
        XCloseDisplay(display_);
}

bool X11FocusWatch::isWaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           qEnvironmentVariable("XDG_SESSION_TYPE")
                   .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

bool X11FocusWatch::start(QString* whyNot) {
    auto fail = [whyNot](const QString& text) {
        if (whyNot)
            *whyNot = text;
        return false;
    };
    // Under Wayland an X connection may still open (Xwayland), but it sees only the windows of
    // older programs: following it would switch profiles for some applications and silently
    // not for others.
    if (isWaylandSession())
        return fail(QStringLiteral(
            "this is a Wayland session, where programs cannot see which window is in front; "
            "following applications works in X11 sessions only"));
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return fail(QStringLiteral("no X11 display to watch (DISPLAY is %1)")
                        .arg(qEnvironmentVariableIsEmpty("DISPLAY")
                                 ? QStringLiteral("not set")
                                 : qEnvironmentVariable("DISPLAY")));
    XSetErrorHandler(ignoreError);
    root_ = DefaultRootWindow(display_);
    activeAtom_ = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    XSelectInput(display_, root_, PropertyChangeMask);
    XFlush(display_);
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &X11FocusWatch::readEvents);
    // The window in front now, once the caller has connected to focused().
    QMetaObject::invokeMethod(
        this,
        [this] {
            reportActive();
            readEvents();
        },
        Qt::QueuedConnection);
    return true;
}

QString X11FocusWatch::caveat() const {
    if (!display_)
        return {};
    // A window manager that follows the desktop conventions keeps this property on the root
    // window from its start; without one (or with a very plain one) nothing ever names the
    // window in front.
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool present =
        XGetWindowProperty(display_, root_, activeAtom_, 0, 1, False, AnyPropertyType, &actualType,
                           &format, &count, &after, &data) == Success &&
        actualType != None;
    if (data)
        XFree(data);
    if (present)
        return {};
    return QStringLiteral(
        "the desktop does not report the window in front (its window manager sets no "
        "_NET_ACTIVE_WINDOW): no profile changes until it does");
}

void X11FocusWatch::readEvents() {
    // Every request that waits for a reply (reading the active window, its class) lets Xlib
    // read the socket dry and queue the events that came with the reply; the socket then stays
    // quiet and its notifier never fires for them. So read Xlib's queue again after each
    // report, until a pass finds no change of the window in front.
    for (;;) {
        bool activeChanged = false;
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == PropertyNotify && event.xproperty.window == root_ &&
                event.xproperty.atom == activeAtom_)
                activeChanged = true;
        }
        if (!activeChanged)
            return;
        reportActive();
    }
}

void X11FocusWatch::reportActive() {
    const unsigned long window = firstCardinal(display_, root_, activeAtom_, XA_WINDOW);
    // A window manager rewrites the property with the same window now and then.
    if (window == lastWindow_)
        return;
    lastWindow_ = window;
    emit focused(window ? identify(window) : AppIdentity{});
}

AppIdentity X11FocusWatch::identify(unsigned long window) {
    return identifyWindow(display_, window, pidAtom_);
}

bool windowsHiddenFromPrograms() {
    return X11FocusWatch::isWaylandSession();
}

QList<AppIdentity> openApplications() {
    QList<AppIdentity> apps;
    if (X11FocusWatch::isWaylandSession())
        return apps;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return apps;
    XSetErrorHandler(ignoreError);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    for (const Window w : clientWindows(display, DefaultRootWindow(display))) {
        const AppIdentity app = identifyWindow(display, w, pidAtom);
        if (app.named() && !apps.contains(app))
            apps.append(app);
    }
    XCloseDisplay(display);
    return apps;
}

std::unique_ptr<FocusWatch> createFocusWatch(QObject* parent) {
    return std::make_unique<X11FocusWatch>(parent);
}
