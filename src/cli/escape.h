#pragma once

#include <string>
#include <string_view>

namespace vermada::cli {

// Appends user text for an error line: control characters, bytes beyond
// ASCII and the backslash as \xHH, so that the text can neither break a
// line's columns nor reach the terminal as an escape sequence.
void AppendEscaped(std::string& out, std::string_view text);

std::string Escaped(std::string_view text);

} // namespace vermada::cli
