#pragma once
// The font size a text is shown in so that none of it is cut off.

#include <functional>

namespace vermada::window {

// The smallest font size a window shrinks a text to.
inline constexpr int kSmallestFontSize = 1;

// The width of the text at a font size, in the field's units.
using TextWidth = std::function<int(int size)>;

// The largest size from `fullSize` down to kSmallestFontSize at which the
// text is no wider than `room`; kSmallestFontSize when none is.  Sizes are
// tried from the top, so a width that is not monotone (hinting) still gives
// the largest size that fits.
int LargestFittingSize(int fullSize, int room, const TextWidth& width);

} // namespace vermada::window
