#pragma once
// A label's box and font: an auto-sized label takes the size of its text
// from its designed left and top, a wrapping one keeps its designed box;
// either shrinks its font where its text would otherwise be cut.

#include "form.h"
#include "work_area.h"

#include <functional>

namespace vermada::window {

struct TextExtent {
    int width, height;
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// The label's text at a font size as the window draws it; a wrapping
// label's wrapped at the width of its box.
using MeasureText = std::function<TextExtent(int size)>;

struct LabelLayout {
    Rect box;
    int fontSize;
    friend bool operator==(const LabelLayout&, const LabelLayout&) = default;
};

// `designed` and `rightEdge` (where the text must end) in the window's
// pixels; `fullSize` the window's font size.  An auto-sized label's text
// ends by `rightEdge`, a wrapping label's fits its box, in the largest size
// from `fullSize` down at which it does.
LabelLayout FitLabel(const Rect& designed, bool wraps, int rightEdge, int fullSize, const MeasureText& measure);

// In the form's units: where the text of `label` must end so that it
// neither runs under the control to its right in its line nor off the
// window.
int RightEdgeOf(const form::Control& label);

} // namespace vermada::window
