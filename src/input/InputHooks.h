#pragma once

// The process-wide key and mouse capture: one core fed by the platform's global hooks (the
// low-level hooks on Windows, XInput2 raw events on X11), reporting through two callbacks.
// Everything here is called on the GUI thread, which is also where the callbacks run.

#include <cstdint>
#include <string>

#include "InputCore.h"

namespace x7input {

// The core the platform hooks feed.
InputCore& hookCore();

// Builds the key tables for the layout flag (0: the backslash key is usage 0x31, else 0x32),
// then installs the hooks. Returns what installHooks returns.
bool initHooks(uint8_t layoutFlag);

// Platform part. Installs the global keyboard and mouse capture, removing an earlier one first.
// True when both are in place; otherwise neither is and hookError() says why. Needs the
// application's event loop to deliver events.
bool installHooks();
// Removes the capture; harmless when none is installed. Call it before the application object
// goes away.
void removeHooks();
bool hooksInstalled();

// Why the last installHooks failed; empty after a success.
std::string hookError();
void setHookError(std::string message);

void setKeyboardCallback(KeyboardCallback callback, void* context);
void setMouseCallback(MouseCallback callback, void* context);

}  // namespace x7input
