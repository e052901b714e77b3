#pragma once
// The disabled result field, made legible: its greyed text keeps enough
// contrast with its background, and a result too wide for it is shown
// whole in a smaller font.

#include <QColor>
#include <QString>

class QLineEdit;

namespace vermada::gui {

// The contrast ratio of two colours as accessibility guidelines define it
// (relative luminance of sRGB), from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// `grey`, moved toward black or white (whichever stands further from
// `background`) just far enough to reach `minimum` contrast with it.
QColor LegibleGrey(const QColor& grey, const QColor& background, double minimum);

// Gives `field` a greyed text colour legible on its disabled background,
// from the palette it inherits; to be called again when that changes.
void KeepGreyedTextLegible(QLineEdit* field);

// Shows `text` in `field` in its inherited font, or in a smaller one where
// the text would not fit, so that no digit is cut off.
void ShowWhole(QLineEdit* field, const QString& text);

} // namespace vermada::gui
