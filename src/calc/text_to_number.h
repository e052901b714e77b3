#pragma once
// Entry text to number, independent of the C library's locale.

#include "extended.h"

#include <optional>
#include <string_view>

namespace vermada {

// Drops leading and trailing characters with codes 0 to 32.
std::string_view Trim(std::string_view text);

// Reads a number: spaces, optional sign, digits with an optional decimal
// separator, an optional exponent, spaces, end.  The value is accumulated
// and scaled in extended precision; no result when the text does not
// follow that syntax or the value leaves the extended range.
std::optional<Extended> TextToNumber(std::string_view text, std::string_view decimalSeparator);

} // namespace vermada
