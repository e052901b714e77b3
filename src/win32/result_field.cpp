/*
 * Paints a disabled edit's text itself through a comctl32 subclass. While the control is disabled,
 * its paint and print messages skip the edit's own drawing. The client area is filled with the
 * brush the parent gives for WM_CTLCOLORSTATIC, and the text is drawn in the system grey text
 * colour made legible against that brush's colour. GreyedTextColours takes the same
 * brush-to-colour path, so the colours it reports are the painted ones. The subclass removes
 * itself when the control is destroyed.
 */
#include "result_field.h"

#include "greyed_text.h"

#include <commctrl.h>

#include <string>

namespace vermada::win32 {
namespace {

// With the same procedure and ID, a second SetWindowSubclass on one edit replaces the first rather
// than stacking.
constexpr UINT_PTR kSubclassId = 1;

// The brush the parent gives a disabled edit, as the edit itself asks.
HBRUSH BackgroundBrush(HWND edit, HDC dc)
{
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(edit), WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc),
                                                         reinterpret_cast<LPARAM>(edit)));
    // A parent that gives no brush leaves the button face.
    return brush != nullptr ? brush : ::GetSysColorBrush(COLOR_BTNFACE);
}

COLORREF ColourOf(HBRUSH brush)
{
    LOGBRUSH logical{};
    // A hatched or pattern brush has no single colour, so contrast is measured against the button
    // face instead.
    if (::GetObjectW(brush, sizeof logical, &logical) == sizeof logical && logical.lbStyle == BS_SOLID)
        return logical.lbColor;
    return ::GetSysColor(COLOR_BTNFACE);
}

TextColours ColoursOf(HBRUSH brush)
{
    const COLORREF background = ColourOf(brush);
    return {LegibleGreyedText(::GetSysColor(COLOR_GRAYTEXT), background), background};
}

void Paint(HWND edit, HDC dc)
{
    RECT client{};
    ::GetClientRect(edit, &client);
    const HBRUSH brush = BackgroundBrush(edit, dc);
    ::FillRect(dc, &client, brush);
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(edit)) + 1, L'\0');
    // GetWindowTextW returns the number of characters copied, so the resize drops the slot kept
    // for the null.
    text.resize(static_cast<std::size_t>(::GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    RECT room{};
    ::SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    HGDIOBJ before = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(edit, WM_GETFONT, 0, 0)));
    ::SetTextColor(dc, ColoursOf(brush).text);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::ExtTextOutW(dc, room.left, room.top, ETO_CLIPPED, &room, text.c_str(), static_cast<UINT>(text.size()), nullptr);
    ::SelectObject(dc, before);
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_PAINT:
        // Enabled, the edit draws itself; disabled, the message leaves the switch and is painted
        // below.
        if (!::IsWindowEnabled(edit))
            break;
        return ::DefSubclassProc(edit, message, wParam, lParam);
    case WM_PRINTCLIENT:
        if (!::IsWindowEnabled(edit))
            break;
        return ::DefSubclassProc(edit, message, wParam, lParam);
    case WM_ERASEBKGND:
        if (!::IsWindowEnabled(edit))
            return 1; // the paint fills it
        return ::DefSubclassProc(edit, message, wParam, lParam);
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(edit, &EditProc, kSubclassId);
        return ::DefSubclassProc(edit, message, wParam, lParam);
    default:
        return ::DefSubclassProc(edit, message, wParam, lParam);
    }
    // WM_PRINTCLIENT brings its own DC in wParam and has no update region, so BeginPaint is not
    // used for it.
    if (message == WM_PRINTCLIENT) {
        Paint(edit, reinterpret_cast<HDC>(wParam));
    } else {
        PAINTSTRUCT ps;
        if (HDC dc = ::BeginPaint(edit, &ps); dc != nullptr) {
            Paint(edit, dc);
            ::EndPaint(edit, &ps);
        }
    }
    return 0;
}

} // namespace

void DrawGreyedTextLegibly(HWND edit) { ::SetWindowSubclass(edit, &EditProc, kSubclassId, 0); }

TextColours GreyedTextColours(HWND edit)
{
    HDC dc = ::GetDC(edit);
    const TextColours colours = ColoursOf(BackgroundBrush(edit, dc));
    ::ReleaseDC(edit, dc);
    return colours;
}

} // namespace vermada::win32
