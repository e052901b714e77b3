#pragma once
// On which day each payment falls, from the first payment's date and the
// period, in the proleptic Gregorian calendar.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vermada {

inline constexpr std::chrono::year_month_day kFirstPaymentDate{std::chrono::year{1900}, std::chrono::January,
                                                               std::chrono::day{1}};
inline constexpr std::chrono::year_month_day kLastPaymentDate{std::chrono::year{9999}, std::chrono::December,
                                                              std::chrono::day{31}};

struct PaymentDates {
    std::chrono::year_month_day first;
    int perYear;
};

// The date of payment `number` (1 is the first): periods of whole months
// keep the first payment's day or take the month's last day where it is
// shorter; weekly, fortnightly and daily are 7, 14 and 1 day apart; twice
// monthly falls on day d and d + 15 where the first day d is at most 15,
// else on d - 15 and d, a day beyond the month's end taking its last day.
// No result past kLastPaymentDate, for number < 1 or an unknown period.
std::optional<std::chrono::year_month_day> PaymentDate(const PaymentDates& dates, std::int64_t number);

// YYYY-MM-DD, a real day from kFirstPaymentDate to kLastPaymentDate.
std::optional<std::chrono::year_month_day> ParseIsoDate(std::string_view text);

std::string IsoDate(const std::chrono::year_month_day& date);

// "1900-01-01 to 9999-12-31": the dates ParseIsoDate takes.
std::string PaymentDateRangeText();

} // namespace vermada
