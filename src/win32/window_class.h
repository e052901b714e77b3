#pragma once
// The program's window classes: registered once, with the program's icon.

#include <windows.h>

namespace vermada::win32 {

// Registers `name` with `procedure`, the icon of resource 1 (big and small),
// `cursor` and `background`, unless it is registered already;
// std::runtime_error when it cannot be.
void RegisterWindowClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HCURSOR cursor = nullptr,
                             HBRUSH background = nullptr);

} // namespace vermada::win32
