/*
 * Builds the form's controls from the static kControls table as Qt widgets on `window`. The window
 * is fixed at the client size. The widgets are made in design order, so Qt's child order follows
 * it, but they are stored by table row. Buddies and the tab chain are set next, and captions and
 * accessible names come last.
 */
#include "form_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVariant>

#include <algorithm>
#include <numeric>
#include <vector>

namespace vermada::gui {
namespace {

using form::ControlKind;
using form::kControls;

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// PushButton breaks out to the final return, so it and any value the switch does not list give a
// QPushButton.
QWidget* New(ControlKind kind, QWidget* window)
{
    switch (kind) {
    case ControlKind::Label:
        return new QLabel(window);
    case ControlKind::Edit:
        return new QLineEdit(window);
    case ControlKind::RadioButton:
        return new QRadioButton(window);
    case ControlKind::PushButton:
        break;
    }
    return new QPushButton(window);
}

QWidget* Make(const form::Control& c, QWidget* window)
{
    QWidget* widget = New(c.kind, window);
    widget->setObjectName(Text(c.name));
    widget->setGeometry(c.left, c.top, c.width, c.height);
    // Labels are aligned top-left; only those the form rule says wrap get word wrap.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
        if (form::WrapsItsText(c))
            label->setWordWrap(true);
    }
    if (!c.enabled)
        widget->setEnabled(false);
    // A disabled edit is made read-only as well, and that is what the accessibility factory looks
    // for.
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && !c.enabled)
        edit->setReadOnly(true); // shown, not typed in
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        if (c.name == form::kCheckedOption)
            option->setChecked(true);
        // The control's tag is kept as the dynamic property "Tag".
        option->setProperty("Tag", QVariant(c.tag));
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // Enter presses only the focused button.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    return widget;
}

} // namespace

FormWidgets MakeFormWidgets(QWidget* window)
{
    const form::Window& w = form::kWindow;
    if (window->objectName().isEmpty())
        window->setObjectName(Text(w.name));
    window->resize(w.clientWidth, w.clientHeight);
    // Minimum and maximum equal to the size, so the window cannot be resized.
    window->setMinimumSize(w.clientWidth, w.clientHeight);
    window->setMaximumSize(w.clientWidth, w.clientHeight);
    window->setAutoFillBackground(true);

    // Qt's order of children is the design order: its screen readers list
    // the labels first, each field named by its label all the same.
    std::array<std::size_t, form::kControlCount> byDesign;
    // Row indices sorted by designOrder. If row 3 has designOrder 0, it is made first but still
    // stored at widgets[3]. Ties have no fixed order under std::sort.
    std::iota(byDesign.begin(), byDesign.end(), std::size_t{0});
    std::sort(byDesign.begin(), byDesign.end(),
              [](std::size_t a, std::size_t b) { return kControls[a].designOrder < kControls[b].designOrder; });
    FormWidgets widgets{};
    for (const std::size_t row : byDesign)
        widgets[row] = Make(kControls[row], window);

    // ControlRow gives a value of at least kControlCount when a control has no buddy, so no buddy
    // is set. Only labels take one.
    for (std::size_t row = 0; row < form::kControlCount; ++row)
        if (const std::size_t field = form::ControlRow(kControls[row].buddy); field < form::kControlCount)
            if (auto* label = qobject_cast<QLabel*>(widgets[row]))
                label->setBuddy(widgets[field]);

    std::vector<std::size_t> stops;
    // A negative tabOrder keeps a control out of the chain. The rest are sorted and linked pair by
    // pair: stops a, b, c give a→b, then b→c.
    for (std::size_t row = 0; row < form::kControlCount; ++row)
        if (kControls[row].tabOrder >= 0)
            stops.push_back(row);
    std::sort(stops.begin(), stops.end(),
              [](std::size_t a, std::size_t b) { return kControls[a].tabOrder < kControls[b].tabOrder; });
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(widgets[stops[i - 1]], widgets[stops[i]]);

    // The texts last, as a Designer form sets them.
    window->setWindowTitle(Text(w.caption));
    for (std::size_t row = 0; row < form::kControlCount; ++row) {
        const form::Control& c = kControls[row];
        QWidget* widget = widgets[row];
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(Text(c.caption));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(Text(c.caption));
        // An empty name leaves the accessible name to Qt, which for a field can come from its
        // buddy label.
        if (const std::string_view name = form::AccessibleName(c); !name.empty())
            widget->setAccessibleName(Text(name));
        if (!c.description.empty())
            widget->setAccessibleDescription(Text(c.description));
    }
    return widgets;
}

} // namespace vermada::gui
