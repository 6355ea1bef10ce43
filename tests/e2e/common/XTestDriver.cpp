/*
 * Drives the X server named by DISPLAY with synthetic key, button and pointer-motion events
 * through the XTEST extension. open must succeed before any other call. sync waits for the server
 * to finish and returns the X errors those events caused, which the installed handler has counted
 * since the last sync.
 */
#include "XTestDriver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
// Xlib keeps one error handler per process, so this counter serves every display the process
// opens; sync reads it and resets it to zero.
int errorCount = 0;
int countError(Display*, XErrorEvent*) {
    ++errorCount;
    return 0;
}
}  // namespace

XTestDriver::~XTestDriver() {
    if (display_)
        XCloseDisplay(display_);
}

bool XTestDriver::open(std::string* error) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        *error = "cannot open the X display";
        return false;
    }
    int event = 0, firstError = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &firstError, &major, &minor)) {
        *error = "the X server has no XTEST extension";
        return false;
    }
    XSetErrorHandler(countError);
    return true;
}

void XTestDriver::key(unsigned keycode, bool press) {
    XTestFakeKeyEvent(display_, keycode, press ? True : False, CurrentTime);
}

unsigned XTestDriver::keycodeOf(const char* keysymName) const {
    const KeySym sym = XStringToKeysym(keysymName);
    // An unknown name gives NoSymbol and so 0; XKeysymToKeycode also returns 0 when no key in the
    // server's keymap carries the symbol.
    return sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
}

void XTestDriver::button(unsigned button, bool press) {
    XTestFakeButtonEvent(display_, button, press ? True : False, CurrentTime);
}

void XTestDriver::moveTo(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
}

int XTestDriver::sync() {
    // Passing False keeps queued events. The round trip means errors from earlier fake events have
    // reached countError before the count is read.
    XSync(display_, False);
    const int errors = errorCount;
    errorCount = 0;
    return errors;
}
