#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace vermada::window {
namespace {

double Linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t Towards(std::uint8_t from, std::uint8_t to, int step)
{
    // 255 is odd: no ties to break.
    const int way = (to - from) * step;
    return static_cast<std::uint8_t>(from + (way + (way >= 0 ? 127 : -127)) / 255);
}

} // namespace

double RelativeLuminance(Rgb colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b)
{
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Mix(Rgb from, Rgb to, int step)
{
    step = std::clamp(step, 0, 255);
    return {Towards(from.red, to.red, step), Towards(from.green, to.green, step), Towards(from.blue, to.blue, step)};
}

Rgb LegibleGreyedText(Rgb text, Rgb background, const InkContrast& ink)
{
    constexpr Rgb black{0, 0, 0}, white{255, 255, 255};
    const Rgb pole = ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    // On the way the contrast may first fall (a text lighter than a light
    // background) but, once below the minimum, only grows: legibility is
    // reached once and kept.
    auto at = [&](int step) { return Mix(text, pole, step); };
    int low = 0;
    while (low < 255 && ContrastRatio(at(low), background) < kLegibleContrast)
        ++low;
    if (!ink)
        return at(low);
    // No drawn pixel is stronger than the colour: the ink is measured from
    // there only, and measuring is dear.
    auto legible = [&](int step) { return ink(at(step)) >= kLegibleContrast; };
    int high = 255;
    if (!legible(high))
        return pole;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (legible(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return at(high);
}

} // namespace vermada::window
