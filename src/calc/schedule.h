#pragma once
// The repayment table of a loan, in whole cents: each row's interest is the
// balance times the rate as typed over the instalments per year, exact,
// rounded to the cent, so the balance ends at exactly 0 and the principal
// parts add up to the principal.

#include "rate_per_instalment.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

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

// A table that can be written: every row and total fits 64 bits.
struct Schedule {
    ScheduleLoan loan;
    ScheduleTotals totals;
    // of the aligned text: number, payment, interest, principal, balance
    std::array<std::size_t, 5> widths;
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

// One line of the table as text, whatever the format: the column names, a
// row, or the total line with an empty balance cell.  Amounts are written
// as the result is.
using ScheduleCells = std::array<std::string, 5>;

// The second pass: the header, each row and the total line, in order.
void ForEachScheduleLine(const Schedule& schedule, const std::function<void(const ScheduleCells&)>& line);

} // namespace vermada::cli
