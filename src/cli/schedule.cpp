/*
 * Builds a loan's repayment table in whole cents and writes it as aligned text. ScheduleLoanOf
 * checks and scales the entries, WalkSchedule produces the rows one at a time from the balance,
 * and InterestCents gives each row's interest from an exact 128-bit product. MakeSchedule walks
 * the rows once to sum the totals and measure the columns. WriteSchedule walks the same loan a
 * second time to write the header, the rows and the total line at those widths, so the table
 * itself is never held in memory.
 */
#include "schedule.h"

#include "calc/extended.h"
#include "calc/instalment.h"
#include "calc/uint128.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace vermada::cli {
namespace {

using wide::U128;

// The bound that interest, balance plus interest, the totals and the principal scaled to cents are
// checked against.
constexpr std::int64_t kMaxCents = std::numeric_limits<std::int64_t>::max();
constexpr std::size_t kFlushAt = 1 << 16;

constexpr std::array<std::string_view, 5> kHeader{"number", "payment", "interest", "principal",
                                                  "balance"};
constexpr std::string_view kTotal = "total";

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
    // Any int64 fits, since its minimum takes 20 characters with the sign, so to_chars never runs
    // out of room.
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// One line of right-aligned cells separated by spaces.
void AppendLine(std::string& out, const std::array<std::size_t, 5>& widths,
                std::initializer_list<std::string_view> cells)
{
    std::size_t column = 0;
    for (const auto cell : cells) {
        if (column != 0)
            out += ' ';
        // A cell wider than its column is written whole and never cut.
        const std::size_t width = widths[column++];
        if (cell.size() < width)
            out.append(width - cell.size(), ' ');
        out += cell;
    }
    out += '\n';
}

} // namespace

