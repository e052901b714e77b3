#pragma once
// Contrast as accessibility guidelines define it (relative luminance of
// sRGB, a ratio from 1 to 21), of two colours and of text as drawn.

#include <QColor>
#include <QStringView>

class QFont;

namespace vermada::gui {

double ContrastRatio(const QColor& a, const QColor& b);

// Each of `characters` drawn alone in `text` on `background`, antialiased,
// at each quarter pixel a glyph can be placed at: the weakest of their
// strongest pixels' contrast with the background.  Thin stems of small
// glyphs have no pixel of the full colour.
double WeakestInkContrast(const QFont& font, const QColor& text, const QColor& background, QStringView characters);

} // namespace vermada::gui
