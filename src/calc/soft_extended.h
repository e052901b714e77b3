#pragma once
// The x87 80-bit extended format in software, bit for bit as the x87 unit
// computes with its precision control at 64 bits and rounding to nearest:
// 64-bit significand with an explicit integer bit, 15-bit exponent, ties to
// even, gradual underflow to denormals, overflow to infinity, and the unit's
// NaN rules (its default NaN for invalid operations; of two NaN operands the
// one with the larger significand, quieted).
//
// Operands are the encodings the unit itself produces: unnormals and
// pseudo-denormals are not modelled.

#include "uint128.h"

#include <bit>
#include <concepts>
#include <cstdint>
#include <optional>

namespace vermada {

class SoftExtended {
public:
    constexpr SoftExtended() = default; // +0

    SoftExtended(double value); // NOLINT: exact, as with long double
    SoftExtended(long double) = delete; // not the format on every machine
    template <std::signed_integral I>
    SoftExtended(I value) : SoftExtended(FromInt64(value)) // NOLINT
    {
    }
    template <std::unsigned_integral U>
    SoftExtended(U value) : SoftExtended(FromUint64(value)) // NOLINT
    {
    }

    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        SoftExtended x;
        x.bits_ = Join(signExponent, significand);
        return x;
    }
    // Exact: every 64-bit integer fits the significand.  Here in the header
    // so that constant operands fold away.
    static constexpr SoftExtended FromUint64(std::uint64_t value)
    {
        if (value == 0)
            return SoftExtended();
        const int leading = std::countl_zero(value);
        return FromBits(static_cast<std::uint16_t>(kOneField + 63 - leading), value << leading);
    }
    static constexpr SoftExtended FromInt64(std::int64_t value)
    {
        const bool negative = value < 0;
        const SoftExtended x =
            FromUint64(negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
        return negative ? -x : x;
    }

    constexpr std::uint16_t SignExponent() const { return SignExponentOf(bits_); }
    constexpr std::uint64_t Significand() const { return SignificandOf(bits_); }

    // Rounded to nearest, ties to even, with double denormals and overflow
    // to infinity as the unit's store gives them.
    double ToDouble() const;
    explicit operator double() const { return ToDouble(); }

    constexpr bool IsFinite() const { return (SignExponent() & 0x7FFF) != 0x7FFF; }
    constexpr bool IsNaN() const { return !IsFinite() && (Significand() << 1) != 0; }
    constexpr bool IsZero() const { return (SignExponent() & 0x7FFF) == 0 && Significand() == 0; }
    constexpr bool SignBit() const { return (SignExponent() & 0x8000) != 0; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    [[gnu::always_inline]] friend SoftExtended operator*(SoftExtended a, SoftExtended b)
    {
        // Normal operands and a normal product, the case of every repeated
        // squaring: rounded here, where a loop keeps it out of memory.
        const int fa = a.SignExponent() & 0x7FFF, fb = b.SignExponent() & 0x7FFF;
        if (fa != 0 && fb != 0 && fa != 0x7FFF && fb != 0x7FFF) {
            const wide::U128 p = wide::Mul64(a.Significand(), b.Significand());
            const std::uint64_t hi = wide::High(p), lo = wide::Low(p);
            const int top = static_cast<int>(hi >> 63);
            std::uint64_t kept = top != 0 ? hi : (hi << 1) | (lo >> 63);
            const std::uint64_t below = top != 0 ? lo : lo << 1; // the bits under the last place
            int field = fa + fb - kOneField + top;
            if (field >= 1 && field < 0x7FFE) { // a carry of the rounding stays finite
                if ((below >> 63) != 0 && ((below << 1) != 0 || (kept & 1) != 0) && ++kept == 0) {
                    kept = std::uint64_t{1} << 63;
                    ++field;
                }
                const auto sign = static_cast<std::uint16_t>((a.SignExponent() ^ b.SignExponent()) & 0x8000);
                return FromBits(static_cast<std::uint16_t>(sign | field), kept);
            }
        }
        return Multiply(a, b);
    }
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a)
    {
        return FromBits(static_cast<std::uint16_t>(a.SignExponent() ^ 0x8000), a.Significand());
    }
    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    [[gnu::always_inline]] SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: NaN is unordered, -0 equals +0.
    friend bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == 0; }
    friend bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == -1; }
    friend bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == 1; }
    friend bool operator<=(SoftExtended a, SoftExtended b)
    {
        const int c = Compare(a, b);
        return c == -1 || c == 0;
    }
    friend bool operator>=(SoftExtended a, SoftExtended b)
    {
        const int c = Compare(a, b);
        return c == 1 || c == 0;
    }

