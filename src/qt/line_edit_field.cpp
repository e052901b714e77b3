#include "line_edit_field.h"

#include <QLineEdit>

namespace vermada::gui {

std::string_view LineEditField::Text()
{
    utf8_ = edit_->text().toUtf8();
    return {utf8_.constData(), static_cast<std::size_t>(utf8_.size())};
}

// Its text selected, as a Tab into it has it: what the user types next
// replaces the entry the message was about.
void LineEditField::SetFocus()
{
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
}

} // namespace vermada::gui
