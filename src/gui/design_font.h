#pragma once

#include <QFont>

namespace vermada::gui {

// The window's font: Liberation Sans at 11 pixels, from the program's own
// resources, so that the fixed layout holds whatever fonts the system has.
// The first call registers the font with the font database.
QFont DesignFont();

} // namespace vermada::gui
