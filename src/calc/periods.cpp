/*
 * Reads an instalment period from its caption or its number, and lists both forms for messages.
 * Every lookup goes through kPeriods, so the accepted set is exactly that table's.
 */
#include "periods.h"

#include "integer_text.h"

#include <charconv>

namespace vermada {
namespace {

// ASCII letters only: a caption has no others, and bytes beyond ASCII stay exact.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

template <class Text>
std::string ListOf(Text text)
{
    std::string list;
    for (const auto& period : kPeriods) {
        // The separator goes before every entry but the first, so the list has no trailing comma.
        if (!list.empty())
            list += ", ";
        list += text(period);
    }
    return list;
}

} // namespace

std::optional<int> ParsePeriod(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    // Only spaces are trimmed, so tabs or other blanks make the text match nothing. Spaces inside
    // a caption must match kPeriods exactly, so "six  monthly" is refused.
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);

    if (text.front() >= '0' && text.front() <= '9') {
        int number = 0;
        // from_chars also reports a number beyond int's range as an error, so an overlong digit
        // string gets no result instead of wrapping.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // exactly the plain decimal: no leading zeros, nothing after it
        if (error != std::errc{} || end != text.data() + text.size() || text.front() == '0')
            return std::nullopt;
        for (const auto& period : kPeriods)
            if (period.perYear == number)
                return number;
        return std::nullopt;
    }
    for (const auto& period : kPeriods)
        if (EqualIgnoringCase(text, period.caption))
            return period.perYear;
    return std::nullopt;
}

std::string PeriodCaptionList()
{
    return ListOf([](const Period& period) { return std::string(period.caption); });
}

std::string PeriodNumberList()
{
    return ListOf([](const Period& period) { return IntegerText(period.perYear); });
}

} // namespace vermada
