#pragma once

#include <QFont>

namespace vermada::gui {

// The window's font: Liberation Sans at 11 pixels, the system's where
// fontconfig has it, else the copy built into the program (registered with
// the font database by the first call), so that the fixed layout holds
// whatever fonts the system has.
QFont DesignFont();

// While it lives, the design font is also the application's default, the
// font a line edit lays out its first, empty text in as it is made: so
// controls made then load no second font for nothing.
class DesignFontAsDefault {
public:
    DesignFontAsDefault();
    ~DesignFontAsDefault();
    DesignFontAsDefault(const DesignFontAsDefault&) = delete;
    DesignFontAsDefault& operator=(const DesignFontAsDefault&) = delete;

private:
    QFont platform_;
};

} // namespace vermada::gui
