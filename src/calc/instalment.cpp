#include "instalment.h"

#include "extended.h"

#include <charconv>
#include <cmath>

namespace vermada {
namespace {

// Extended to double, where an overflow is a fault.
std::optional<double> StoreDouble(Extended x)
{
    const auto d = static_cast<double>(x);
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

bool Finite(Extended x) { return std::isfinite(x); }

} // namespace

std::optional<InstalmentBasis> BasisOfInstalment(double rate, double term, int periodsPerYear)
{
    const Extended m = periodsPerYear;
    if (m == 0)
        return std::nullopt; // division by zero, or 0/0 for a zero rate
    const auto r = StoreDouble(static_cast<Extended>(rate) / m);
    const auto n = StoreDouble(m * static_cast<Extended>(term));
    if (!r || !n)
        return std::nullopt;
    return InstalmentBasis{*r, *n};
}

std::optional<std::int64_t> CalculateInstalment(std::int64_t principal, double rate, double term,
                                                int periodsPerYear)
{
    const auto basis = BasisOfInstalment(rate, term, periodsPerYear);
    if (!basis)
        return std::nullopt;
    const double r = basis->ratePerInstalment;

    const Extended b = 1 + static_cast<Extended>(r);
    const auto p = Power(b, -static_cast<Extended>(basis->instalments));
    if (!p)
        return std::nullopt;
    const Extended d = 1 - *p;
    if (d == 0)
        return std::nullopt; // r / 0, or 0 / 0 when the rate is zero
    const Extended q = static_cast<Extended>(r) / d;
    const Extended qp = q * static_cast<Extended>(principal);
    const Extended x = qp * 100;
    if (!Finite(q) || !Finite(qp) || !Finite(x))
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
    // The extended quotient of a 64-bit count by 100 never rounds across a
    // whole number, so Floor gives the exact integer quotient.
    const std::int64_t whole = Floor(static_cast<Extended>(magnitude) / 100).value_or(0);
    const auto rem = static_cast<unsigned>(magnitude % 100);

    char buffer[32];
    char* out = buffer;
    if (negative)
        *out++ = '-';
    out = std::to_chars(out, buffer + sizeof buffer, whole).ptr;
    *out++ = '.';
    *out++ = static_cast<char>('0' + rem / 10);
    *out++ = static_cast<char>('0' + rem % 10);
    return std::string(buffer, out);
}

} // namespace vermada
