#include "greyed_text.h"

#include <algorithm>
#include <cmath>

namespace vermada::win32 {
namespace {

double Linear(BYTE channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

BYTE Towards(BYTE from, BYTE to, int step)
{
    return static_cast<BYTE>(from + (to - from) * step / 255);
}

} // namespace

double RelativeLuminance(COLORREF colour)
{
    return 0.2126 * Linear(GetRValue(colour)) + 0.7152 * Linear(GetGValue(colour)) +
           0.0722 * Linear(GetBValue(colour));
}

double ContrastRatio(COLORREF a, COLORREF b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

COLORREF LegibleGreyedText(COLORREF text, COLORREF background)
{
    // Black stands out more against a light background, white against a
    // dark one; at the end of the way the contrast is the most there is.
    const COLORREF end =
        ContrastRatio(RGB(0, 0, 0), background) >= ContrastRatio(RGB(255, 255, 255), background) ? RGB(0, 0, 0)
                                                                                                 : RGB(255, 255, 255);
    for (int step = 0; step < 255; ++step) {
        const COLORREF c = RGB(Towards(GetRValue(text), GetRValue(end), step),
                               Towards(GetGValue(text), GetGValue(end), step),
                               Towards(GetBValue(text), GetBValue(end), step));
        if (ContrastRatio(c, background) >= kLegibleContrast)
            return c;
    }
    return end;
}

} // namespace vermada::win32