private:
    static constexpr int kOneField = 0x3FFF; // the exponent field of 1

    // a × b where an operand or the product is not normal.
    static SoftExtended Multiply(SoftExtended a, SoftExtended b);

    // -1, 0, 1, or 2 for unordered.  Inline: the engine's loops test their
    // bounds on every step.
    static constexpr int Compare(SoftExtended a, SoftExtended b)
    {
        if (a.IsNaN() || b.IsNaN())
            return 2;
        if (a.IsZero() && b.IsZero())
            return 0;
        if (a.SignBit() != b.SignBit())
            return a.SignBit() ? -1 : 1;
        // The encodings order as the magnitudes do: exponent field, then significand.
        const int ea = a.SignExponent() & 0x7FFF, eb = b.SignExponent() & 0x7FFF;
        const std::uint64_t ma = a.Significand(), mb = b.Significand();
        const int magnitude = ea != eb ? (ea < eb ? -1 : 1) : ma != mb ? (ma < mb ? -1 : 1) : 0;
        return a.SignBit() ? -magnitude : magnitude;
    }

    // The sign and exponent above the significand.  In WebAssembly as one
    // 128-bit member: a record of one member goes to a call in registers,
    // one of two through memory.  Elsewhere as two full words, so that a
    // copy never reads back a narrower store (which stalls the processor).
#if defined(__wasm__) && defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Bits;
    static constexpr Bits Join(std::uint16_t signExponent, std::uint64_t significand)
    {
        return (Bits{signExponent} << 64) | significand;
    }
    static constexpr std::uint16_t SignExponentOf(Bits b) { return static_cast<std::uint16_t>(b >> 64); }
    static constexpr std::uint64_t SignificandOf(Bits b) { return static_cast<std::uint64_t>(b); }
#else
    struct Bits {
        std::uint64_t signExponent = 0;
        std::uint64_t significand = 0;
    };
    static constexpr Bits Join(std::uint16_t signExponent, std::uint64_t significand)
    {
        return {signExponent, significand};
    }
    static constexpr std::uint16_t SignExponentOf(Bits b) { return static_cast<std::uint16_t>(b.signExponent); }
    static constexpr std::uint64_t SignificandOf(Bits b) { return b.significand; }
#endif
    Bits bits_{};
};

SoftExtended Abs(SoftExtended x);
inline bool IsFinite(SoftExtended x) { return x.IsFinite(); }

// Toward zero; no result for NaN or a magnitude of 2^63 or more.
std::optional<std::int64_t> TruncToInt64(SoftExtended x);

// The nearest whole number, ties to even (the unit's frndint).
SoftExtended RoundToInteger(SoftExtended x);

// x × 2^trunc(i), rounded once (the unit's fscale).
SoftExtended ScaleB(SoftExtended x, SoftExtended i);

// y × log2 x rounded once, for finite x > 0 (the unit's fyl2x), from a
// logarithm carried to about 120 bits.
SoftExtended Log2Times(SoftExtended x, SoftExtended y);

// 2^f − 1 rounded once, for |f| <= 1 (the unit's f2xm1), likewise; NaN
// beyond that, where the instruction's result is undefined.
SoftExtended TwoPowMinusOne(SoftExtended f);

} // namespace vermada
