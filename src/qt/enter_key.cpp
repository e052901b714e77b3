#include "enter_key.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>

namespace vermada::gui {
namespace {

// Qt presses a push button with Enter only when it is a default or
// auto-default one, which would make Enter in the fields press it too.
class EnterPresses final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // One press per keystroke: a held key that repeated would press the
        // button again as soon as the message of the last press was closed.
        if (!key->isAutoRepeat())
            static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

} // namespace

void PressWithEnterWhenFocused(QAbstractButton* button) { button->installEventFilter(new EnterPresses(button)); }

} // namespace vermada::gui
