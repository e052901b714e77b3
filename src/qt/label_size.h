#pragma once
// The window's labels sized by the windows' rule (window/label_fit.h).

class QLabel;

namespace vermada::form {
struct Control;
}

namespace vermada::gui {

// Gives `label`, made from `designed`, the box and font the rule gives for
// its text in the font it inherits.
void FitToItsText(QLabel* label, const form::Control& designed);

} // namespace vermada::gui
