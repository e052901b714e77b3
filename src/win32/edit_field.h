#pragma once

#include "calc/entry_values.h"

#include <windows.h>

#include <string>

namespace vermada::win32 {

// An edit control of the window as the value records read it.
class EditField final : public EntryField {
public:
    explicit EditField(HWND edit) : edit_(edit) {}
    std::string_view Text() override;
    void SetFocus() override;

private:
    HWND edit_;
    std::string utf8_;
};

} // namespace vermada::win32
