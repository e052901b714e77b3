/*
 * Integer rounding, logarithm, exponential and power over Extended, each returning no result
 * instead of faulting. Ceiling, Floor and RoundHalfEven all truncate with Trunc64, then step by
 * one according to the sign of the exact fractional part. Power takes integer exponents by
 * repeated squaring and chains other exponents through Ln into Exp.
 */
#include "extended.h"

#include <limits>

namespace vermada {
namespace {

// ln 2 and log2 e rounded to the format, as the unit's constants are used.
const Extended kLn2 = Extended::FromBits(0x3FFE, 0xB17217F7D1CF79AC);
const Extended kLog2E = Extended::FromBits(0x3FFF, 0xB8AA3B295C17F0BC);

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

} // namespace

std::optional<std::int64_t> Ceiling(Extended x)
{
    auto t = Trunc64(x);
    if (t && x - Extended(*t) > 0) {
        if (*t == kInt64Max)
            return std::nullopt; // 2^63 − ½ rounds up out of range
        ++*t;
    }
    return t;
}

std::optional<std::int64_t> Floor(Extended x)
{
    auto t = Trunc64(x);
    if (t && x - Extended(*t) < 0)
        --*t; // the truncation is above −2^63, so this stays in range
    return t;
}

std::optional<std::int64_t> RoundHalfEven(Extended x)
{
    auto t = Trunc64(x);
    if (!t)
        return std::nullopt;
    // Exact: x and its truncation share the exponent range.
    const Extended frac = x - Extended(*t);
    const Extended away = Abs(frac);
    const Extended half = 0.5;
    // For example, 2.5 truncates to 2 with a frac of 0.5 and stays 2 because 2 is even, 3.5
    // becomes 4, and −2.7 gives a frac of −0.7 and steps down to −3.
    if (away > half || (away == half && (*t & 1) != 0)) {
        // Only a positive frac can step past the top: the truncation is above −2^63, so stepping
        // down stays in range.
        if (*t == kInt64Max && frac > 0)
            return std::nullopt;
        *t += frac < 0 ? -1 : 1;
    }
    return t;
}

std::optional<Extended> Ln(Extended x)
{
    if (!(x > 0) || !IsFinite(x))
        return std::nullopt;
    return Log2Times(x, kLn2);
}

std::optional<Extended> Exp(Extended z)
{
    if (!IsFinite(z))
        return std::nullopt;
    const Extended y = z * kLog2E;
    if (!IsFinite(y))
        return std::nullopt;
    // Splitting y into the integer i and the remainder f keeps the argument of TwoPowMinusOne
    // small, and ScaleB then applies 2^i exactly.
    const Extended i = RoundToInteger(y);
    const Extended f = y - i;
    const Extended r = ScaleB(TwoPowMinusOne(f) + 1, i);
    if (!IsFinite(r))
        return std::nullopt;
    return r;
}

std::optional<Extended> Power(Extended b, Extended e)
{
    if (e == 0)
        return Extended(1);
    if (b == 0 && e > 0)
        return Extended(0);
    // Exponents that are whole numbers within the int32 range take the squaring path; e = −3, for
    // example, gives bits = 3, result = b × b², and then the reciprocal.
    if (e == RoundToInteger(e) && Abs(e) <= Extended(2147483647)) {
        const auto k = static_cast<std::int32_t>(*Trunc64(e));
        std::uint32_t bits = k < 0 ? 0u - static_cast<std::uint32_t>(k) : static_cast<std::uint32_t>(k);
        Extended result = 1;
        Extended base = b;
        while (bits != 0) {
            if (bits & 1u) {
                result *= base;
                if (!IsFinite(result))
                    return std::nullopt;
            }
            bits >>= 1;
            // The square after the last bit would never be used, and skipping it avoids an
            // overflow that would reject a finite result.
            if (bits != 0) {
                base *= base;
                if (!IsFinite(base))
                    return std::nullopt;
            }
        }
        if (k < 0) {
            // A zero result under a negative exponent means a division by zero, as when b is 0.
            if (result == 0)
                return std::nullopt;
            result = 1 / result;
            if (!IsFinite(result))
                return std::nullopt;
        }
        return result;
    }
    // A non-integer exponent needs b > 0 for Ln, so a negative or zero base gives no result here.
    const auto ln = Ln(b);
    if (!ln)
        return std::nullopt;
    const Extended z = e * *ln;
    if (!IsFinite(z))
        return std::nullopt;
    return Exp(z);
}

} // namespace vermada
