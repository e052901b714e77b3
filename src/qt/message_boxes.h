#pragma once
// The program's modal boxes: entry messages and the application's error
// report.  Both are captioned with the application title and centred on
// the screen.

#include "calc/entry_values.h"

#include <QString>

class QWidget;

namespace vermada::gui {

// Entry messages: the text, one OK button, no icon.
class ScreenMessageBox final : public MessageSink {
public:
    explicit ScreenMessageBox(QWidget* owner) : owner_(owner) {}
    void ShowMessage(const std::string& text) override;

private:
    QWidget* owner_;
};

// The error report: stop icon, one OK button, the text with its full stop
// rule applied.
void ShowErrorReport(QWidget* owner, const char* what);

// The error report of a text with the rule applied already.
void ShowErrorReportText(QWidget* owner, const std::string& report);

} // namespace vermada::gui
