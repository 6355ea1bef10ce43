#include "X11FocusWatch.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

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
    AppIdentity app;
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(display_, window, &hint)) {
        app.instance = QString::fromLocal8Bit(hint.res_name);
        app.windowClass = QString::fromLocal8Bit(hint.res_class);
        if (hint.res_name)
            XFree(hint.res_name);
        if (hint.res_class)
            XFree(hint.res_class);
    }
    app.executable = executableOf(firstCardinal(display_, window, pidAtom_, XA_CARDINAL));
    return app;
}

std::unique_ptr<FocusWatch> createFocusWatch(QObject* parent) {
    return std::make_unique<X11FocusWatch>(parent);
}
