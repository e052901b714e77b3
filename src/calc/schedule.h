#pragma once
// The repayment table of a loan, in whole cents: each row's interest is the
// balance times the rate as typed over the instalments per year, exact,
// rounded to the cent, so the balance ends at exactly 0 and the principal
// parts add up to the principal.

#include "payment_dates.h"
#include "rate_per_instalment.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vermada::cli {

inline constexpr std::int64_t kMaxScheduleRows = 100000;

struct ScheduleLoan {
    std::int64_t principal;   // cents
    RatePerInstalment rate;
    std::int64_t instalments;
    std::int64_t instalment;  // cents
};

// Amounts in cents; the balance is what is owed after the payment.
struct ScheduleRow {
    std::int64_t number;
    std::int64_t payment;
    std::int64_t interest;
    std::int64_t principal;
    std::int64_t balance;

    bool operator==(const ScheduleRow&) const = default;
};

struct ScheduleTotals {
    std::int64_t rows;
    std::int64_t payment;
    std::int64_t interest;
    std::int64_t principal;
};

// Why a loan gets no table: one line, no line end.
struct Refusal {
    std::string reason;
};

// A table that can be written: every row and total fits 64 bits, and
// every date falls by kLastPaymentDate.
struct Schedule {
    ScheduleLoan loan;
    ScheduleTotals totals;
    // of the aligned text, one per column: number, [date,] payment,
    // interest, principal, balance
    std::vector<std::size_t> widths;
    std::optional<PaymentDates> dates; // a date column after the number
    // A line after the totals: what paying more saves against the table
    // without it, in rows, payments and interest.
    std::optional<ScheduleTotals> saved;
};

// principal in whole units; n as the instalment uses it; the instalment
// in cents.
std::variant<ScheduleLoan, Refusal> ScheduleLoanOf(std::int64_t principal, const RatePerInstalment& rate,
                                                   double n, std::int64_t instalment);

// Calls `visit` for each row in order, the last one with balance 0, and
// stops at the first row that leaves the int64 range with its reason.
std::optional<Refusal> WalkSchedule(const ScheduleLoan& loan,
                                    const std::function<void(const ScheduleRow&)>& visit);

// The first pass over the rows: totals and column widths, or the reason
// why there is no table.
std::variant<Schedule, Refusal> MakeSchedule(std::int64_t principal, const RatePerInstalment& rate,
                                             double n, std::int64_t instalment);

// The table of a loan checked by ScheduleLoanOf, with a date column when
// `dates` are given.
std::variant<Schedule, Refusal> TableOf(const ScheduleLoan& loan, const std::optional<PaymentDates>& dates);

// The table when each payment is the loan's instalment plus `extra` cents,
// from the first, with the line of what that saves.
std::variant<Schedule, Refusal> TableWithExtra(const ScheduleLoan& loan, std::int64_t extra,
                                               const std::optional<PaymentDates>& dates);

// One line of the table as text, whatever the format: the column names, a
// row, the total line with an empty balance cell (and date cell), or the
// savings line with empty principal and balance cells.  Amounts are
// written as the result is.
using ScheduleCells = std::vector<std::string>;

// The second pass: the header, each row, the total line and the savings
// line if any, in order.
void ForEachScheduleLine(const Schedule& schedule, const std::function<void(const ScheduleCells&)>& line);

} // namespace vermada::cli
