/*
 * Puts text on the clipboard in movable global memory, which passes to the clipboard only once it
 * is placed. Also tells whether the focused control is an edit holding a selection, which copies
 * itself.
 */
#include "clipboard.h"

#include <commctrl.h>

#include <cstring>

namespace vermada::win32 {

bool CopyToClipboard(HWND owner, const std::wstring& text)
{
    // The terminating null is counted: "12.50" is 6 wide characters, 12 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return false;
    if (void* to = ::GlobalLock(memory); to != nullptr) {
        std::memcpy(to, text.c_str(), bytes);
        ::GlobalUnlock(memory);
    }
    if (!::OpenClipboard(owner)) {
        ::GlobalFree(memory);
        return false;
    }
    ::EmptyClipboard();
    const bool placed = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!placed)
        ::GlobalFree(memory); // the clipboard owns it only once placed
    ::CloseClipboard();
    return placed;
}

bool HasSelectedText(HWND control)
{
    wchar_t name[16];
    // A class name longer than 15 characters is cut short and so never equals the edit class.
    if (control == nullptr || ::GetClassNameW(control, name, 16) == 0 || ::lstrcmpiW(name, WC_EDITW) != 0)
        return false;
    DWORD start = 0, end = 0;
    ::SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start != end;
}

} // namespace vermada::win32
