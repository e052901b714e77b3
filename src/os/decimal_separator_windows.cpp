#include "decimal_separator.h"
#include "os/wide_text.h"

#include <windows.h>

namespace vermada::locale {

std::string DecimalSeparator()
{
    wchar_t separator[16]; // the settings allow three characters and the terminator
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 16);
    if (length <= 1)
        return ".";
    return UsableOrFullStop(win32::Utf8FromWide(std::wstring_view(separator, static_cast<std::size_t>(length) - 1)));
}

} // namespace vermada::locale
