#pragma once
// A greyed text that can still be read: the system's disabled-text colour,
// moved towards black (or white, on a dark background) just far enough to
// stand 4.5:1 against its background, the contrast asked of body text.

#include <windows.h>

namespace vermada::win32 {

inline constexpr double kLegibleContrast = 4.5;

// The relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(COLORREF colour);

// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double ContrastRatio(COLORREF a, COLORREF b);

// `text` itself when it is legible on `background`, else the nearest
// colour on the way from it to black or white that is.
COLORREF LegibleGreyedText(COLORREF text, COLORREF background);

} // namespace vermada::win32
