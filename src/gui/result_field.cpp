#include "result_field.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace vermada::gui {
namespace {

// Text at the guidelines' 4.5:1, with a little room for whoever measures
// it on a screenshot.
constexpr double kMinimumContrast = 4.6;

double Luminance(const QColor& c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor Mix(const QColor& from, const QColor& to, int step) // step of 255
{
    auto channel = [step](int a, int b) { return a + ((b - a) * step + (b > a ? 127 : -127)) / 255; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

QPalette Inherited(const QLineEdit* field)
{
    return field->parentWidget() != nullptr ? field->parentWidget()->palette() : QApplication::palette(field);
}

// The width QLineEdit lays its text out in (see QLineEdit::paintEvent).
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

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleGrey(const QColor& grey, const QColor& background, double minimum)
{
    const QColor black(Qt::black), white(Qt::white);
    const QColor pole = ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    for (int step = 0; step < 255; ++step)
        if (const QColor c = Mix(grey.toRgb(), pole, step); ContrastRatio(c, background) >= minimum)
            return c;
    return pole;
}

void KeepGreyedTextLegible(QLineEdit* field)
{
    const QPalette inherited = Inherited(field);
    const QColor background = inherited.color(QPalette::Disabled, QPalette::Base);
    QPalette own; // sets only the one role; the rest stays inherited
    own.setColor(QPalette::Disabled, QPalette::Text,
                 LegibleGrey(inherited.color(QPalette::Disabled, QPalette::Text), background, kMinimumContrast));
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
    field->setText(text);
    // Unscrolled: QLineEdit keeps the cursor in view, and a text that fills
    // the room to the last pixel would otherwise lose its first digit.
    field->setCursorPosition(0);
}

} // namespace vermada::gui
