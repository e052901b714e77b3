#include "schedule.h"

#include "calc/instalment.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace vermada::cli {
namespace {

constexpr std::int64_t kMaxCents = std::numeric_limits<std::int64_t>::max();

Refusal BeyondRange(std::string_view what)
{
    return {std::string(what) + " lies beyond the 64-bit range of cents"};
}

Refusal InRow(std::int64_t number, std::string_view what)
{
    return BeyondRange(std::string(what) + " in row " + std::to_string(number));
}

std::string Number(std::int64_t n)
{
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// An amount as the result is written.
std::string Amount(std::int64_t cents) { return FormatInstalment(cents); }

// The date column, when there is one, follows the number.
ScheduleCells Dated(ScheduleCells cells, const Schedule& schedule, std::string date)
{
    if (schedule.dates)
        cells.insert(cells.begin() + 1, std::move(date));
    return cells;
}

ScheduleCells HeaderCells(const Schedule& schedule)
{
    return Dated({"number", "payment", "interest", "principal", "balance"}, schedule, "date");
}

ScheduleCells RowCells(const Schedule& schedule, const ScheduleRow& row)
{
    // every row's date was found in range when the table was made
    const std::string date = schedule.dates ? IsoDate(*PaymentDate(*schedule.dates, row.number)) : "";
    return Dated({Number(row.number), Amount(row.payment), Amount(row.interest), Amount(row.principal),
                  Amount(row.balance)},
                 schedule, date);
}

ScheduleCells TotalCells(const Schedule& schedule)
{
    const auto& totals = schedule.totals;
    return Dated({"total", Amount(totals.payment), Amount(totals.interest), Amount(totals.principal), ""},
                 schedule, "");
}

ScheduleCells SavedCells(const Schedule& schedule, const ScheduleTotals& saved)
{
    return Dated({Number(saved.rows), Amount(saved.payment), Amount(saved.interest), "", ""}, schedule, "");
}

// The widths that align every line.
std::vector<std::size_t> WidthsOf(const Schedule& schedule)
{
    std::vector<std::size_t> widths;
    ForEachScheduleLine(schedule, [&widths](const ScheduleCells& cells) {
        widths.resize(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            widths[i] = std::max(widths[i], cells[i].size());
    });
    return widths;
}

} // namespace

std::variant<ScheduleLoan, Refusal> ScheduleLoanOf(std::int64_t principal, const RatePerInstalment& rate,
                                                   double n, std::int64_t instalment)
{
    if (principal <= 0)
        return Refusal{"the principal is not positive"};
    if (instalment <= 0)
        return Refusal{"the instalment is not positive"};
    if (rate.IsNegative())
        return Refusal{"the rate is negative"};
    if (!std::isfinite(n) || n != std::trunc(n))
        return Refusal{"the number of instalments is not a whole number"};
    if (n < 1)
        return Refusal{"the number of instalments is not positive"};
    if (n > static_cast<double>(kMaxScheduleRows))
        return Refusal{"more than " + Number(kMaxScheduleRows) + " instalments"};
    if (principal > kMaxCents / 100)
        return BeyondRange("the principal");
    return ScheduleLoan{principal * 100, rate, static_cast<std::int64_t>(n), instalment};
}

std::optional<Refusal> WalkSchedule(const ScheduleLoan& loan,
                                    const std::function<void(const ScheduleRow&)>& visit)
{
    std::int64_t balance = loan.principal;
    for (std::int64_t k = 1; balance != 0; ++k) {
        const auto interest = loan.rate.InterestCents(balance);
        if (!interest)
            return InRow(k, "the interest");
        std::int64_t owed = 0;
        if (__builtin_add_overflow(balance, *interest, &owed))
            return InRow(k, "the balance plus interest");
        const bool last = k == loan.instalments || owed <= loan.instalment;
        const std::int64_t payment = last ? owed : loan.instalment;
        const std::int64_t principal = payment - *interest;
        balance -= principal;
        visit({k, payment, *interest, principal, balance});
    }
    return std::nullopt;
}

std::variant<Schedule, Refusal> TableOf(const ScheduleLoan& loan, const std::optional<PaymentDates>& dates)
{
    Schedule schedule{loan, {}, {}, dates, std::nullopt};
    auto& totals = schedule.totals;
    std::optional<Refusal> totalRefusal;
    const auto add = [&totalRefusal](std::int64_t& sum, std::int64_t cents, std::string_view what) {
        if (!totalRefusal && __builtin_add_overflow(sum, cents, &sum))
            totalRefusal = BeyondRange(what);
    };
    const auto rowRefusal = WalkSchedule(schedule.loan, [&](const ScheduleRow& row) {
        totals.rows = row.number;
        add(totals.payment, row.payment, "the total of the payments");
        add(totals.interest, row.interest, "the total of the interest");
        add(totals.principal, row.principal, "the total of the principal parts");
    });
    if (rowRefusal)
        return *rowRefusal;
    if (totalRefusal)
        return *totalRefusal;
    // the dates only grow: the last row's is the latest
    if (dates && !PaymentDate(*dates, totals.rows))
        return Refusal{"payment " + Number(totals.rows) + " would fall after " + IsoDate(kLastPaymentDate)};
    schedule.widths = WidthsOf(schedule);
    return schedule;
}

std::variant<Schedule, Refusal> TableWithExtra(const ScheduleLoan& loan, std::int64_t extra,
                                               const std::optional<PaymentDates>& dates)
{
    if (extra < 0)
        return Refusal{"the extra payment is negative"};
    const auto without = TableOf(loan, std::nullopt);
    if (const auto* refusal = std::get_if<Refusal>(&without))
        return *refusal;
    ScheduleLoan more = loan;
    if (__builtin_add_overflow(loan.instalment, extra, &more.instalment))
        return BeyondRange("the instalment plus the extra payment");
    auto with = TableOf(more, dates);
    if (auto* schedule = std::get_if<Schedule>(&with)) {
        // Paying more never takes longer or costs more, so each difference
        // is in range.
        const auto& base = std::get<Schedule>(without).totals;
        const auto& paid = schedule->totals;
        schedule->saved =
            ScheduleTotals{base.rows - paid.rows, base.payment - paid.payment, base.interest - paid.interest, 0};
        schedule->widths = WidthsOf(*schedule);
    }
    return with;
}

std::variant<Schedule, Refusal> MakeSchedule(std::int64_t principal, const RatePerInstalment& rate,
                                             double n, std::int64_t instalment)
{
    const auto loan = ScheduleLoanOf(principal, rate, n, instalment);
    if (const auto* refusal = std::get_if<Refusal>(&loan))
        return *refusal;
    return TableOf(std::get<ScheduleLoan>(loan), std::nullopt);
}

void ForEachScheduleLine(const Schedule& schedule, const std::function<void(const ScheduleCells&)>& line)
{
    line(HeaderCells(schedule));
    WalkSchedule(schedule.loan, [&](const ScheduleRow& row) { line(RowCells(schedule, row)); });
    line(TotalCells(schedule));
    if (schedule.saved)
        line(SavedCells(schedule, *schedule.saved));
}

} // namespace vermada::cli
