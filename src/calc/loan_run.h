#pragma once
// The Calculate command and the repayment table over plain texts, for
// the command line and the page alike.

#include "schedule.h"
#include "text_entries.h"

#include <chrono>
#include <cstdint>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vermada::cli {

struct LoanOutcome {
    std::optional<std::string> result;
    // Entry messages in the order shown, then the error report text if an
    // error left the run.
    std::vector<std::string> messages;
    // The entry each entry message moved the focus to, in the same order.
    std::vector<Entry> focusMoves;

    bool Clean() const { return result && messages.empty(); }
};

// Why a loan without a result and without a message has none: the single
// calculation and the batch say it alike.
inline constexpr std::string_view kNoResultReason =
    "no result: the instalment cannot be calculated from these entries";

LoanOutcome RunLoan(std::string_view principal, std::string_view rate, std::string_view term,
                    int periodsPerYear, std::string_view decimalSeparator);

struct ScheduleOutcome {
    std::vector<std::string> messages; // as in LoanOutcome
    std::vector<Entry> focusMoves;
    std::variant<Schedule, Refusal> table;
};

// The same reading and checks as RunLoan, then the repayment table with the
// interest from the rate's text as typed; a loan with any message gets none.
ScheduleOutcome RunSchedule(std::string_view principal, std::string_view rate, std::string_view term,
                            int periodsPerYear, std::string_view decimalSeparator);

// RunSchedule's table with each payment `extra` cents more and the line of
// what that saves when extra is given, and a date column from `first`.
ScheduleOutcome RunScheduleWith(std::string_view principal, std::string_view rate, std::string_view term,
                                int periodsPerYear, std::string_view decimalSeparator,
                                std::optional<std::int64_t> extra,
                                std::optional<std::chrono::year_month_day> first);

// The table at a payment of `payment` cents: the principal and the rate
// read as RunSchedule reads them, no term.
ScheduleOutcome RunPaymentSchedule(std::string_view principal, std::string_view rate, int periodsPerYear,
                                   std::string_view decimalSeparator, std::int64_t payment,
                                   std::optional<std::chrono::year_month_day> first);

// Instalments per year for a period caption ("monthly", in any letter
// case) or its number ("12", no leading zeros), spaces around either
// ignored; no result for anything else.
std::optional<int> ParsePeriod(std::string_view text);

} // namespace vermada::cli
