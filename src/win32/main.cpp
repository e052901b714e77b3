// Vermada.exe: the calculator window and its message loop.

#include "application_title.h"
#include "message_boxes.h"
#include "tfrm_vermada.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <exception>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    const std::wstring title = vermada::win32::RunningApplicationTitle();
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    // A single-threaded apartment, through which screen readers reach the
    // controls' accessible objects.  Without one the window still works.
    const bool apartment = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    struct LeaveApartment {
        bool joined;
        ~LeaveApartment()
        {
            if (joined)
                ::CoUninitialize();
        }
    } leave{apartment};
    try {
        vermada::win32::TfrmVermada frmVermada(instance, title, true);
        MSG msg;
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (!frmVermada.PreTranslateMessage(msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        return static_cast<int>(msg.wParam);
    } catch (const std::exception& error) {
        vermada::win32::ShowErrorReport(nullptr, title, error.what());
        return 1;
    }
}
