/*
 * Clamps a frame into a work area on each axis.
 */
#include "work_area.h"

#include <algorithm>

namespace vermada::window {

Rect PlaceWithin(const Rect& frame, const Rect& workArea)
{
    // min pulls the far edge inside and max then keeps the near edge in view; for example, at 900
    // with size 200 in area 0 to 1000 gives 800.
    auto axis = [](int at, int size, int first, int room) { return std::max(first, std::min(at, first + room - size)); };
    return {axis(frame.left, frame.width, workArea.left, workArea.width),
            axis(frame.top, frame.height, workArea.top, workArea.height), frame.width, frame.height};
}

} // namespace vermada::window
