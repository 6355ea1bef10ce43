#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "EvdevKeys.h"

class QSocketNotifier;
struct _XDisplay;

namespace x7input {

class InputCore;

// Global key and button capture on X11: XInput2 raw events selected on the root window, read
// from a connection of its own on the thread that owns this object. Nothing is grabbed, so every
// other client keeps its input, and events arrive whichever window has the focus. Key events
// reach the core as the Windows hook would hand them over; buttons 1 to 3 with the pointer
// position.
class X11KeyCapture : public QObject {
    Q_OBJECT
public:
    // Connects to the display in DISPLAY. Null, with the reason in `error`, when there is no X
    // server or it lacks XInput 2.
    static std::unique_ptr<X11KeyCapture> start(InputCore& core, std::string* error);
    ~X11KeyCapture() override;

private:
    X11KeyCapture(InputCore& core, _XDisplay* display, int xiOpcode);
    void readEvents();
    void handleKey(int keycode, bool isDown);
    void handleButton(int button, bool isDown);

    InputCore& core_;
    _XDisplay* display_;
    int xiOpcode_;
    EvdevKeyTranslator translator_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace x7input
