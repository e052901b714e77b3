#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vermada {

// A rate typed in percent as the fraction the instalment takes: percent /
// 100 in extended, stored as a double.  Call under the FPU guard.
double FractionOfPercent(double percent);

// The rate per instalment r = rate / periodsPerYear and the number of
// instalments n = periodsPerYear × term, each formed in extended and stored
// as a double, as the instalment uses them; no result when either leaves the
// double range or periodsPerYear is 0.
struct InstalmentBasis {
    double ratePerInstalment;
    double instalments;
};
std::optional<InstalmentBasis> BasisOfInstalment(double rateFraction, double termYears, int periodsPerYear);

// The level annuity instalment in cents, rounded up to a whole cent.  No
// result when the arithmetic faults (division by zero, 0/0, logarithm of a
// number <= 0, overflow, or cents beyond the 64-bit range).
std::optional<std::int64_t> CalculateInstalment(std::int64_t principalUnits, double rateFraction, double termYears,
                                                int periodsPerYear);

// The decimal point of every amount written, whatever the entries'.
inline constexpr std::string_view kResultPoint = ".";

// Whole units, kResultPoint, two digits; a negative amount gets a leading "-".  The
// same text whatever mode the caller left the x87 unit in.
std::string FormatInstalment(std::int64_t cents);

} // namespace vermada
