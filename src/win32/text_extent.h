#pragma once
// A static control's text measured as the control draws it.

#include "window/label_fit.h"

#include <windows.h>

#include <optional>
#include <string>

namespace vermada::win32 {

// The extent of `text` in `font` on `control`'s screen: one line, or
// wrapped at `wrapWidth` where there is one.
window::TextExtent MeasureLabelText(HWND control, HFONT font, const std::wstring& text,
                                    std::optional<int> wrapWidth);

} // namespace vermada::win32
