#pragma once
// What rate is this: the shortest decimal rate in percent whose instalment,
// as the Calculate command computes it, is exactly a given amount.

#include "refusal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vermada {

// units / 10^places percent a year; places is the fewest that write it.
struct DecimalRate {
    std::uint64_t units;
    int places;

    bool operator==(const DecimalRate&) const = default;
};

// The rate as an entry is typed, with the given separator.
std::string FormatRate(DecimalRate rate, std::string_view decimalSeparator);

// The instalment in cents at a rate in percent as the entry reads it, for
// a principal and term as their entries read them.  Call under the FPU guard.
std::optional<std::int64_t> InstalmentAtPercent(std::int64_t principalUnits, double percent, double termYears,
                                                int periodsPerYear);

// The double that the rate entry reads from the rate's text.
double PercentOf(DecimalRate rate);

// No rate gives the amount exactly: one unit in the last place of the
// rate moves the instalment by more than a cent.  The shortest rates of
// the instalments on either side.
struct NearestRates {
    DecimalRate below;
    std::int64_t belowInstalmentCents;
    DecimalRate above;
    std::int64_t aboveInstalmentCents;

    bool operator==(const NearestRates&) const = default;
};

using RateAnswer = std::variant<DecimalRate, NearestRates, Refusal>;

// The lowest rate searched, in percent: below it the extended sum 1 + r
// keeps too few of r's digits for the instalment to mean anything.
inline constexpr DecimalRate kLowestSolvedRate{1, 7};

// The principal and term as the entries read them.  Of the rates whose
// instalment is amountCents, the one with the fewest places, then the
// smallest.  Runs under the FPU guard.
RateAnswer SolveRate(std::int64_t amountCents, std::int64_t principalUnits, double termYears, int periodsPerYear);

} // namespace vermada
