#pragma once
// A greyed text that can still be read: the system's disabled-text colour
// made legible by the windows' one rule (window/contrast.h), on the
// system's colours.  GDI draws the edit's strokes in the colour itself, so
// the colour is what is measured.

#include "window/contrast.h"

#include <windows.h>

namespace vermada::win32 {

inline constexpr double kLegibleContrast = window::kLegibleContrast;

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(COLORREF colour);

// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double ContrastRatio(COLORREF a, COLORREF b);

// `text` itself when it is legible on `background`, else the nearest
// colour on the way from it to black or white that is.
COLORREF LegibleGreyedText(COLORREF text, COLORREF background);

} // namespace vermada::win32
