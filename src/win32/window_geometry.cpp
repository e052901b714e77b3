#include "window_geometry.h"

#include "window/form.h"

#include <algorithm>
#include <cstdint>

namespace vermada::win32 {

int ScaleForDpi(int value, unsigned dpi)
{
    const std::int64_t product = std::int64_t{value} * dpi;
    const std::int64_t half = form::kDesignDpi / 2;
    return static_cast<int>(product >= 0 ? (product + half) / form::kDesignDpi : (product - half) / form::kDesignDpi);
}

PixelRect PlaceFrameWithin(const PixelRect& frame, const PixelRect& workArea)
{
    auto axis = [](int at, int size, int first, int room) { return std::max(first, std::min(at, first + room - size)); };
    return {axis(frame.left, frame.width, workArea.left, workArea.width),
            axis(frame.top, frame.height, workArea.top, workArea.height), frame.width, frame.height};
}

} // namespace vermada::win32
