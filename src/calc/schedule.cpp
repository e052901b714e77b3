/*
 * Builds and checks repayment tables. ScheduleLoanOf validates the inputs into a ScheduleLoan.
 * WalkSchedule regenerates the rows from that loan on each call instead of storing them. TableOf
 * walks once to gather totals and column ranges and then checks the last date. TableWithExtra
 * builds two tables and subtracts their totals, and ForEachRow walks again for output. Each 64-bit
 * overflow becomes a Refusal naming the row or total.
 */
#include "schedule.h"

#include "integer_text.h"
#include "money_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace vermada {
namespace {

Refusal InRow(std::int64_t number, std::string_view what)
{
    return BeyondCentsRange(std::string(what) + " in row " + IntegerText(number));
}

void Widen(CentsRange& range, std::int64_t cents)
{
    range.least = std::min(range.least, cents);
    range.greatest = std::max(range.greatest, cents);
}

} // namespace

std::variant<ScheduleLoan, Refusal> ScheduleLoanOf(std::int64_t principalUnits, const RatePerInstalment& rate,
                                                   double n, std::int64_t instalmentCents)
{
    if (principalUnits <= 0)
        return Refusal{"the principal is not positive"};
    if (instalmentCents <= 0)
        return Refusal{"the instalment is not positive"};
    if (rate.IsNegative())
        return Refusal{"the rate is negative"};
    // The order matters: NaN and infinities fail isfinite before any comparison. The cast at the
    // return is reached only once n is a whole number from 1 to kMaxScheduleRows.
    if (!std::isfinite(n) || n != std::trunc(n))
        return Refusal{"the number of instalments is not a whole number"};
    if (n < 1)
        return Refusal{"the number of instalments is not positive"};
    if (n > static_cast<double>(kMaxScheduleRows))
        return Refusal{"more than " + IntegerText(kMaxScheduleRows) + " instalments"};
    const auto principalCents = CentsOfUnits(principalUnits);
    if (!principalCents)
        return BeyondCentsRange("the principal");
    return ScheduleLoan{*principalCents, rate, static_cast<std::int64_t>(n), instalmentCents};
}

std::optional<Refusal> WalkSchedule(const ScheduleLoan& loan,
                                    const std::function<void(const ScheduleRow&)>& visit)
{
    std::int64_t balance = loan.principalCents;
    // The loop ends when the balance is exactly 0, which the last row brings about. Paying owed
    // makes the principal part equal to the balance, so the balance drops to 0.
    for (std::int64_t k = 1; balance != 0; ++k) {
        const auto interest = loan.rate.InterestCents(balance);
        if (!interest)
            return InRow(k, "the interest");
        std::int64_t owed = 0;
        if (__builtin_add_overflow(balance, *interest, &owed))
            return InRow(k, "the balance plus interest");
        // Take 1000.00 at 12 % monthly with an instalment of 300.00. Row 1 has interest 1000 cents
        // and owed 101000, so it pays 30000, with principal 29000 and balance 71000. A row becomes
        // the last when owed falls to 30000 or below, or at the loan's instalment count.
        const bool last = k == loan.instalments || owed <= loan.instalmentCents;
        const std::int64_t payment = last ? owed : loan.instalmentCents;
        const std::int64_t principal = payment - *interest;
        balance -= principal;
        visit({k, payment, *interest, principal, balance});
    }
    return std::nullopt;
}

std::variant<Schedule, Refusal> TableOf(const ScheduleLoan& loan, const std::optional<PaymentDates>& dates)
{
    // Least starts at the int64 maximum and greatest at the minimum, so the first row's value
    // replaces both.
    constexpr CentsRange kEmpty{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
    Schedule schedule{loan, {}, {kEmpty, kEmpty, kEmpty, kEmpty}, dates, std::nullopt};
    auto& totals = schedule.totals;
    auto& ranges = schedule.ranges;
    std::optional<Refusal> totalRefusal;
    const auto add = [&totalRefusal](std::int64_t& sum, std::int64_t cents, std::string_view what) {
        // Only the first overflowing total is recorded, and later adds are skipped. The walk goes
        // on, so a row refusal can still take precedence below.
        if (!totalRefusal && __builtin_add_overflow(sum, cents, &sum))
            totalRefusal = BeyondCentsRange(what);
    };
    const auto rowRefusal = WalkSchedule(schedule.loan, [&](const ScheduleRow& row) {
        totals.rows = row.number;
        totals.lastPaymentCents = row.paymentCents;
        add(totals.paymentCents, row.paymentCents, "the total of the payments");
        add(totals.interestCents, row.interestCents, "the total of the interest");
        add(totals.principalCents, row.principalCents, "the total of the principal parts");
        Widen(ranges.payment, row.paymentCents);
        Widen(ranges.interest, row.interestCents);
        Widen(ranges.principal, row.principalCents);
        Widen(ranges.balance, row.balanceCents);
    });
    if (rowRefusal)
        return *rowRefusal;
    if (totalRefusal)
        return *totalRefusal;
    // the dates only grow: the last row's is the latest
    if (dates && !PaymentDate(*dates, totals.rows))
        return Refusal{"payment " + IntegerText(totals.rows) + " would fall after " + IsoDate(kLastPaymentDate)};
    return schedule;
}

std::variant<Schedule, Refusal> MakeSchedule(std::int64_t principalUnits, const RatePerInstalment& rate, double n,
                                             std::int64_t instalmentCents)
{
    const auto loan = ScheduleLoanOf(principalUnits, rate, n, instalmentCents);
    if (const auto* refusal = std::get_if<Refusal>(&loan))
        return *refusal;
    return TableOf(std::get<ScheduleLoan>(loan), std::nullopt);
}

std::variant<Schedule, Refusal> TableWithExtra(const ScheduleLoan& loan, std::int64_t extraCents,
                                               const std::optional<PaymentDates>& dates)
{
    if (extraCents < 0)
        return Refusal{"the extra payment is negative"};
    // The table at the plain instalment is built first, without dates. A loan that fails on its
    // own is refused with its own reason, and otherwise its totals serve as the baseline.
    const auto without = TableOf(loan, std::nullopt);
    if (const auto* refusal = std::get_if<Refusal>(&without))
        return *refusal;
    ScheduleLoan more = loan;
    if (__builtin_add_overflow(loan.instalmentCents, extraCents, &more.instalmentCents))
        return BeyondCentsRange("the instalment plus the extra payment");
    auto with = TableOf(more, dates);
    if (auto* schedule = std::get_if<Schedule>(&with)) {
        // Paying more never takes longer or costs more, so each difference
        // is in range.
        const auto& base = std::get<Schedule>(without).totals;
        const auto& paid = schedule->totals;
        // saved is set only when the table with the extra payment succeeds; a refusal is returned
        // without it.
        schedule->saved = ScheduleSaving{base.rows - paid.rows, base.paymentCents - paid.paymentCents,
                                         base.interestCents - paid.interestCents};
    }
    return with;
}

void ForEachRow(const Schedule& schedule, const std::function<void(const ScheduleRow&)>& visit)
{
    // Made by TableOf: every row is in range.
    WalkSchedule(schedule.loan, visit);
}

} // namespace vermada
