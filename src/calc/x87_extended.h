#pragma once
// The extended format on the x87 unit itself: long double with GCC or Clang
// on x86 and x86-64, the same interface as the software model.  The unit
// must run at 64-bit precision and rounding to nearest: FpuModeGuard.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit format (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must have the x87 15-bit exponent");

namespace vermada {

class X87Extended {
public:
    constexpr X87Extended() = default;
    constexpr X87Extended(double value) : value_(value) {} // NOLINT: exact
    X87Extended(long double) = delete; // FromNative says so where it is meant
    template <std::integral I>
    constexpr X87Extended(I value) : value_(static_cast<long double>(value)) // NOLINT: exact up to 64 bits
    {
    }

    static constexpr X87Extended FromNative(long double value)
    {
        X87Extended x;
        x.value_ = value;
        return x;
    }
    static X87Extended FromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        long double value = 0;
        std::memcpy(&value, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signExponent, sizeof signExponent);
        return FromNative(value);
    }

    constexpr long double Native() const { return value_; }
    std::uint16_t SignExponent() const
    {
        std::uint16_t se;
        std::memcpy(&se, reinterpret_cast<const char*>(&value_) + 8, sizeof se);
        return se;
    }
    std::uint64_t Significand() const
    {
        std::uint64_t significand;
        std::memcpy(&significand, &value_, sizeof significand);
        return significand;
    }

    double ToDouble() const { return static_cast<double>(value_); }
    explicit operator double() const { return ToDouble(); }

    bool IsFinite() const { return std::isfinite(value_); }
    bool IsNaN() const { return std::isnan(value_); }
    bool IsZero() const { return value_ == 0; }
    bool SignBit() const { return std::signbit(value_); }

    friend X87Extended operator+(X87Extended a, X87Extended b) { return FromNative(a.value_ + b.value_); }
    friend X87Extended operator-(X87Extended a, X87Extended b) { return FromNative(a.value_ - b.value_); }
    friend X87Extended operator*(X87Extended a, X87Extended b) { return FromNative(a.value_ * b.value_); }
    friend X87Extended operator/(X87Extended a, X87Extended b) { return FromNative(a.value_ / b.value_); }
    friend X87Extended operator-(X87Extended a) { return FromNative(-a.value_); }
    X87Extended& operator+=(X87Extended b) { return *this = *this + b; }
    X87Extended& operator-=(X87Extended b) { return *this = *this - b; }
    X87Extended& operator*=(X87Extended b) { return *this = *this * b; }
    X87Extended& operator/=(X87Extended b) { return *this = *this / b; }

    friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
    friend bool operator<(X87Extended a, X87Extended b) { return a.value_ < b.value_; }
    friend bool operator>(X87Extended a, X87Extended b) { return a.value_ > b.value_; }
    friend bool operator<=(X87Extended a, X87Extended b) { return a.value_ <= b.value_; }
    friend bool operator>=(X87Extended a, X87Extended b) { return a.value_ >= b.value_; }

private:
    long double value_ = 0;
};

inline X87Extended Abs(X87Extended x) { return X87Extended::FromNative(std::fabs(x.Native())); }
inline bool IsFinite(X87Extended x) { return x.IsFinite(); }

// Toward zero; no result for NaN or a magnitude of 2^63 or more.
std::optional<std::int64_t> TruncToInt64(X87Extended x);

// The unit's instructions: frndint, fscale, fyl2x (y × log2 x), f2xm1.
inline X87Extended RoundToInteger(X87Extended x)
{
    long double r;
    __asm__("frndint" : "=t"(r) : "0"(x.Native()));
    return X87Extended::FromNative(r);
}

inline X87Extended ScaleB(X87Extended x, X87Extended i)
{
    long double r;
    __asm__("fscale" : "=t"(r) : "0"(x.Native()), "u"(i.Native()));
    return X87Extended::FromNative(r);
}

inline X87Extended Log2Times(X87Extended x, X87Extended y)
{
    long double r;
    __asm__("fyl2x" : "=t"(r) : "0"(x.Native()), "u"(y.Native()) : "st(1)");
    return X87Extended::FromNative(r);
}

inline X87Extended TwoPowMinusOne(X87Extended f)
{
    long double r;
    __asm__("f2xm1" : "=t"(r) : "0"(f.Native()));
    return X87Extended::FromNative(r);
}

// Keeps the x87 unit at 64-bit precision and round-to-nearest for its
// lifetime, whatever a library may have set, and restores the old mode.
class FpuModeGuard {
public:
    FpuModeGuard();
    ~FpuModeGuard();
    FpuModeGuard(const FpuModeGuard&) = delete;
    FpuModeGuard& operator=(const FpuModeGuard&) = delete;

private:
    std::uint16_t saved_;
};

} // namespace vermada
