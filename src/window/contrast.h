#pragma once
// Contrast as the accessibility guidelines define it (relative luminance of
// sRGB, a ratio from 1 to 21), and the greyed text colour that keeps to it.

#include <cstdint>
#include <functional>

namespace vermada::window {

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The guidelines' minimum for body text.
inline constexpr double kLegibleContrast = 4.5;

// 0 (black) to 1 (white).
double RelativeLuminance(Rgb colour);

// (lighter + 0.05) / (darker + 0.05): 1 to 21, whichever comes first.
double ContrastRatio(Rgb a, Rgb b);

// `step` 255ths of the way from `from` to `to`, each channel rounded to
// the nearest: 0 gives `from`, 255 gives `to`.
Rgb Mix(Rgb from, Rgb to, int step);

// The contrast a text colour has with the background as the window draws
// it; never more than the colour's own (ContrastRatio).
using InkContrast = std::function<double(Rgb text)>;

// `text` when legible on `background`, else the first colour on the way
// from it to black or white (whichever stands further from the background)
// that is.  `ink` measures a candidate as drawn; without it the colour
// itself counts.  The pole when nothing on the way is legible.
Rgb LegibleGreyedText(Rgb text, Rgb background, const InkContrast& ink = {});

} // namespace vermada::window
