/*
 * Checks PlaceWithin, which moves a window frame into a monitor's work area without changing its
 * size.
 */
#include "window/work_area.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vermada::window {

// Prints a rectangle as left,top width x height in failure messages.
std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << r.left << ',' << r.top << ' ' << r.width << 'x' << r.height;
}

namespace {

TEST(WorkArea, TheWindowIsMovedBackAsLittleAsNeededAndKeepsItsSize)
{
    // The Win32 frame (258 × 399) and the Qt one (256 × 384) at their
    // designed place.
    const struct {
        const char* what;
        Rect frame, work, placed;
    } cases[] = {
        {"fits", {456, 246, 258, 399}, {0, 0, 1024, 768}, {456, 246, 258, 399}},
        {"fits exactly", {456, 246, 256, 384}, {0, 0, 712, 630}, {456, 246, 256, 384}},
        {"800x600: up only", {456, 246, 256, 384}, {0, 0, 800, 600}, {456, 216, 256, 384}},
        {"640x480: up and left", {456, 246, 258, 399}, {0, 0, 640, 480}, {382, 81, 258, 399}},
        {"a taskbar on top", {456, 246, 258, 399}, {0, 40, 1024, 560}, {456, 201, 258, 399}},
        {"a panel on top, a dock on the left", {456, 246, 256, 384}, {64, 32, 736, 568}, {456, 216, 256, 384}},
        {"a screen to the right: moved onto it", {456, 246, 258, 399}, {500, 300, 1024, 768}, {500, 300, 258, 399}},
        {"a screen to the left", {456, 246, 258, 399}, {-1280, 0, 1280, 1024}, {-258, 246, 258, 399}},
        {"larger than the area: top left in view", {456, 246, 258, 399}, {0, 0, 200, 300}, {0, 0, 258, 399}},
        {"larger, the area not at the origin", {456, 246, 258, 399}, {10, 20, 200, 300}, {10, 20, 258, 399}},
        {"wider only", {456, 246, 258, 399}, {0, 0, 200, 768}, {0, 246, 258, 399}},
    };
    // Each side is moved just enough to come inside: at 640 × 480 the left becomes 640 − 258 = 382
    // and the top 480 − 399 = 81; a frame larger than the area puts its top left at the area's top
    // left.
    for (const auto& c : cases)
        EXPECT_EQ(PlaceWithin(c.frame, c.work), c.placed) << c.what;
}

} // namespace
} // namespace vermada::window
