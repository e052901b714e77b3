#pragma once
// An amount of money as typed where one is asked: whole units, optionally
// the entries' decimal separator or "." (as every result is written) and
// one or two digits of cents.

#include "refusal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vermada {

// The amount in cents; no result for anything else (a sign, spaces, an
// exponent, three digits after the separator) or beyond the int64 range.
std::optional<std::int64_t> ParseMoney(std::string_view text, char decimalSeparator);

// The same for a separator of any length, as --decimal-separator takes it
// (one UTF-8 character).
std::optional<std::int64_t> ParseMoney(std::string_view text, std::string_view decimalSeparator);

// What to type when ParseMoney refuses an amount, with examples in "." and,
// where that is another, the entries' separator.
std::string AmountAdvice(std::string_view decimalSeparator);

// What ParseMoney takes, in words, for a text that names no separator.
std::string AmountSyntaxText();

// The cents of a whole number of units; no result beyond the int64 range.
std::optional<std::int64_t> CentsOfUnits(std::int64_t units);

// "<what> lies beyond the 64-bit range of cents".
Refusal BeyondCentsRange(std::string_view what);

} // namespace vermada
