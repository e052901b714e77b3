#include "result_field.h"

#include "contrast.h"
#include "window/text_fit.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <optional>

namespace vermada::gui {
namespace {

// The measured ink, its faintest pixel, counts as this much fainter than
// measured: a little room for whoever measures it again on a screenshot.
constexpr double kScreenshotMargin = 0.1;

// Every result has digits: each of them, wherever it falls, keeps the
// result legible (its point and sign may be fainter).
constexpr QStringView kDigits = u"0123456789";

QPalette Inherited(const QLineEdit* field)
{
    return field->parentWidget() != nullptr ? field->parentWidget()->palette() : QApplication::palette(field);
}

QColor LegibleGreyDrawn(const QColor& grey, const QColor& background, const QFont& font)
{
    auto ink = [&](window::Rgb text) {
        return WeakestInkContrast(font, ColourOf(text), background, kDigits) - kScreenshotMargin;
    };
    return ColourOf(window::LegibleGreyedText(RgbOf(grey), RgbOf(background), ink));
}

} // namespace

int TextRoom(const QLineEdit* field)
{
    constexpr int horizontalMargin = 2; // QLineEdit's own, each side
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    return contents.marginsRemoved(field->textMargins()).width() - 2 * horizontalMargin;
}

QColor LegibleGrey(const QColor& grey, const QColor& background, const QFont& font)
{
    // Asked again with the same colours and font as the window is made and
    // as results are shown: the last answer, without drawing.
    // (The font by its description: a font kept past the application would
    // outlive the font engines it holds.)
    struct Answer {
        QColor grey, background;
        QString font;
        QColor colour;
    };
    static std::optional<Answer> last;
    if (last && last->grey == grey && last->background == background && last->font == font.key())
        return last->colour;
    const QColor colour = LegibleGreyDrawn(grey, background, font);
    last = Answer{grey, background, font.key(), colour};
    return colour;
}

void KeepGreyedTextLegible(QLineEdit* field)
{
    const QPalette inherited = Inherited(field);
    const QColor background = inherited.color(QPalette::Disabled, QPalette::Base);
    QPalette own; // sets only the one role; the rest stays inherited
    own.setColor(QPalette::Disabled, QPalette::Text,
                 LegibleGrey(inherited.color(QPalette::Disabled, QPalette::Text), background, field->font()));
    field->setPalette(own);
}

void ShowWhole(QLineEdit* field, const QString& text)
{
    QFont font = field->parentWidget() != nullptr ? field->parentWidget()->font() : QApplication::font(field);
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    auto width = [font, &text](int size) {
        QFont sized = font;
        sized.setPixelSize(size);
        return QFontMetrics(sized).horizontalAdvance(text);
    };
    font.setPixelSize(window::LargestFittingSize(font.pixelSize(), TextRoom(field), width));
    field->setFont(font);
    KeepGreyedTextLegible(field); // smaller fonts have thinner strokes, fainter pixels
    field->setText(text);
    // Unscrolled: QLineEdit keeps the cursor in view, and a text that fills
    // the room to the last pixel would otherwise lose its first digit.
    field->setCursorPosition(0);
}

} // namespace vermada::gui
