#pragma once
// The Calculate command over plain texts, as the command line runs it.

#include "calc/schedule.h"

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
    std::variant<Schedule, Refusal> table;
};

// The same reading and checks as RunLoan, then the repayment table with the
// interest from the rate's text as typed; a loan with any message gets none.
ScheduleOutcome RunSchedule(std::string_view principal, std::string_view rate, std::string_view term,
                            int periodsPerYear, std::string_view decimalSeparator);

// Instalments per year for a period caption ("monthly", in any letter
// case) or its number ("12", no leading zeros), spaces around either
// ignored; no result for anything else.
std::optional<int> ParsePeriod(std::string_view text);

} // namespace vermada::cli
