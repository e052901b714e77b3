#include "message_boxes.h"

#include "calc/errors.h"
#include "os/wide_text.h"

namespace vermada::win32 {
namespace {

// Boxes stand in the middle of the work area of the owner's screen, not
// over the window.
LRESULT CALLBACK CentreBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        ::GetClassNameW(box, name, 16);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        RECT frame{};
        if (::lstrcmpW(name, L"#32770") == 0 && ::GetWindowRect(box, &frame) &&
            ::GetMonitorInfoW(::MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor)) {
            const RECT& work = monitor.rcWork;
            const int width = frame.right - frame.left, height = frame.bottom - frame.top;
            ::SetWindowPos(box, nullptr, work.left + (work.right - work.left - width) / 2,
                           work.top + (work.bottom - work.top - height) / 2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

int Show(HWND owner, const std::string& text, const std::wstring& title, UINT type)
{
    HHOOK centring = ::SetWindowsHookExW(WH_CBT, &CentreBox, nullptr, ::GetCurrentThreadId());
    const int pressed = ::MessageBoxW(owner, WideFromUtf8(text).c_str(), title.c_str(), type);
    if (centring != nullptr)
        ::UnhookWindowsHookEx(centring);
    // Give the window back its activation, so that the focus that moves
    // after the message lands in a window that has it.
    if (owner != nullptr && ::IsWindowVisible(owner))
        ::SetActiveWindow(owner);
    return pressed;
}

} // namespace

void ScreenMessageBox::ShowMessage(const std::string& text)
{
    Show(owner_, text, title_, MB_OK);
}

void ShowErrorReport(HWND owner, const std::wstring& title, const char* what)
{
    Show(owner, ErrorReportText(what), title, MB_OK | MB_ICONSTOP);
}

} // namespace vermada::win32
