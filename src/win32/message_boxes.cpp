#include "message_boxes.h"

#include "calc/errors.h"
#include "wide_text.h"

namespace vermada::win32 {
namespace {

int Show(HWND owner, const std::string& text, const std::wstring& title, UINT type)
{
    const int pressed = ::MessageBoxW(owner, WideFromUtf8(text).c_str(), title.c_str(), type);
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
