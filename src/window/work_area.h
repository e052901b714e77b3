#pragma once
// Where a window stands on the screen.

namespace vermada::window {

// In pixels, from the top left of the desktop.
struct Rect {
    int left, top, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// `frame` moved back, as little as needed, wholly into `workArea`, its size
// kept.  A frame larger than the area keeps its top left corner (title bar,
// first entries) in view.
Rect PlaceWithin(const Rect& frame, const Rect& workArea);

} // namespace vermada::window
