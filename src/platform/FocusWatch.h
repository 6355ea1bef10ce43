#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

// What names the application a window belongs to: the two strings of its WM_CLASS (instance
// and class) and the file name of the program that made it. Any of them may be empty; a
// window with none of them cannot be named.
struct AppIdentity {
    QString instance;
    QString windowClass;
    QString executable;

    bool named() const {
        return !instance.isEmpty() || !windowClass.isEmpty() || !executable.isEmpty();
    }
    // "class / instance / executable", each name once, for messages.
    QString describe() const {
        QStringList names;
        for (const QString& n : {windowClass, instance, executable})
            if (!n.isEmpty() && !names.contains(n))
                names << n;
        return names.join(QStringLiteral(" / "));
    }
    bool operator==(const AppIdentity& o) const {
        return instance == o.instance && windowClass == o.windowClass && executable == o.executable;
    }
};
Q_DECLARE_METATYPE(AppIdentity)

// Watches which window the desktop has in front and names its application.
class FocusWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching; soon after, focused() reports the window in front now. False, with
    // `whyNot` set to a sentence for the user, when this desktop does not show other programs
    // which window is in front.
    virtual bool start(QString* whyNot) = 0;
    // After a start that worked: a sentence for the user when the desktop does not say (yet)
    // which window is in front, so nothing would be followed until it does; empty otherwise.
    virtual QString caveat() const { return {}; }

signals:
    // The window in front changed (or, once after start, is this one). `app` is not named
    // when the window cannot be named or no window has the focus.
    void focused(const AppIdentity& app);
};

// A session whose windows programs cannot see (Wayland): following cannot work there.
bool windowsHiddenFromPrograms();

// The applications that have windows open now, each once, as the watch would name them; empty
// where the desktop does not show other programs' windows.
QList<AppIdentity> openApplications();

// The watch of this platform: X11's active window; elsewhere a watch whose start() says why
// it cannot work.
std::unique_ptr<FocusWatch> createFocusWatch(QObject* parent = nullptr);
