#pragma once
// The program's modal boxes: entry messages and the application's error
// report, captioned with the application title.

#include "calc/entry_values.h"

#include <windows.h>

#include <string>

namespace vermada::win32 {

// Entry messages: the text, one OK button, no icon.
class ScreenMessageBox final : public MessageSink {
public:
    ScreenMessageBox(HWND owner, std::wstring title) : owner_(owner), title_(std::move(title)) {}
    void ShowMessage(const std::string& text) override;

private:
    HWND owner_;
    std::wstring title_;
};

// The error report: stop icon, one OK button, the text with its full stop
// rule applied.
void ShowErrorReport(HWND owner, const std::wstring& title, const char* what);

// The error report of a text with the rule applied already.
void ShowErrorReportText(HWND owner, const std::wstring& title, const std::string& report);

} // namespace vermada::win32
