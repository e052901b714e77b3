#include "design_font.h"

#include <QFontDatabase>

namespace vermada::gui {

QFont DesignFont()
{
    QFont font;
    for (const char* family : {"MS Sans Serif", "Liberation Sans"}) {
        if (QFontDatabase::hasFamily(QString::fromLatin1(family))) {
            font.setFamily(QString::fromLatin1(family));
            break;
        }
    }
    font.setPixelSize(11);
    return font;
}

} // namespace vermada::gui
