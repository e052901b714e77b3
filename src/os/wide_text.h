#pragma once
// Windows speaks UTF-16; the rest of the program UTF-8.

#include <string>
#include <string_view>

namespace vermada::win32 {

// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// Ill-formed sequences become U+FFFD.
std::wstring WideFromUtf8(std::string_view utf8);

// The system's text for an error code of GetLastError(), without its
// closing full stop and line end; "error N" when it has none.
std::string ErrorText(unsigned long code);

} // namespace vermada::win32
