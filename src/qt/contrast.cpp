#include "contrast.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vermada::gui {
namespace {

double Luminance(const QColor& c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// Qt places glyphs at quarters of a pixel; each draws differently.
constexpr int kPlacements = 4;

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double WeakestInkContrast(const QFont& font, const QColor& text, const QColor& background, QStringView characters)
{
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
    for (int i = 0; i < characters.size(); ++i)
        for (int p = 0; p < kPlacements; ++p)
            painter.drawText(QPointF(i * cellWidth + 2 + double(p) / kPlacements, p * cellHeight + 2 + metrics.ascent()),
                             QString(characters[i]));
    painter.end();

    const QRgb ground = background.rgb() | 0xff000000;
    QHash<QRgb, double> contrast; // few distinct shades
    double weakest = 21;
    for (int i = 0; i < characters.size(); ++i)
        for (int p = 0; p < kPlacements; ++p) {
            double strongest = 1;
            for (int y = p * cellHeight; y < (p + 1) * cellHeight; ++y) {
                const QRgb* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
                for (int x = i * cellWidth; x < (i + 1) * cellWidth; ++x) {
                    if (line[x] == ground)
                        continue;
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
