/*
 * Scales design pixels to a DPI with 64-bit arithmetic, and passes frame placement on to
 * window::PlaceWithin.
 */
#include "window_geometry.h"

#include "window/form.h"

#include <cstdint>

namespace vermada::win32 {

int ScaleForDpi(int value, unsigned dpi)
{
    const std::int64_t product = std::int64_t{value} * dpi;
    const std::int64_t half = form::kDesignDpi / 2;
    // Halves round away from zero: 5 at 144 DPI gives 720, and (720 + 48) / 96 = 8.
    return static_cast<int>(product >= 0 ? (product + half) / form::kDesignDpi : (product - half) / form::kDesignDpi);
}

PixelRect PlaceFrameWithin(const PixelRect& frame, const PixelRect& workArea)
{
    return window::PlaceWithin(frame, workArea);
}

} // namespace vermada::win32
