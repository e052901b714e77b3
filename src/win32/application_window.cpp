#include "application_window.h"

#include "os/wide_text.h"
#include "window_class.h"

#include <stdexcept>

namespace vermada::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TApplication";

} // namespace

ApplicationWindow::ApplicationWindow(HINSTANCE instance, const std::wstring& title)
{
    RegisterWindowClassOnce(instance, kClassName, &ApplicationWindow::WindowProc);
    // Shown but of no size: the taskbar lists visible unowned windows, the
    // screen shows nothing of it.
    hwnd_ = ::CreateWindowExW(WS_EX_APPWINDOW, kClassName, title.c_str(),
                              WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                              ::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                              nullptr, nullptr, instance, this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("the application window: " + ErrorText(::GetLastError()));
    ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

ApplicationWindow::~ApplicationWindow()
{
    if (hwnd_ != nullptr)
        ::DestroyWindow(hwnd_);
}

LRESULT CALLBACK ApplicationWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<ApplicationWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    HWND main = self->main_ != nullptr && ::IsWindow(self->main_) ? self->main_ : nullptr;
    switch (message) {
    case WM_ACTIVATE:
        // Clicked on the taskbar: the window it stands for takes the
        // activation, or the box that keeps that one disabled.
        if (LOWORD(wParam) != WA_INACTIVE && main != nullptr && ::IsWindowVisible(main)) {
            HWND popup = ::GetLastActivePopup(main);
            ::SetActiveWindow(::IsWindowEnabled(main) || popup == main ? main : popup);
        }
        return 0;
    case WM_CLOSE:
        // Closed from the taskbar: as if the window itself were closed.
        if (main != nullptr)
            ::PostMessageW(main, WM_CLOSE, 0, 0);
        else
            ::DestroyWindow(hwnd);
        return 0;
    case WM_NCDESTROY:
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace vermada::win32
