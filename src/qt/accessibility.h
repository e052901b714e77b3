#pragma once

class QObject;

namespace vermada::gui {

// What screen readers are told beyond Qt's defaults: the calculator window
// is a frame (an application's window, not the anonymous filler of a plain
// widget), and a read-only line edit is text that cannot be edited (Qt
// reports every line edit editable).  Once per program; repeating is
// harmless.
void InstallAccessibleInterfaces();

// Qt makes a widget's accessible interface as soon as a property changes,
// while a form is still setting them: a line edit made read-only after
// that keeps the interface of an editable one until this is called.
void RenewAccessibleInterface(QObject* object);

} // namespace vermada::gui
