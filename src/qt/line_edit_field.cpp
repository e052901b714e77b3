#include "line_edit_field.h"

#include <QLineEdit>

namespace vermada::gui {

std::string_view LineEditField::Text()
{
    utf8_ = edit_->text().toUtf8();
    return {utf8_.constData(), static_cast<std::size_t>(utf8_.size())};
}

void LineEditField::SetFocus() { edit_->setFocus(Qt::OtherFocusReason); }

} // namespace vermada::gui
