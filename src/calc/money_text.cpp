/*
 * Parses typed money amounts into whole cents and writes the advice and syntax texts that describe
 * them. ParseMoney tries the entries' decimal separator first and then kResultPoint, both through
 * AmountWith. AmountWith splits the text at the first separator and feeds both parts, digit by
 * digit, into one int64 with overflow checks. CentsOfUnits and BeyondCentsRange serve callers that
 * scale whole units to cents and refuse amounts beyond the range.
 */
#include "money_text.h"

#include "instalment.h"

namespace vermada {
namespace {

constexpr std::size_t kMaxCentsDigits = 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Appends the digits to `value`, or no result past the int64 range.
std::optional<std::int64_t> Digits(std::string_view digits, std::int64_t value)
{
    // Each digit makes the value value × 10 + d; a sign, a space, any other non-digit, or an
    // overflow gives no result.
    for (const char c : digits) {
        if (!IsDigit(c) || __builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c - '0', &value))
            return std::nullopt;
    }
    return value;
}

// Whole units, then optionally `separator` and one or two digits of cents.
std::optional<std::int64_t> AmountWith(std::string_view text, std::string_view separator)
{
    std::string_view units = text, cents;
    bool hasSeparator = false;
    // Only the first separator splits the text; a second one lands in cents and fails as a
    // non-digit or by length.
    if (const auto at = text.find(separator); at != std::string_view::npos) {
        units = text.substr(0, at);
        cents = text.substr(at + separator.size());
        hasSeparator = true;
    }
    // "12." and ".5" are refused, and so is "1.234", which has three decimals.
    if (units.empty() || (hasSeparator && (cents.empty() || cents.size() > kMaxCentsDigits)))
        return std::nullopt;
    auto value = Digits(units, 0);
    if (!value)
        return std::nullopt;
    // The cents digits continue the same number: with "12,5" the units give 12 and the "5" makes
    // 125, which the loop pads to 1250; a plain "12" is padded to 1200.
    value = Digits(cents, *value);
    // one digit is tenths
    for (std::size_t scale = cents.size(); value && scale < kMaxCentsDigits; ++scale)
        value = Digits("0", *value);
    return value;
}

} // namespace

std::optional<std::int64_t> ParseMoney(std::string_view text, std::string_view decimalSeparator)
{
    // With no separator there is no amount at all, not even one written with kResultPoint.
    if (decimalSeparator.empty())
        return std::nullopt;
    if (const auto cents = AmountWith(text, decimalSeparator))
        return cents;
    // As every result is written: with one or two digits after it, "." is
    // no thousands separator, so it reads as the decimal point too.
    if (decimalSeparator != kResultPoint)
        return AmountWith(text, kResultPoint);
    return std::nullopt;
}

std::string AmountAdvice(std::string_view decimalSeparator)
{
    const std::string whole = "1500", point = whole + std::string(kResultPoint) + "00";
    std::string examples = whole + " or " + point;
    // With "," this gives "1500, 1500.00 or 1500,00".
    if (decimalSeparator != kResultPoint)
        examples = whole + ", " + point + " or " + whole + std::string(decimalSeparator) + "00";
    return "type the amount as digits, with at most two decimals, for example " + examples +
           " (no thousands separators or currency signs)";
}

std::string AmountSyntaxText()
{
    return "digits, with at most two decimals after \"" + std::string(kResultPoint) +
           "\" or the entries' decimal separator, no thousands separators or currency signs";
}

std::optional<std::int64_t> CentsOfUnits(std::int64_t units)
{
    std::int64_t cents = 0;
    // Overflow is detected instead of wrapping, so a huge unit count gives no result.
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
    // The parameter lives until the call returns, so a one-byte view of it is valid for the whole
    // parse.
    return ParseMoney(text, std::string_view(&decimalSeparator, 1));
}

} // namespace vermada
