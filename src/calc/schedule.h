#pragma once
// The repayment table of a loan, in whole cents: each row's interest is the
// balance times the rate as typed over the instalments per year, exact,
// rounded to the cent, so the balance ends at exactly 0 and the principal
// parts add up to the principal.

#include "payment_dates.h"
#include "rate_per_instalment.h"
#include "refusal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace vermada {

inline constexpr std::int64_t kMaxScheduleRows = 100000;

struct ScheduleLoan {
    std::int64_t principalCents;
    RatePerInstalment rate;
    std::int64_t instalments;
    std::int64_t instalmentCents;
};

// The balance is what is owed after the payment.
struct ScheduleRow {
    std::int64_t number;
    std::int64_t paymentCents;
    std::int64_t interestCents;
    std::int64_t principalCents;
    std::int64_t balanceCents;

    bool operator==(const ScheduleRow&) const = default;
};

struct ScheduleTotals {
    std::int64_t rows;
    std::int64_t paymentCents;
    std::int64_t interestCents;
    std::int64_t principalCents;
    std::int64_t lastPaymentCents; // what the last row pays
};

// The least and the greatest amount of one column over the rows.
struct CentsRange {
    std::int64_t least;
    std::int64_t greatest;
};

struct ScheduleRanges {
    CentsRange payment, interest, principal, balance;
};

// What paying more saves against the table without it.
struct ScheduleSaving {
    std::int64_t rows;
    std::int64_t paymentCents;
    std::int64_t interestCents;
};

// A table that can be written: every row and total fits 64 bits, and
// every date falls by kLastPaymentDate.
struct Schedule {
    ScheduleLoan loan;
    ScheduleTotals totals;
    ScheduleRanges ranges;
    std::optional<PaymentDates> dates; // a date for each row
    std::optional<ScheduleSaving> saved;
};

// The loan of a table, checked: n as the instalment uses it.
std::variant<ScheduleLoan, Refusal> ScheduleLoanOf(std::int64_t principalUnits, const RatePerInstalment& rate,
                                                   double n, std::int64_t instalmentCents);

// Calls `visit` for each row in order, the last one with balance 0, and
// stops at the first row that leaves the int64 range with its reason.
std::optional<Refusal> WalkSchedule(const ScheduleLoan& loan,
                                    const std::function<void(const ScheduleRow&)>& visit);

// The table of a loan checked by ScheduleLoanOf, with dates when given.
std::variant<Schedule, Refusal> TableOf(const ScheduleLoan& loan, const std::optional<PaymentDates>& dates);

// ScheduleLoanOf, then TableOf without dates.
std::variant<Schedule, Refusal> MakeSchedule(std::int64_t principalUnits, const RatePerInstalment& rate, double n,
                                             std::int64_t instalmentCents);

// The table when each payment is the loan's instalment plus `extraCents`,
// from the first, with what that saves.
std::variant<Schedule, Refusal> TableWithExtra(const ScheduleLoan& loan, std::int64_t extraCents,
                                               const std::optional<PaymentDates>& dates);

// Calls `visit` for each row of a table made by TableOf or TableWithExtra.
void ForEachRow(const Schedule& schedule, const std::function<void(const ScheduleRow&)>& visit);

} // namespace vermada
