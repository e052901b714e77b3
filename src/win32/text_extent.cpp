#include "text_extent.h"

namespace vermada::win32 {

window::TextExtent MeasureLabelText(HWND control, HFONT font, const std::wstring& text,
                                    std::optional<int> wrapWidth)
{
    HDC dc = ::GetDC(control);
    if (dc == nullptr)
        return {0, 0};
    HGDIOBJ before = ::SelectObject(dc, font);
    RECT box{0, 0, wrapWidth.value_or(0), 0};
    // The static control's own flags for its styles (SS_LEFT wraps,
    // SS_LEFTNOWORDWRAP does not; SS_NOPREFIX).
    const UINT flags = DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX | (wrapWidth ? DT_WORDBREAK : 0);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, flags);
    ::SelectObject(dc, before);
    ::ReleaseDC(control, dc);
    return {static_cast<int>(box.right - box.left), static_cast<int>(box.bottom - box.top)};
}

} // namespace vermada::win32
