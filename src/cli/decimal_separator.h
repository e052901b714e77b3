#pragma once

#include <string>

namespace vermada::cli {

// The decimal separator of the user's numeric locale (LC_ALL, LC_NUMERIC,
// LANG), or "." when that locale is not installed.
std::string LocaleDecimalSeparator();

// Whether `text` is exactly one character: one byte, or one well-formed
// UTF-8 sequence.
bool IsOneCharacter(const std::string& text);

} // namespace vermada::cli
