#include "design_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace vermada::gui {
namespace {

// The layout was fitted with Liberation Sans: this copy makes it hold where
// the system has no such font.  An "MS Sans Serif" on this platform would be
// a substitute of untested widths, so none is looked for.
QString EmbeddedFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Liberation Sans") : families.front();
    }();
    return family;
}

} // namespace

QFont DesignFont()
{
    QFont font(EmbeddedFamily());
    font.setPixelSize(11);
    return font;
}

} // namespace vermada::gui
