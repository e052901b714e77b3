/*
 * Registers a window class unless GetClassInfoExW already finds one of that name for the instance,
 * so every window that needs it can call this. A failed registration throws, with the system's
 * error text.
 */
#include "window_class.h"

#include "os/wide_text.h"

#include <stdexcept>

namespace vermada::win32 {

void RegisterWindowClassOnce(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HCURSOR cursor,
                             HBRUSH background)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (::GetClassInfoExW(instance, name, &wc))
        return;
    // The structure is cleared and cbSize set again, so the new class starts from known values
    // whatever the lookup wrote into it.
    wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
    // The small icon is loaded at the system's small-icon size, alongside the big one.
    wc.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    wc.lpszClassName = name;
    if (::RegisterClassExW(&wc) == 0)
        throw std::runtime_error("the window class " + Utf8FromWide(name) + ": " + ErrorText(::GetLastError()));
}

} // namespace vermada::win32
