#pragma once
// The form as Qt widgets.

#include "window/form.h"

#include <QWidget>

#include <array>
#include <string_view>

namespace vermada::gui {

// The widgets by the form's rows.
using FormWidgets = std::array<QWidget*, form::kControlCount>;

// Gives `window` the form's name, size and title, and makes the form's
// controls on it in their design order, labels first, with their buddies
// and tab order: what a Qt Designer form would give.
FormWidgets MakeFormWidgets(QWidget* window);

// The widget of `name` as a T; null where there is none of that kind.
template <class T>
T* FormWidget(const FormWidgets& widgets, std::string_view name)
{
    const std::size_t row = form::ControlRow(name);
    return row < widgets.size() ? qobject_cast<T*>(widgets[row]) : nullptr;
}

} // namespace vermada::gui
