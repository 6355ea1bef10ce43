/*
 * Keeps the process-wide InputCore and the last hook error in function-local statics, made on
 * first use, and passes layout and callback settings to that core; initHooks rebuilds the key
 * tables before the platform's installHooks runs.
 */
#include "InputHooks.h"

#include <utility>

namespace x7input {

namespace {
std::string& errorText() {
    static std::string text;
    return text;
}
}  // namespace

InputCore& hookCore() {
    static InputCore core;
    return core;
}

bool initHooks(uint8_t layoutFlag) {
    hookCore().setLayout(layoutFlag);
    return installHooks();
}

std::string hookError() {
    return errorText();
}
void setHookError(std::string message) {
    errorText() = std::move(message);
}

void setKeyboardCallback(KeyboardCallback callback, void* context) {
    hookCore().setKeyboardCallback(callback, context);
}
void setMouseCallback(MouseCallback callback, void* context) {
    hookCore().setMouseCallback(callback, context);
}

}  // namespace x7input
