// log2 and 2^f − 1 for the software extended format, carried in a 128-bit
// significand so that the one rounding at the end lands where the x87
// instructions' does.

#include "soft_extended.h"
#include "soft_extended_parts.h"

#include <array>
#include <cstdint>
#include <utility>

namespace vermada {
namespace {

using wide::U128;

// ±significand × 2^exponent with the significand's top bit set, or zero.
// Every operation truncates: its error is below 2^-126 relative.
struct Wide {
    bool negative = false;
    int exponent = 0;
    U128 significand = 0;
};

// The steps below are always inlined: in WebAssembly a Wide (a record of
// more than one member) goes to a call and comes back through memory, and
// the series call them on every term.
[[gnu::always_inline]] inline Wide Normalized(bool negative, int exponent, U128 m)
{
    if (wide::IsZero(m))
        return {};
    const int shift = 128 - wide::BitLength(m);
    return {negative, exponent - shift, m << shift};
}

Wide FromExtended(SoftExtended x)
{
    if (x.IsZero())
        return {};
    const auto u = soft_detail::Unpack(x);
    return Normalized(u.negative, u.exponent, u.significand);
}

Wide FromInt(std::int64_t k)
{
    const std::uint64_t magnitude = k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
    return Normalized(k < 0, 0, magnitude);
}

SoftExtended ToExtended(const Wide& w)
{
    if (wide::IsZero(w.significand))
        return SoftExtended();
    return soft_detail::Pack(w.negative, w.exponent, w.significand, false);
}

[[gnu::always_inline]] inline Wide Mul(const Wide& a, const Wide& b)
{
    if (wide::IsZero(a.significand) || wide::IsZero(b.significand))
        return {};
    const std::uint64_t ah = wide::High(a.significand), al = wide::Low(a.significand);
    const std::uint64_t bh = wide::High(b.significand), bl = wide::Low(b.significand);
    const U128 hh = wide::Mul64(ah, bh), hl = wide::Mul64(ah, bl), lh = wide::Mul64(al, bh);
    const U128 ll = wide::Mul64(al, bl);
    const U128 middle = U128(wide::High(ll)) + U128(wide::Low(hl)) + U128(wide::Low(lh));
    U128 top = hh + U128(wide::High(hl)) + U128(wide::High(lh)) + U128(wide::High(middle));
    int exponent = a.exponent + b.exponent + 128;
    if (wide::BitLength(top) < 128) { // the product of two [2^127, 2^128) lies in [2^254, 2^256)
        top = (top << 1) | U128(wide::Low(middle) >> 63);
        --exponent;
    }
    return {a.negative != b.negative, exponent, top};
}

[[gnu::always_inline]] inline Wide Add(Wide a, Wide b)
{
    if (wide::IsZero(a.significand))
        return b;
    if (wide::IsZero(b.significand))
        return a;
    if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand))
        std::swap(a, b);
    const int distance = a.exponent - b.exponent;
    if (distance >= 128)
        return a;
    const U128 aligned = b.significand >> distance;
    if (a.negative == b.negative) {
        // Halve both first so that the sum cannot carry out of 128 bits.
        const U128 sum = (a.significand >> 1) + (aligned >> 1);
        return Normalized(a.negative, a.exponent + 1, sum);
    }
    return Normalized(a.negative, a.exponent, a.significand - aligned);
}

Wide Negated(Wide a)
{
    a.negative = !a.negative;
    return a;
}

const Wide kTwo = {false, -126, U128(1) << 127};
const Wide kLn2 = {false, -128, wide::Make(0xb17217f7d1cf79ab, 0xc9e3b39803f2f6af)};
const Wide kLog2E = {false, -127, wide::Make(0xb8aa3b295c17f0bb, 0xbe87fed0691d3e88)};

// The series run in fixed point, value × 2^127: their sums lie near 1, so
// an absolute error of a few 2^-127 is a relative one too.
using Fixed = U128;
constexpr int kFixedPoint = 127;

[[gnu::always_inline]] inline Fixed FixedProduct(Fixed a, Fixed b)
{
    const std::uint64_t ah = wide::High(a), al = wide::Low(a), bh = wide::High(b), bl = wide::Low(b);
    const U128 hl = wide::Mul64(ah, bl), lh = wide::Mul64(al, bh);
    const U128 middle = U128(wide::High(wide::Mul64(al, bl))) + U128(wide::Low(hl)) + U128(wide::Low(lh));
    const U128 top = wide::Mul64(ah, bh) + U128(wide::High(hl)) + U128(wide::High(lh)) + U128(wide::High(middle));
    return (top << 1) | U128(wide::Low(middle) >> 63);
}

// The magnitude of a Wide below 1, in fixed point.
Fixed ToFixed(const Wide& w)
{
    const int shift = -(w.exponent + kFixedPoint);
    return shift >= 128 ? U128(0) : w.significand >> shift;
}

