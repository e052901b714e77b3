#include "edit_field.h"

#include "os/wide_text.h"

namespace vermada::win32 {

std::string_view EditField::Text()
{
    std::wstring wide(static_cast<std::size_t>(::GetWindowTextLengthW(edit_)) + 1, L'\0');
    wide.resize(static_cast<std::size_t>(::GetWindowTextW(edit_, wide.data(), static_cast<int>(wide.size()))));
    utf8_ = Utf8FromWide(wide);
    return utf8_;
}

// Its text selected, as a Tab into it has it: what the user types next
// replaces the entry the message was about.
void EditField::SetFocus()
{
    ::SetFocus(edit_);
    ::SendMessageW(edit_, EM_SETSEL, 0, -1);
}

} // namespace vermada::win32
