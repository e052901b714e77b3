/*
 * Finds the date of any numbered payment from the first payment's date and the instalments per
 * year, and reads and writes dates as YYYY-MM-DD. Month-based periods step a month index (year ×
 * 12 + month − 1) and turn it back into a date with the day clamped to the month's end. Weekly,
 * fortnightly and daily add days to the first date. Both paths give no result for anything past
 * kLastPaymentDate before building a date.
 */
#include "payment_dates.h"

#include <algorithm>

namespace vermada {
namespace {

using namespace std::chrono;

constexpr std::int64_t MonthIndex(const year_month_day& date)
{
    return std::int64_t{int(date.year())} * 12 + unsigned(date.month()) - 1;
}

constexpr std::int64_t kLastMonthIndex = MonthIndex(kLastPaymentDate);

// The day of month `monthIndex` (year × 12 + month − 1), the month's last
// day where it has fewer; no result past the last date.
std::optional<year_month_day> DayOfMonth(std::int64_t monthIndex, unsigned dayOfMonth)
{
    if (monthIndex > kLastMonthIndex)
        return std::nullopt;
    const year_month month{year{static_cast<int>(monthIndex / 12)},
                           std::chrono::month{static_cast<unsigned>(monthIndex % 12 + 1)}};
    const day last = year_month_day_last{month / std::chrono::last}.day();
    // Each date starts from the first payment's day, not from the previous date. So a first
    // payment on 31 January gives 28 or 29 February, then 31 March again.
    return year_month_day{month / std::min(day{dayOfMonth}, last)};
}

std::optional<year_month_day> DaysOn(const year_month_day& first, std::int64_t step, std::int64_t payments)
{
    // Comparing the days to go against the days left, instead of adding first, means the sum is
    // never formed past kLastPaymentDate.
    const std::int64_t left = (sys_days{kLastPaymentDate} - sys_days{first}).count();
    if (step * payments > left)
        return std::nullopt;
    return year_month_day{sys_days{first} + days{step * payments}};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<year_month_day> PaymentDate(const PaymentDates& dates, std::int64_t number)
{
    if (number < 1)
        return std::nullopt;
    // Past this many periods every one of them is beyond the last date, and
    // the arithmetic below stays far inside its range.
    constexpr std::int64_t kBeyond = 10000LL * 366 * 2;
    const std::int64_t after = std::min(number - 1, kBeyond);
    const unsigned d = unsigned(dates.first.day());
    switch (dates.perYear) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 12:
        return DayOfMonth(MonthIndex(dates.first) + after * (12 / dates.perYear), d);
    case 24: {
        // counted in half months from the first of the month's two days
        const std::int64_t half = after + (d > 15 ? 1 : 0);
        const unsigned low = d > 15 ? d - 15 : d;
        // For d = 20, low is 5 and half starts at 1. Payment 1 falls on day 20 of the first month,
        // payment 2 on day 5 of the next, and payment 3 on day 20 of that month.
        return DayOfMonth(MonthIndex(dates.first) + half / 2, half % 2 == 0 ? low : low + 15);
    }
    case 26:
        return DaysOn(dates.first, 14, after);
    case 52:
        return DaysOn(dates.first, 7, after);
    case 365:
        return DaysOn(dates.first, 1, after);
    default:
        return std::nullopt;
    }
}

std::optional<year_month_day> ParseIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigit(text[i]))
            return std::nullopt;
    const auto number = [text](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const year_month_day date{year{number(0, 4)}, month{unsigned(number(5, 2))}, day{unsigned(number(8, 2))}};
    // A date with the right shape is still refused when it is not a real day, as 2023-02-29 fails
    // date.ok().
    if (!date.ok() || date < kFirstPaymentDate || date > kLastPaymentDate)
        return std::nullopt;
    return date;
}

std::string IsoDate(const year_month_day& date)
{
    const int y = int(date.year());
    const unsigned m = unsigned(date.month()), d = unsigned(date.day());
    std::string text = "0000-00-00";
    // Writes the year's digits from the right. Years from kFirstPaymentDate to kLastPaymentDate
    // have exactly four, filling positions 0 to 3.
    for (int i = 3, v = y; i >= 0; --i, v /= 10)
        text[std::size_t(i)] = char('0' + v % 10);
    text[5] = char('0' + m / 10);
    text[6] = char('0' + m % 10);
    text[8] = char('0' + d / 10);
    text[9] = char('0' + d % 10);
    return text;
}

std::string PaymentDateRangeText() { return IsoDate(kFirstPaymentDate) + " to " + IsoDate(kLastPaymentDate); }

} // namespace vermada
