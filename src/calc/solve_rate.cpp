#include "solve_rate.h"

#include "extended.h"
#include "instalment.h"
#include "integer_text.h"
#include "money_text.h"
#include "power_of_ten.h"
#include "text_to_number.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vermada {
namespace {

// Beyond 17 significant digits every double has a decimal of its own;
// 10^18 keeps the units in range with room for the neighbours.
constexpr std::uint64_t kMaxUnits = 1000000000000000000;
constexpr int kMaxPlaces = 40;
// Candidates tried at one number of places: the interval held fewer than
// ten at one place less, or the search would have stopped there.
constexpr int kCandidatesPerPlace = 40;

// Positive doubles order as their bit patterns.  memcpy, not std::bit_cast:
// Emscripten's C++ library has none.
std::uint64_t Bits(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
double FromBits(std::uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}
double Before(double x) { return FromBits(Bits(x) - 1); }

struct Loan {
    std::int64_t principalUnits;
    double termYears;
    int periodsPerYear;

    std::optional<std::int64_t> At(double percent) const
    {
        return InstalmentAtPercent(principalUnits, percent, termYears, periodsPerYear);
    }
};

// The first double in [low, high] where holds, with holds(high) taken for
// granted: bisection of the bit distance, 64 halvings at most.
template <class Predicate>
double FirstHolding(double low, double high, Predicate holds)
{
    if (holds(low))
        return low;
    std::uint64_t below = Bits(low), above = Bits(high);
    while (above - below > 1) {
        const std::uint64_t middle = below + (above - below) / 2;
        (holds(FromBits(middle)) ? above : below) = middle;
    }
    return FromBits(above);
}

// The rates in [low, high] whose instalment is cents: first > last when
// there are none.  No result is cents beyond the range, above any amount.
struct Interval {
    double first, last;
};
Interval RatesGiving(const Loan& loan, std::int64_t cents, double low, double high)
{
    const double first = FirstHolding(low, high, [&](double x) {
        const auto at = loan.At(x);
        return !at || *at >= cents;
    });
    const double beyond = FirstHolding(first, high, [&](double x) {
        const auto at = loan.At(x);
        return !at || *at > cents;
    });
    return {first, Before(beyond)};
}

// The decimal with the fewest places, then the smallest, whose instalment
// is cents, looked for around the interval; each candidate is checked by
// the instalment itself, so the interval only says where to look.
std::optional<DecimalRate> ShortestGiving(const Loan& loan, std::int64_t cents, Interval in)
{
    if (in.first > in.last)
        return std::nullopt;
    for (int places = 0; places <= kMaxPlaces; ++places) {
        const auto scale = PowerOfTen(static_cast<std::uint64_t>(places));
        // From the double below the interval's first: the decimals that read
        // as that first double reach half its spacing below it, and one
        // more below, in case the instalment wavers at its edge, to the
        // first candidate past it.
        const auto start = scale ? Floor(Extended(Before(in.first)) * *scale) : std::nullopt;
        if (!start || *start >= static_cast<std::int64_t>(kMaxUnits))
            return std::nullopt;
        std::uint64_t units = std::max<std::int64_t>(*start - 1, 1);
        for (int tried = 0; tried < kCandidatesPerPlace; ++tried, ++units) {
            const DecimalRate rate{units, places};
            const double percent = PercentOf(rate);
            if (loan.At(percent) == cents) {
                const DecimalRate shorter{units / 10, places - 1};
                if (places > 0 && units % 10 == 0 && loan.At(PercentOf(shorter)) == cents)
                    return shorter;
                return rate;
            }
            if (percent > in.last)
                break;
        }
    }
    return std::nullopt;
}

Refusal NoRateThatLow(const Loan& loan, std::int64_t amountCents, std::int64_t atLowest)
{
    const auto basis = BasisOfInstalment(0, loan.termYears, loan.periodsPerYear);
    const auto principalCents = CentsOfUnits(loan.principalUnits);
    std::int64_t total = 0;
    if (basis && basis->instalments >= 1 && basis->instalments <= 1e9 &&
        basis->instalments == static_cast<double>(static_cast<std::int64_t>(basis->instalments))) {
        const auto n = static_cast<std::int64_t>(basis->instalments);
        if (!__builtin_mul_overflow(n, amountCents, &total) && principalCents && total <= *principalCents)
            return {IntegerText(n) + " instalments of " + FormatInstalment(amountCents) + " pay back only " +
                    FormatInstalment(total) + " of " + IntegerText(loan.principalUnits)};
    }
    return {"no rate gives an instalment as low as " + FormatInstalment(amountCents) + ": " +
            FormatRate(kLowestSolvedRate, ".") + " gives " + FormatInstalment(atLowest)};
}

} // namespace

std::string FormatRate(DecimalRate rate, std::string_view decimalSeparator)
{
    // units are at most kMaxUnits, well inside the int64 range
    std::string text = IntegerText(static_cast<std::int64_t>(rate.units));
    if (rate.places <= 0)
        return text;
    const auto places = static_cast<std::size_t>(rate.places);
    if (text.size() <= places)
        text.insert(0, places + 1 - text.size(), '0');
    text.insert(text.size() - places, decimalSeparator);
    return text;
}

std::optional<std::int64_t> InstalmentAtPercent(std::int64_t principalUnits, double percent, double termYears,
                                                int periodsPerYear)
{
    return CalculateInstalment(principalUnits, FractionOfPercent(percent), termYears, periodsPerYear);
}

double PercentOf(DecimalRate rate)
{
    // Through the text, so the double is the one the entry reads.
    const auto number = TextToNumber(FormatRate(rate, "."), ".");
    return number ? number->ToDouble() : std::numeric_limits<double>::infinity();
}

RateAnswer SolveRate(std::int64_t amountCents, std::int64_t principalUnits, double termYears, int periodsPerYear)
{
    const FpuModeGuard fpu;
    if (principalUnits <= 0)
        return Refusal{"the principal is not positive"};
    const Loan loan{principalUnits, termYears, periodsPerYear};
    const double lowest = PercentOf(kLowestSolvedRate);
    const double highest = std::numeric_limits<double>::max();
    const auto atLowest = loan.At(lowest);
    if (!atLowest)
        return Refusal{"the principal and term give no instalment"};
    if (*atLowest > amountCents)
        return NoRateThatLow(loan, amountCents, *atLowest);

    const Interval exact = RatesGiving(loan, amountCents, lowest, highest);
    if (const auto rate = ShortestGiving(loan, amountCents, exact))
        return *rate;

    // The gap: the last rate below it and the first above.
    const Refusal none{"no rate gives an instalment of " + FormatInstalment(amountCents)};
    if (exact.first == lowest)
        return none;
    const auto belowCents = loan.At(Before(exact.first));
    const auto aboveCents = loan.At(exact.first);
    if (!belowCents || !aboveCents)
        return none;
    const auto below = ShortestGiving(loan, *belowCents, RatesGiving(loan, *belowCents, lowest, highest));
    const auto above = ShortestGiving(loan, *aboveCents, RatesGiving(loan, *aboveCents, lowest, highest));
    if (!below || !above)
        return none;
    return NearestRates{*below, *belowCents, *above, *aboveCents};
}

} // namespace vermada