std::optional<std::int64_t> InterestCents(std::int64_t balance, double r)
{
    // r = significand × 2^exponent, with a whole significand below 2^53
    int exponent = 0;
    // The fraction lies in [0.5, 1), so multiplied by 2^53 it is a whole number in [2^52, 2^53); r
    // = 0 gives fraction 0, significand 0 and a result of 0.
    const double fraction = std::frexp(r, &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;

    // The unsigned cast is exact because balance >= 0, and factors below 2^63 and 2^53 keep the
    // product below the bound.
    const U128 product = wide::Mul64(static_cast<std::uint64_t>(balance), significand); // below 2^116
    if (wide::IsZero(product))
        return 0;
    if (exponent >= 0) {
        // A left shift must not pass kMaxCents. At 63 or more, any nonzero product would pass it,
        // and this test also keeps the shift within range.
        if (exponent >= 63 || product > (U128(std::uint64_t{kMaxCents}) >> exponent))
            return std::nullopt;
        return static_cast<std::int64_t>(wide::Low(product << exponent));
    }
    const int shift = -exponent;
    // With the product below 2^116, the rest cannot reach half of 2^shift, so the result would be
    // 0; returning early also keeps every shift below 128.
    if (shift > 116)
        return 0; // below half a cent
    const U128 whole = product >> shift;
    const U128 rest = product - (whole << shift);
    // Rounds up when the dropped bits reach half of 2^shift. Example: balance 3 and r = 0.5 give
    // product 3·2^52 and shift 53, so whole is 1 and rest is 2^52, exactly the half, and 1.5
    // becomes 2.
    const U128 rounded = whole + U128(rest >= (U128(1) << (shift - 1)) ? 1 : 0);
    if (rounded > U128(std::uint64_t{kMaxCents}))
        return std::nullopt;
    return static_cast<std::int64_t>(wide::Low(rounded));
}

std::variant<ScheduleLoan, Refusal> ScheduleLoanOf(std::int64_t principal, double r, double n,
                                                   std::int64_t instalment)
{
    // The first failing check gives the reason; !(r >= 0) also refuses NaN.
    if (principal <= 0)
        return Refusal{"the principal is not positive"};
    if (instalment <= 0)
        return Refusal{"the instalment is not positive"};
    if (!(r >= 0) || !std::isfinite(r))
        return Refusal{"the rate per instalment is not a finite number of 0 or more"};
    // An infinity equals its own trunc, so isfinite is the check that refuses it.
    if (!std::isfinite(n) || n != std::trunc(n))
        return Refusal{"the number of instalments is not a whole number"};
    if (n < 1)
        return Refusal{"the number of instalments is not positive"};
    if (n > static_cast<double>(kMaxScheduleRows))
        return Refusal{"more than " + Number(kMaxScheduleRows) + " instalments"};
    // Checked here so that the multiplication by 100 below cannot overflow.
    if (principal > kMaxCents / 100)
        return BeyondRange("the principal");
    return ScheduleLoan{principal * 100, r, static_cast<std::int64_t>(n), instalment};
}

std::optional<Refusal> WalkSchedule(const ScheduleLoan& loan,
                                    const std::function<void(const ScheduleRow&)>& visit)
{
    std::int64_t balance = loan.principal;
    // Ends at the row that pays everything owed, which is at the latest row number instalments.
    for (std::int64_t k = 1; balance != 0; ++k) {
        const auto interest = InterestCents(balance, loan.ratePerInstalment);
        if (!interest)
            return InRow(k, "the interest");
        std::int64_t owed = 0;
        if (__builtin_add_overflow(balance, *interest, &owed))
            return InRow(k, "the balance plus interest");
        // A last row pays balance plus interest, so its principal part equals the balance and the
        // balance becomes exactly 0.
        const bool last = k == loan.instalments || owed <= loan.instalment;
        const std::int64_t payment = last ? owed : loan.instalment;
        const std::int64_t principal = payment - *interest;
        // In any other row this leaves owed − instalment, which is positive and cannot overflow.
        balance -= principal;
        visit({k, payment, *interest, principal, balance});
    }
    return std::nullopt;
}

std::variant<Schedule, Refusal> MakeSchedule(std::int64_t principal, double r, double n,
                                             std::int64_t instalment)
{
    const FpuModeGuard fpu; // for the amounts' text
    const auto loan = ScheduleLoanOf(principal, r, n, instalment);
    if (const auto* refusal = std::get_if<Refusal>(&loan))
        return *refusal;

    Schedule schedule{std::get<ScheduleLoan>(loan), {}, {}};
    auto& widths = schedule.widths;
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] = kHeader[i].size();
    const auto fit = [&widths](std::size_t column, std::size_t length) {
        if (length > widths[column])
            widths[column] = length;
    };
    const auto amount = [&fit](std::size_t column, std::int64_t cents) {
        fit(column, FormatInstalment(cents).size());
    };

    auto& totals = schedule.totals;
    std::optional<Refusal> totalRefusal;
    // Once one sum has overflowed, no sum is added to any more, so the reason names the first
    // total that left the range.
    const auto add = [&totalRefusal](std::int64_t& sum, std::int64_t cents, std::string_view what) {
        if (!totalRefusal && __builtin_add_overflow(sum, cents, &sum))
            totalRefusal = BeyondRange(what);
    };
    const auto rowRefusal = WalkSchedule(schedule.loan, [&](const ScheduleRow& row) {
        totals.rows = row.number;
        add(totals.payment, row.payment, "the total of the payments");
        add(totals.interest, row.interest, "the total of the interest");
        add(totals.principal, row.principal, "the total of the principal parts");
        fit(0, Number(row.number).size());
        amount(1, row.payment);
        amount(2, row.interest);
        amount(3, row.principal);
        amount(4, row.balance);
    });
    // A row's refusal is returned even when a total already overflowed at an earlier row.
    if (rowRefusal)
        return *rowRefusal;
    if (totalRefusal)
        return *totalRefusal;
    // The total line measures column 0 with "total" and only columns 1 to 3, because it has no
    // balance.
    fit(0, kTotal.size());
    amount(1, totals.payment);
    amount(2, totals.interest);
    amount(3, totals.principal);
    return schedule;
}

void WriteSchedule(const Schedule& schedule, ByteSink& out)
{
    const FpuModeGuard fpu; // for the amounts' text
    std::string text;
    const auto flush = [&text, &out] {
        out.Write(text);
        text.clear();
    };
    const auto& widths = schedule.widths;
    AppendLine(text, widths, {kHeader[0], kHeader[1], kHeader[2], kHeader[3], kHeader[4]});
    // Repeats MakeSchedule's walk over the same loan, so every row matches the widths measured
    // there.
    WalkSchedule(schedule.loan, [&](const ScheduleRow& row) {
        AppendLine(text, widths,
                   {Number(row.number), FormatInstalment(row.payment), FormatInstalment(row.interest),
                    FormatInstalment(row.principal), FormatInstalment(row.balance)});
        if (text.size() >= kFlushAt)
            flush();
    });
    const auto& totals = schedule.totals;
    // Four cells only, so the line ends after the principal with no balance column and no trailing
    // padding.
    AppendLine(text, widths,
               {kTotal, FormatInstalment(totals.payment), FormatInstalment(totals.interest),
                FormatInstalment(totals.principal)});
    flush();
}

} // namespace vermada::cli
