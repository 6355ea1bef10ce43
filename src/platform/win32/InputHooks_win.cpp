// The capture module on Windows: low-level keyboard and mouse hooks for the whole desktop. They
// run on the thread that installs them (the GUI thread) from its message loop, only look up
// tables, and always pass the event on.
#include <windows.h>

#include <string>

#include "InputHooks.h"

namespace x7input {

namespace {

HHOOK keyboardHook = nullptr;
HHOOK mouseHook = nullptr;

LRESULT CALLBACK keyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
    // Any code other than HC_ACTION must go on untouched: lParam need not point at an event.
    if (code == HC_ACTION) {
        const auto* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        hookCore().keyEvent(info->scanCode, info->flags,
                            isKeyDownMessage(code, static_cast<uintptr_t>(wParam)));
    }
    return CallNextHookEx(keyboardHook, code, wParam, lParam);
}

LRESULT CALLBACK mouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* info = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        hookCore().mouseMessage(static_cast<uint32_t>(wParam), info->pt.x, info->pt.y);
    }
    return CallNextHookEx(mouseHook, code, wParam, lParam);
}

}  // namespace

bool installHooks() {
    if (keyboardHook || mouseHook)
        removeHooks();
    HINSTANCE module = GetModuleHandleW(nullptr);
    keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, keyboardHookProc, module, 0);
    const DWORD keyboardError = keyboardHook ? 0 : GetLastError();
    if (keyboardHook)
        mouseHook = SetWindowsHookExW(WH_MOUSE_LL, mouseHookProc, module, 0);
    if (keyboardHook && mouseHook) {
        setHookError({});
        return true;
    }
    // Half a capture would report keys without buttons: take down the one that succeeded.
    const DWORD error = keyboardHook ? GetLastError() : keyboardError;
    setHookError(std::string(keyboardHook ? "the mouse hook" : "the keyboard hook") +
                 " could not be installed (error " + std::to_string(error) + ")");
    removeHooks();
    return false;
}

void removeHooks() {
    if (keyboardHook)
        UnhookWindowsHookEx(keyboardHook);
    if (mouseHook)
        UnhookWindowsHookEx(mouseHook);
    keyboardHook = nullptr;
    mouseHook = nullptr;
}

bool hooksInstalled() {
    return keyboardHook && mouseHook;
}

}  // namespace x7input
