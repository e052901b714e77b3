#pragma once
// Contrast by the windows' one rule (window/contrast.h) on Qt's colours,
// and of text as Qt draws it.

#include "window/contrast.h"

#include <QColor>
#include <QStringView>

class QFont;

namespace vermada::gui {

window::Rgb RgbOf(const QColor& colour);
QColor ColourOf(window::Rgb colour);

double ContrastRatio(const QColor& a, const QColor& b);

// Each of `characters` drawn alone in `text` on `background`, antialiased,
// at each quarter pixel a glyph can be placed at: the weakest of their
// strongest pixels' contrast with the background.  Thin stems of small
// glyphs have no pixel of the full colour.
double WeakestInkContrast(const QFont& font, const QColor& text, const QColor& background, QStringView characters);

} // namespace vermada::gui
