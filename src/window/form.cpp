/*
 * Finds form rows by name and derives screen-reader names; a field is named by the caption of the
 * label whose buddy it is.
 */
#include "form.h"

namespace vermada::form {

std::size_t ControlRow(std::string_view name)
{
    for (std::size_t row = 0; row < kControlCount; ++row)
        if (kControls[row].name == name)
            return row;
    return kControlCount;
}

const Control* LabelOf(std::string_view name)
{
    for (const Control& c : kControls)
        if (c.kind == ControlKind::Label && !name.empty() && c.buddy == name)
            return &c;
    return nullptr;
}

std::string_view AccessibleName(const Control& c)
{
    switch (c.kind) {
    case ControlKind::Edit:
        if (const Control* label = LabelOf(c.name))
            return label->caption;
        return {};
    case ControlKind::RadioButton:
    case ControlKind::PushButton:
        return c.caption;
    case ControlKind::Label:
        break;
    }
    return {};
}

} // namespace vermada::form
