#include "Win32Messages.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <vector>

namespace x7win {

bool isDeviceChange(const void* nativeMsg) {
    const MSG* msg = static_cast<const MSG*>(nativeMsg);
    return msg && msg->message == WM_DEVICECHANGE;
}

bool readCopyData(const void* nativeMsg, CopyDataReceived& out) {
    const MSG* msg = static_cast<const MSG*>(nativeMsg);
    if (!msg || msg->message != WM_COPYDATA)
        return false;
    const COPYDATASTRUCT* cds = reinterpret_cast<const COPYDATASTRUCT*>(msg->lParam);
    out = CopyDataReceived{};
    if (!cds)
        return true;
    out.tag = static_cast<unsigned long>(cds->dwData);
    out.byteCount = cds->cbData;
    // Windows copies exactly cbData bytes into this process; nothing beyond them is ours.
    if (cds->lpData && cds->cbData > 0)
        out.bytes.assign(static_cast<const char*>(cds->lpData), cds->cbData);
    return true;
}

bool sendCopyData(const std::wstring& title, unsigned long tag, const std::string& bytes,
                  unsigned long byteCount, void* skipWindow) {
    HWND target = FindWindowW(nullptr, title.c_str());
    if (!target || target == static_cast<HWND>(skipWindow) || !IsWindow(target))
        return false;
    std::vector<char> buffer(bytes.begin(), bytes.end());
    buffer.push_back('\0');
    COPYDATASTRUCT cds{};
    cds.dwData = static_cast<ULONG_PTR>(tag);
    // Windows copies cbData bytes out of the buffer: never more than the buffer holds.
    cds.cbData = static_cast<DWORD>(std::min<size_t>(byteCount, buffer.size()));
    cds.lpData = buffer.data();
    SendMessageW(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    return true;
}

}  // namespace x7win
