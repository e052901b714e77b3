#include "money_text.h"

namespace vermada {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends the digits to `value`, or no result past the int64 range.
std::optional<std::int64_t> Digits(std::string_view digits, std::int64_t value)
{
    for (const char c : digits) {
        if (!IsDigit(c) || __builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c - '0', &value))
            return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int64_t> ParseMoney(std::string_view text, std::string_view decimalSeparator)
{
    if (decimalSeparator.empty())
        return std::nullopt;
    std::string_view units = text, cents;
    bool hasSeparator = false;
    if (const auto at = text.find(decimalSeparator); at != std::string_view::npos) {
        units = text.substr(0, at);
        cents = text.substr(at + decimalSeparator.size());
        hasSeparator = true;
    }
    if (units.empty() || (hasSeparator && (cents.empty() || cents.size() > 2)))
        return std::nullopt;
    auto value = Digits(units, 0);
    if (!value)
        return std::nullopt;
    value = Digits(cents, *value);
    // one digit is tenths
    for (std::size_t scale = cents.size(); value && scale < 2; ++scale)
        value = Digits("0", *value);
    return value;
}

std::string MoneySyntaxText(std::string_view quotedSeparator)
{
    return "whole units, optionally " + std::string(quotedSeparator) + " and one or two digits";
}

std::optional<std::int64_t> CentsOfUnits(std::int64_t units)
{
    std::int64_t cents = 0;
    if (__builtin_mul_overflow(units, std::int64_t{100}, &cents))
        return std::nullopt;
    return cents;
}

Refusal BeyondCentsRange(std::string_view what)
{
    return {std::string(what) + " lies beyond the 64-bit range of cents"};
}

std::optional<std::int64_t> ParseMoney(std::string_view text, char decimalSeparator)
{
    return ParseMoney(text, std::string_view(&decimalSeparator, 1));
}

} // namespace vermada
