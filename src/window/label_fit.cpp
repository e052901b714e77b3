/*
 * Fits a label's font size and box: FitLabel turns the caller's measure into the width that
 * LargestFittingSize tests from fullSize down, and RightEdgeOf gives an auto-sized label its room.
 */
#include "label_fit.h"

#include "text_fit.h"

namespace vermada::window {

LabelLayout FitLabel(const Rect& designed, bool wraps, int rightEdge, int fullSize, const MeasureText& measure)
{
    if (wraps) {
        // Too tall for its box counts as too wide: either way text is cut.
        const int size = LargestFittingSize(fullSize, designed.width, [&](int candidate) {
            const TextExtent text = measure(candidate);
            // Reporting designed.width + 1 makes a too-tall text fail the width test, whose room
            // is designed.width.
            return text.height > designed.height ? designed.width + 1 : text.width;
        });
        return {designed, size};
    }
    const int size = LargestFittingSize(fullSize, rightEdge - designed.left,
                                        [&](int candidate) { return measure(candidate).width; });
    const TextExtent text = measure(size);
    // The text is measured again at the chosen size, so the box is the text's own extent.
    return {{designed.left, designed.top, text.width, text.height}, size};
}

int RightEdgeOf(const form::Control& label)
{
    int edge = form::kWindow.clientWidth;
    for (const form::Control& c : form::kControls) {
        // Vertical spans overlap when each starts above the other's end; spans that only touch do
        // not count.
        const bool inItsLine = c.top < label.top + label.height && label.top < c.top + c.height;
        if (&c != &label && inItsLine && c.left > label.left && c.left < edge)
            edge = c.left;
    }
    return edge;
}

} // namespace vermada::window
