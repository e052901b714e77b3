#pragma once
// The repayment table of a loan, in whole cents: each row's interest is the
// balance times the rate per instalment, exact, rounded to the cent, so the
// balance ends at exactly 0 and the principal parts add up to the principal.

#include "byte_stream.h"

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
    double ratePerInstalment; // as the instalment uses it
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
    // number, payment, interest, principal, balance
    std::array<std::size_t, 5> widths;
};

// balance × r rounded to the nearest cent, halves away from zero, from the
// exact product of the two; no result beyond the int64 range.
// balance >= 0; r finite and >= 0.
std::optional<std::int64_t> InterestCents(std::int64_t balance, double r);

// principal in whole units; r and n as the instalment uses them; the
// instalment in cents.
std::variant<ScheduleLoan, Refusal> ScheduleLoanOf(std::int64_t principal, double r, double n,
                                                   std::int64_t instalment);

// Calls `visit` for each row in order, the last one with balance 0, and
// stops at the first row that leaves the int64 range with its reason.
std::optional<Refusal> WalkSchedule(const ScheduleLoan& loan,
                                    const std::function<void(const ScheduleRow&)>& visit);

// The first pass over the rows: totals and column widths, or the reason
// why there is no table.
std::variant<Schedule, Refusal> MakeSchedule(std::int64_t principal, double r, double n,
                                             std::int64_t instalment);

// The second pass: header, rows and the total line, right-aligned columns
// separated by spaces.
void WriteSchedule(const Schedule& schedule, ByteSink& out);

} // namespace vermada::cli
