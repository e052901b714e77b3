#include "design_font.h"

#include "embedded_font.h"
#include "window/form.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

namespace vermada::gui {
namespace {

// The layout was fitted with Liberation Sans.  The system's copy is mapped
// from its file and shared with other programs; the program's own copy is
// registered only where the system has none, so that the fixed layout holds
// whatever fonts it has, and read where it lies, without a copy.  An
// "MS Sans Serif" on this platform would be a substitute of untested
// widths, so none is looked for.
QString DesignFamily()
{
    static const QString family = [] {
        const QString liberation = QStringLiteral("Liberation Sans");
        if (QFontDatabase::styles(liberation).contains(QStringLiteral("Regular")))
            return liberation;
        const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(kEmbeddedFont), qsizetype(kEmbeddedFontSize)));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? liberation : families.front();
    }();
    return family;
}

} // namespace

QFont DesignFont()
{
    QFont font(DesignFamily());
    font.setPixelSize(-form::kFontHeight); // the design height, in pixels at 96 DPI
    return font;
}

DesignFontAsDefault::DesignFontAsDefault() : platform_(QApplication::font()) { QApplication::setFont(DesignFont()); }

DesignFontAsDefault::~DesignFontAsDefault() { QApplication::setFont(platform_); }

} // namespace vermada::gui
