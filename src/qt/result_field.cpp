#include "result_field.h"

#include "contrast.h"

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

// Text at the guidelines' 4.5:1, in its faintest drawn pixel, with a little
// room for whoever measures it on a screenshot.
constexpr double kMinimumContrast = 4.6;

// Every result has digits: each of them, wherever it falls, keeps the
// result legible (its point and sign may be fainter).
constexpr QStringView kDigits = u"0123456789";

QColor Mix(const QColor& from, const QColor& to, int step) // step of 255
{
    auto channel = [step](int a, int b) { return a + ((b - a) * step + (b > a ? 127 : -127)) / 255; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QPalette Inherited(const QLineEdit* field)
{
    return field->parentWidget() != nullptr ? field->parentWidget()->palette() : QApplication::palette(field);
}

QColor LegibleGreyDrawn(const QColor& grey, const QColor& background, const QFont& font, double minimum)
{
    const QColor black(Qt::black), white(Qt::white);
    const QColor pole = ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    const QColor from = grey.toRgb();
    // No drawn pixel is stronger than the colour: start where it is strong
    // enough, then draw (the contrast only grows toward the pole).
    int low = 0;
    while (low < 255 && ContrastRatio(Mix(from, pole, low), background) < minimum)
        ++low;
    auto legible = [&](int step) {
        return WeakestInkContrast(font, Mix(from, pole, step), background, kDigits) >= minimum;
    };
    int high = 255;
    if (!legible(high))
        return pole;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (legible(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return Mix(from, pole, high);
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

QColor LegibleGrey(const QColor& grey, const QColor& background, const QFont& font, double minimum)
{
    // Asked again with the same colours and font as the window is made and
    // as results are shown: the last answer, without drawing.
    // (The font by its description: a font kept past the application would
    // outlive the font engines it holds.)
    struct Answer {
        QColor grey, background;
        QString font;
        double minimum;
        QColor colour;
    };
    static std::optional<Answer> last;
    if (last && last->grey == grey && last->background == background && last->font == font.key() &&
        last->minimum == minimum)
        return last->colour;
    const QColor colour = LegibleGreyDrawn(grey, background, font, minimum);
    last = Answer{grey, background, font.key(), minimum, colour};
    return colour;
}

void KeepGreyedTextLegible(QLineEdit* field)
{
    const QPalette inherited = Inherited(field);
    const QColor background = inherited.color(QPalette::Disabled, QPalette::Base);
    QPalette own; // sets only the one role; the rest stays inherited
    own.setColor(QPalette::Disabled, QPalette::Text,
                 LegibleGrey(inherited.color(QPalette::Disabled, QPalette::Text), background, field->font(),
                             kMinimumContrast));
    field->setPalette(own);
}

void ShowWhole(QLineEdit* field, const QString& text)
{
    QFont font = field->parentWidget() != nullptr ? field->parentWidget()->font() : QApplication::font(field);
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    const int room = TextRoom(field);
    while (font.pixelSize() > 1 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    field->setFont(font);
    KeepGreyedTextLegible(field); // smaller fonts have thinner strokes, fainter pixels
    field->setText(text);
    // Unscrolled: QLineEdit keeps the cursor in view, and a text that fills
    // the room to the last pixel would otherwise lose its first digit.
    field->setCursorPosition(0);
}

} // namespace vermada::gui
