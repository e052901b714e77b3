/*
 * Small helpers that every interface function uses: reasons for bad arguments, the separator and
 * period checks, and copying text into the caller's buffers. Each check returns VERMADA_OK or
 * nullopt when it passes, so a caller can test the result as a boolean and return it at once.
 */
#include "entry_point.h"

#include "calc/integer_text.h"
#include "calc/periods.h"

#include <algorithm>
#include <cstring>

namespace vermada::lib {

int Invalid(vermada_outcome& outcome, std::string reason)
{
    outcome.reason = std::move(reason);
    return VERMADA_INVALID_ARGUMENT;
}

std::optional<std::string_view> SeparatorOf(char decimalSeparator)
{
    switch (decimalSeparator) {
    case '.':
        // String literals, so the returned view never dangles.
        return ".";
    case ',':
        return ",";
    default:
        return std::nullopt;
    }
}

std::optional<std::string> PeriodWrong(int periodsPerYear)
{
    // A period is valid only if it matches the perYear of some entry in kPeriods.
    if (std::any_of(kPeriods.begin(), kPeriods.end(),
                    [periodsPerYear](const Period& period) { return period.perYear == periodsPerYear; }))
        return std::nullopt;
    return "periods_per_year is " + IntegerText(periodsPerYear) + ", not one of " + PeriodNumberList();
}

int CheckLoanArguments(vermada_outcome& outcome, char decimalSeparator, int periodsPerYear,
                       std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        if (!text)
            return Invalid(outcome, "a text is NULL");
    if (!SeparatorOf(decimalSeparator))
        return Invalid(outcome, "the decimal separator is neither '.' nor ','");
    if (auto wrong = PeriodWrong(periodsPerYear))
        return Invalid(outcome, std::move(*wrong));
    return VERMADA_OK;
}

int CopyText(std::string_view text, char* buffer, std::size_t size)
{
    // The size must leave room for the NUL: "12.50" needs 6 bytes, so a size of 5 fails and the
    // buffer is left as it was.
    if (!buffer || size <= text.size())
        return VERMADA_BUFFER_TOO_SMALL;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return VERMADA_OK;
}

} // namespace vermada::lib
