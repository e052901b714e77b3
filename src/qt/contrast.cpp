/*
 * Converts Qt colours to and from the window code's Rgb and takes contrast by the window rule.
 * WeakestInkContrast draws each character at four sub-pixel offsets into an offscreen sheet with a
 * QPainter. For each cell it finds the pixel that contrasts most with the background, then takes
 * the weakest of those per-cell figures. Ratios are computed once per distinct pixel colour.
 */
#include "contrast.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace vermada::gui {
namespace {

// Qt places glyphs at quarters of a pixel; each draws differently.
constexpr int kPlacements = 4;

} // namespace

window::Rgb RgbOf(const QColor& colour)
{
    // Colours given in another spec (HSV and the like) are converted first, so the channels read
    // are RGB.
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

QColor ColourOf(window::Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

double ContrastRatio(const QColor& a, const QColor& b) { return window::ContrastRatio(RgbOf(a), RgbOf(b)); }

double WeakestInkContrast(const QFont& font, const QColor& text, const QColor& background, QStringView characters)
{
    // With no characters the result is 21, the top of the ratio scale, so nothing counts as weak.
    if (characters.isEmpty())
        return 21;
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QChar c : characters)
        width = std::max(width, metrics.horizontalAdvance(c));
    // One cell per character and placement, clear of its neighbours.
    const int cellWidth = width + 4, cellHeight = metrics.height() + 4;
    QImage sheet(cellWidth * int(characters.size()), cellHeight * kPlacements, QImage::Format_RGB32);
    sheet.fill(background);
    // Every property as given: a widget's font, inherited, has none marked
    // set, and the painter would take the image's default font instead.
    QFont drawn = font;
    drawn.setResolveMask(QFont::AllPropertiesResolved);
    QPainter painter(&sheet);
    painter.setFont(drawn);
    painter.setPen(text);
    // Row p holds placement p, shifted right by p/4 pixel: 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < characters.size(); ++i)
        for (int p = 0; p < kPlacements; ++p)
            painter.drawText(QPointF(i * cellWidth + 2 + double(p) / kPlacements, p * cellHeight + 2 + metrics.ascent()),
                             QString(characters[i]));
    painter.end();

    // Forced opaque so that it compares equal to the RGB32 pixels, whose alpha byte is always
    // 0xff.
    const QRgb ground = background.rgb() | 0xff000000;
    QHash<QRgb, double> contrast; // few distinct shades
    double weakest = 21;
    for (int i = 0; i < characters.size(); ++i)
        for (int p = 0; p < kPlacements; ++p) {
            // Starts at 1, the ratio of a colour with itself, so a cell with no ink gives 1.
            double strongest = 1;
            for (int y = p * cellHeight; y < (p + 1) * cellHeight; ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
                for (int x = i * cellWidth; x < (i + 1) * cellWidth; ++x) {
                    if (line[x] == ground)
                        continue;
                    // Each distinct colour's ratio is computed once and looked up after that.
                    auto known = contrast.constFind(line[x]);
                    if (known == contrast.constEnd())
                        known = contrast.insert(line[x], ContrastRatio(QColor(line[x]), background));
                    strongest = std::max(strongest, *known);
                }
            }
            weakest = std::min(weakest, strongest);
        }
    return weakest;
}

} // namespace vermada::gui
