#pragma once
// Entry text to number, independent of the C library's locale.

#include "extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vermada {

// Drops leading and trailing characters with codes 0 to 32.
std::string_view Trim(std::string_view text);

// Reads a number: spaces, optional sign, digits with an optional decimal
// separator, an optional exponent, spaces, end.  The value is accumulated
// and scaled in extended precision; no result when the text does not
// follow that syntax or the value leaves the extended range.
std::optional<Extended> TextToNumber(std::string_view text, std::string_view decimalSeparator);

// A number exactly as typed: ±digits × 10^exponent.
struct DecimalNumber {
    bool negative;          // as typed, also for a zero
    std::string digits;     // no leading or trailing zeros; empty for 0
    std::int64_t exponent;  // 0 for 0

    bool operator==(const DecimalNumber&) const = default;
};

// The same syntax as TextToNumber, read without rounding: no result only
// when the text does not follow the syntax.  Whether the value fits the
// extended range is TextToNumber's to say.
std::optional<DecimalNumber> TextToDecimal(std::string_view text, std::string_view decimalSeparator);

} // namespace vermada
