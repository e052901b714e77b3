#pragma once

#include <QFont>

namespace vermada::gui {

// The window's font: MS Sans Serif at 11 pixels where it exists, else
// Liberation Sans (closest in widths), else the system's sans-serif.
QFont DesignFont();

} // namespace vermada::gui
