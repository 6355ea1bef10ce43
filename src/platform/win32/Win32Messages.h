#pragma once

// The two window messages the program listens to on Windows, and the sending side of the
// copy-data channel. Plain C++ against windows.h so it builds without Qt; the window's native
// event hook hands the raw MSG pointer to these functions.

#include <string>

namespace x7win {

// True for WM_DEVICECHANGE, whatever its parameters.
bool isDeviceChange(const void* nativeMsg);

// One WM_COPYDATA as received: its tag and the cbData bytes it carried.
struct CopyDataReceived {
    unsigned long tag = 0;
    std::string bytes;
    unsigned long byteCount = 0;
};

// True for WM_COPYDATA; fills `out` without reading past the cbData bytes of lpData.
bool readCopyData(const void* nativeMsg, CopyDataReceived& out);

// Finds the first top-level window titled `title` and, unless it is `skipWindow` (an HWND or
// null), sends it WM_COPYDATA synchronously with `tag`, lpData = `bytes` followed by a zero
// byte, and cbData = `byteCount`. False when no such window exists or it was skipped.
bool sendCopyData(const std::wstring& title, unsigned long tag, const std::string& bytes,
                  unsigned long byteCount, void* skipWindow);

}  // namespace x7win
