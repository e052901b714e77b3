#include "instalment.h"

#include "extended.h"

#include <charconv>
#include <cmath>

namespace vermada {
namespace {

// Extended to double, where an overflow is a fault.
std::optional<double> StoreDouble(Extended x)
{
    const double d = x.ToDouble();
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

double FractionOfPercent(double percent) { return (Extended(percent) / 100).ToDouble(); }

std::optional<InstalmentBasis> BasisOfInstalment(double rateFraction, double termYears, int periodsPerYear)
{
    const Extended m = periodsPerYear;
    if (m == 0)
        return std::nullopt; // division by zero, or 0/0 for a zero rate
    const auto r = StoreDouble(Extended(rateFraction) / m);
    const auto n = StoreDouble(m * Extended(termYears));
    if (!r || !n)
        return std::nullopt;
    return InstalmentBasis{*r, *n};
}

std::optional<std::int64_t> CalculateInstalment(std::int64_t principalUnits, double rateFraction, double termYears,
                                                int periodsPerYear)
{
    const auto basis = BasisOfInstalment(rateFraction, termYears, periodsPerYear);
    if (!basis)
        return std::nullopt;
    const Extended r = basis->ratePerInstalment;

    const Extended b = 1 + r;
    const auto p = Power(b, -Extended(basis->instalments));
    if (!p)
        return std::nullopt;
    const Extended d = 1 - *p;
    if (d == 0)
        return std::nullopt; // r / 0, or 0 / 0 when the rate is zero
    const Extended q = r / d;
    const Extended qp = q * Extended(principalUnits);
    const Extended x = qp * 100;
    if (!IsFinite(q) || !IsFinite(qp) || !IsFinite(x))
        return std::nullopt;
    return Ceiling(x);
}

std::string FormatInstalment(std::int64_t cents)
{
    // Only a negative principal, rate or term gives cents < 0, and those are
    // already flagged to the user: show the true amount with its sign.
    const bool negative = cents < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    // In integers: callers may run it outside the FPU guard, where an
    // extended quotient would round at whatever precision the unit was left.
    const std::uint64_t whole = magnitude / 100;
    const auto rem = static_cast<unsigned>(magnitude % 100);

    // Written into one buffer and made a string once: in WebAssembly with
    // exceptions, each append would leave through a JavaScript trampoline.
    char text[32];
    char* end = text;
    if (negative)
        *end++ = '-';
    end = std::to_chars(end, end + 20, whole).ptr; // a uint64 has at most 20 digits
    *end++ = kResultPoint[0];
    *end++ = static_cast<char>('0' + rem / 10);
    *end++ = static_cast<char>('0' + rem % 10);
    return std::string(text, end);
}

} // namespace vermada
