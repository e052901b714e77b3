#pragma once
// The disabled result field, made legible: its greyed text, as drawn, keeps
// enough contrast with its background, and a result too wide for it is shown
// whole in a smaller font.

#include <QColor>
#include <QFont>
#include <QString>

class QLineEdit;

namespace vermada::gui {

// `grey` made legible by the windows' rule (window/contrast.h), measured
// as drawn: every digit, in `font` wherever it falls, has a pixel of the
// legible contrast with `background`.
QColor LegibleGrey(const QColor& grey, const QColor& background, const QFont& font);

// Gives `field` a greyed text colour legible as drawn on its disabled
// background, from the palette it inherits and its font; to be called again
// when the palette changes while it shows a text (ShowWhole sees to the rest).
void KeepGreyedTextLegible(QLineEdit* field);

// The width `field` lays its text out in, as QLineEdit::paintEvent does.
int TextRoom(const QLineEdit* field);

// Shows `text` in `field` in its inherited font, or in a smaller one where
// the text would not fit, so that no digit is cut off, in a greyed colour
// legible in that font.
void ShowWhole(QLineEdit* field, const QString& text);

} // namespace vermada::gui
