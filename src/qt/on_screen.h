#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace vermada::gui {

// Where a frame stands once moved back, as little as needed, into the
// available area (window/work_area.h).
QPoint PlaceFrameWithin(const QRect& frame, const QRect& available);

// Keeps `window` wholly on its screen when it is shown, and again when its
// decoration becomes known (a window manager adds it only once the window
// is mapped).  Moves by the user are left alone.
void KeepWhollyOnScreen(QWidget* window);

} // namespace vermada::gui