// n / d for a fixed-point n and a small whole d.
Fixed FixedDivSmall(Fixed n, std::uint64_t d)
{
    const std::uint64_t hi = wide::High(n);
    return wide::Make(hi / d, wide::DivRem(hi % d, wide::Low(n), d).first);
}

// ln m = 2 atanh s = 2 s (1 + s²/3 + s⁴/5 + …) with s² <= 0.0295: the
// terms fall below 2^-101 by s^38/39.
constexpr int kAtanhTerms = 19;
// 2^f − 1 = t (1 + t/2! + t²/3! + …), t = f ln 2: for |f| <= 1/2, as Exp
// calls it, the terms fall below 2^-101 by t^20/21!.
constexpr int kExpTerms = 21;

template <int N, class Term>
std::array<Fixed, N> Coefficients(Term term)
{
    std::array<Fixed, N> c{};
    for (int k = 0; k < N; ++k)
        c[k] = term(k);
    return c;
}

const Fixed kFixedOne = U128(1) << kFixedPoint;
const auto kOddReciprocals = Coefficients<kAtanhTerms>(
    [](int k) { return FixedDivSmall(kFixedOne, static_cast<std::uint64_t>(2 * k + 1)); });
const auto kFactorialReciprocals = Coefficients<kExpTerms>([](int k) {
    Fixed f = kFixedOne;
    for (int i = 2; i <= k + 1; ++i)
        f = FixedDivSmall(f, static_cast<std::uint64_t>(i));
    return f;
});

// 1 / v from a 64-bit quotient refined by one Newton step.
Wide Reciprocal(const Wide& v)
{
    const std::uint64_t top = wide::High(v.significand); // >= 2^63
    const std::uint64_t estimate = wide::DivRem(~std::uint64_t{0} >> 1, ~std::uint64_t{0}, top).first;
    const Wide y = Normalized(false, -127 - (v.exponent + 64), estimate);
    return Mul(y, Add(kTwo, Negated(Mul(v, y))));
}

// log2 x for a finite x > 0.
Wide Log2(SoftExtended x)
{
    const auto u = soft_detail::Unpack(x);
    // x = m × 2^k with m in [√½, √2]: m = S / 2^p, S the significand.
    constexpr std::uint64_t kSqrt2 = 0xB504F333F9DE6484; // √2 × 2^63, rounded down
    const bool fold = u.significand > kSqrt2;
    const std::int64_t k = static_cast<std::int64_t>(u.exponent) + 63 + (fold ? 1 : 0);
    const U128 power = U128(1) << (fold ? 64 : 63);
    const U128 s = u.significand;
    if (s == power)
        return FromInt(k);
    // s = (m − 1) / (m + 1), from exact integers.
    const Wide numerator = fold ? Normalized(true, 0, power - s) : Normalized(false, 0, s - power);
    const Wide denominator = Normalized(false, 0, s + power);
    const Wide ratio = Mul(numerator, Reciprocal(denominator));
    const Fixed square = ToFixed(Mul(ratio, ratio));
    Fixed sum = kOddReciprocals[kAtanhTerms - 1];
    for (int i = kAtanhTerms - 2; i >= 0; --i)
        sum = FixedProduct(sum, square) + kOddReciprocals[i];
    Wide lnM = Mul(ratio, Normalized(false, -kFixedPoint, sum));
    ++lnM.exponent; // × 2
    return Add(FromInt(k), Mul(lnM, kLog2E));
}

const SoftExtended kDefaultNaN = SoftExtended::FromBits(0xFFFF, 0xC000000000000000);

} // namespace

SoftExtended Log2Times(SoftExtended x, SoftExtended y)
{
    if (!x.IsFinite() || !y.IsFinite() || x.IsZero() || x.SignBit())
        return kDefaultNaN; // outside what the model is for
    return ToExtended(Mul(Log2(x), FromExtended(y)));
}

SoftExtended TwoPowMinusOne(SoftExtended f)
{
    if (!f.IsFinite() || f.IsZero())
        return f.IsNaN() ? SoftExtended::FromBits(f.SignExponent(), f.Significand() | (std::uint64_t{1} << 62)) : f;
    if (Abs(f) > SoftExtended(1))
        return kDefaultNaN; // beyond ±1 the instruction's result is undefined
    const Wide t = Mul(FromExtended(f), kLn2);
    // Alternating for a negative t, but each partial sum stays positive:
    // every term is below the one before it.
    const Fixed magnitude = ToFixed(t);
    Fixed sum = kFactorialReciprocals[kExpTerms - 1];
    for (int i = kExpTerms - 2; i >= 0; --i) {
        const Fixed next = FixedProduct(sum, magnitude);
        sum = t.negative ? kFactorialReciprocals[i] - next : kFactorialReciprocals[i] + next;
    }
    return ToExtended(Mul(t, Normalized(false, -kFixedPoint, sum)));
}

} // namespace vermada
