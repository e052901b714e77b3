#pragma once

#include <QList>

class QAbstractButton;

namespace vermada::gui {

// Arrow keys on any of `options` step through them in their order, whatever
// their places on the screen, wrapping at the ends: Up and Left back, Down
// and Right forward.  The option stepped to is checked and takes the focus.
void StepWithArrowKeys(const QList<QAbstractButton*>& options);

} // namespace vermada::gui
