#pragma once

class QAbstractButton;

namespace vermada::gui {

// Enter and Return on `button` while it has the focus press it, as Space
// does, the way the desktops press a focused button.  The button stays
// neither the default nor the cancel one: Enter elsewhere does not reach it.
void PressWithEnterWhenFocused(QAbstractButton* button);

} // namespace vermada::gui
