#pragma once
// edResult: disabled, so the system greys its text, too faintly on some
// systems to be read.  Its text is drawn here instead, in the greyed colour
// made legible (greyed_text.h), in the control's font, where the control
// would draw it.

#include <windows.h>

namespace vermada::win32 {

// Takes over the painting of `edit` while it is disabled.
void DrawGreyedTextLegibly(HWND edit);

// The colours it draws the text of `edit` in.
struct TextColours {
    COLORREF text, background;
};
TextColours GreyedTextColours(HWND edit);

} // namespace vermada::win32
