/*
 * Adapts the shared contrast rules to GDI colours. Each COLORREF is split into its red, green and
 * blue bytes, measured or adjusted by the window rule, and packed back with RGB.
 */
#include "greyed_text.h"

namespace vermada::win32 {
namespace {

window::Rgb RgbOf(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }

} // namespace

double RelativeLuminance(COLORREF colour) { return window::RelativeLuminance(RgbOf(colour)); }

double ContrastRatio(COLORREF a, COLORREF b) { return window::ContrastRatio(RgbOf(a), RgbOf(b)); }

COLORREF LegibleGreyedText(COLORREF text, COLORREF background)
{
    const window::Rgb legible = window::LegibleGreyedText(RgbOf(text), RgbOf(background));
    return RGB(legible.red, legible.green, legible.blue);
}

} // namespace vermada::win32
