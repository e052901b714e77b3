#pragma once
// The application's own hidden window, as the platform's class library
// makes one: captioned with the application title and carrying the icon,
// it owns the calculator window, whose tool-window border gets no taskbar
// button of its own, and so stands for the program on the taskbar.

#include <windows.h>

#include <string>

namespace vermada::win32 {

class ApplicationWindow {
public:
    ApplicationWindow(HINSTANCE instance, const std::wstring& title);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    // The window it stands for: activated in its stead, closed with it.
    void SetMainWindow(HWND main) { main_ = main; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    HWND main_ = nullptr;
};

} // namespace vermada::win32
