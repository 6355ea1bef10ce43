#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

// Watches the root window of the X server in DISPLAY for top-level windows being mapped,
// and reads the properties of a window. Kept apart from the tests because Xlib's macros do
// not mix with Qt's headers.
class XWatch {
public:
    using Window = unsigned long;

    XWatch();
    ~XWatch();
    bool ok() const { return display_ != nullptr; }

    // Reads what the server has sent; remembers the mapped windows of process `pid`.
    void drain(qint64 pid);
    // Runs the Qt event loop and reads X events until `done` holds or `ms` pass.
    bool waitFor(qint64 pid, const std::function<bool()>& done, int ms);
    const std::vector<Window>& mapped() const { return mapped_; }
    void clear() { mapped_.clear(); }

    qint64 pidOf(Window w) const;
    QSize size(Window w) const;
    // Where the window's top-left corner lies on the screen.
    QPoint origin(Window w) const;
    // What the window shows now, as the server holds it; null when it cannot be read.
    QImage grab(Window w) const;
    QString title(Window w) const;
    // Asks the window to close, as a desktop's close button does (WM_DELETE_WINDOW).
    void requestClose(Window w);
    // Decorations asked for through the Motif hints; -1 when the window sets none.
    long decorations(Window w) const;

private:
    void* display_ = nullptr;
    std::vector<Window> mapped_;
};
