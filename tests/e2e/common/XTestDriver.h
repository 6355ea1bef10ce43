#pragma once

#include <string>

// Real input events on an X server through XTEST, kept apart from the Qt test because the X11
// headers' macros clash with Qt's names.
class XTestDriver {
public:
    XTestDriver() = default;
    ~XTestDriver();
    XTestDriver(const XTestDriver&) = delete;
    XTestDriver& operator=(const XTestDriver&) = delete;

    // Connects to DISPLAY; false with the reason in `error` when there is no server or no XTEST.
    bool open(std::string* error);

    void key(unsigned keycode, bool press);
    // The server's key code of a key symbol name ("Return", "Down", "5"); 0 when it has none.
    unsigned keycodeOf(const char* keysymName) const;
    void button(unsigned button, bool press);
    void moveTo(int x, int y);
    // Waits until the server has handled everything sent; returns the X errors met since the
    // last call (a key code or button the server does not have).
    int sync();

private:
    struct _XDisplay* display_ = nullptr;
};
