#pragma once
// The window's sizes at a screen's DPI, and where it may stand: pure
// arithmetic, tested on its own.

#include "window/work_area.h"

namespace vermada::win32 {

// `value` designed at 96 DPI, at `dpi`: rounded half away from zero, as
// Windows' MulDiv rounds (so -11 at 144 DPI gives -17).
int ScaleForDpi(int value, unsigned dpi);

using PixelRect = window::Rect;

// Where a frame stands once moved back, as little as needed, into the work
// area (window/work_area.h).
PixelRect PlaceFrameWithin(const PixelRect& frame, const PixelRect& workArea);

} // namespace vermada::win32
