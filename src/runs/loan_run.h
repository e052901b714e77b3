#pragma once
// The Calculate command and the repayment table over plain texts, for
// the command line and the page alike.

#include "entries.h"

#include "calc/schedule.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vermada::runs {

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

// What else a table is asked for: each payment that much more, with the
// line of what it saves; a date for each row from the first payment's.
struct TableOptions {
    std::optional<std::int64_t> extraCents;
    std::optional<std::chrono::year_month_day> firstPayment;
};

// The same reading and checks as RunLoan, then the repayment table with the
// interest from the rate's text as typed; a loan with any message gets none.
ScheduleOutcome RunSchedule(std::string_view principal, std::string_view rate, std::string_view term,
                            int periodsPerYear, std::string_view decimalSeparator, const TableOptions& options = {});

// The table at a payment: the principal and the rate read as RunSchedule
// reads them, no term.
ScheduleOutcome RunPaymentSchedule(std::string_view principal, std::string_view rate, int periodsPerYear,
                                   std::string_view decimalSeparator, std::int64_t paymentCents,
                                   std::optional<std::chrono::year_month_day> firstPayment);

} // namespace vermada::runs
