#pragma once
// Unsigned 128-bit integers for the software model of the extended format:
// the compiler's own type where it has one and the machine multiplies 64 × 64
// into 128 bits, else a pair of 64-bit words.  WebAssembly has the type but
// no such product: each product, shift and division of it becomes a library
// call through memory, where the pair stays in registers.
// Only what the model needs: shifts, bitwise or/and, +, -, comparisons,
// a full 64 × 64 product and a 128 / 64 division.

#include <bit>
#include <cstdint>
#include <utility>

namespace vermada::wide {

#if defined(__SIZEOF_INT128__) && !defined(__wasm__) && !defined(VERMADA_PORTABLE_UINT128)

__extension__ typedef unsigned __int128 U128; // __extension__: the type is a GNU one

inline constexpr U128 Make(std::uint64_t hi, std::uint64_t lo) { return (U128{hi} << 64) | lo; }
inline constexpr std::uint64_t High(U128 x) { return static_cast<std::uint64_t>(x >> 64); }
inline constexpr std::uint64_t Low(U128 x) { return static_cast<std::uint64_t>(x); }
inline constexpr U128 Mul64(std::uint64_t a, std::uint64_t b) { return U128{a} * b; }

// (hi · 2^64 + lo) / d and its remainder; needs hi < d.
inline std::pair<std::uint64_t, std::uint64_t> DivRem(std::uint64_t hi, std::uint64_t lo, std::uint64_t d)
{
#if defined(__x86_64__)
    // The processor's own 128 / 64 division; hi < d keeps the quotient in
    // 64 bits, which the instruction needs.
    std::uint64_t quotient, remainder;
    __asm__("divq %[d]" : "=a"(quotient), "=d"(remainder) : [d] "rm"(d), "a"(lo), "d"(hi));
    return {quotient, remainder};
#else
    const U128 n = Make(hi, lo);
    return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
#endif
}

// (hi · 2^64) / d and its remainder for a d with its top bit set; needs hi < d.
inline std::pair<std::uint64_t, std::uint64_t> DivRemTop(std::uint64_t hi, std::uint64_t d) { return DivRem(hi, 0, d); }

#else

class U128 {
public:
    constexpr U128() = default;
    constexpr U128(std::uint64_t lo) : bits_(Join(0, lo)) {} // NOLINT: as the built-in type converts
    constexpr U128(std::uint64_t hi, std::uint64_t lo) : bits_(Join(hi, lo)) {}

    constexpr std::uint64_t hi() const { return HighOf(bits_); }
    constexpr std::uint64_t lo() const { return LowOf(bits_); }
    explicit constexpr operator std::uint64_t() const { return lo(); }
    explicit constexpr operator bool() const { return (hi() | lo()) != 0; }

    friend constexpr U128 operator<<(U128 x, int s)
    {
        if (s == 0)
            return x;
        if (s >= 64)
            return {x.lo() << (s - 64), 0};
        return {(x.hi() << s) | (x.lo() >> (64 - s)), x.lo() << s};
    }
    friend constexpr U128 operator>>(U128 x, int s)
    {
        if (s == 0)
            return x;
        if (s >= 64)
            return {0, x.hi() >> (s - 64)};
        return {x.hi() >> s, (x.lo() >> s) | (x.hi() << (64 - s))};
    }
    friend constexpr U128 operator|(U128 a, U128 b) { return {a.hi() | b.hi(), a.lo() | b.lo()}; }
    friend constexpr U128 operator&(U128 a, U128 b) { return {a.hi() & b.hi(), a.lo() & b.lo()}; }
    friend constexpr U128 operator+(U128 a, U128 b)
    {
        const std::uint64_t lo = a.lo() + b.lo();
        return {a.hi() + b.hi() + (lo < a.lo() ? 1 : 0), lo};
    }
    friend constexpr U128 operator-(U128 a, U128 b)
    {
        return {a.hi() - b.hi() - (a.lo() < b.lo() ? 1 : 0), a.lo() - b.lo()};
    }
    U128& operator+=(U128 b) { return *this = *this + b; }
    U128& operator-=(U128 b) { return *this = *this - b; }
    U128& operator|=(U128 b) { return *this = *this | b; }
    U128& operator<<=(int s) { return *this = *this << s; }
    U128& operator>>=(int s) { return *this = *this >> s; }
    friend constexpr bool operator==(U128 a, U128 b) { return a.hi() == b.hi() && a.lo() == b.lo(); }
    friend constexpr bool operator<(U128 a, U128 b) { return a.hi() != b.hi() ? a.hi() < b.hi() : a.lo() < b.lo(); }
    friend constexpr bool operator>(U128 a, U128 b) { return b < a; }
    friend constexpr bool operator<=(U128 a, U128 b) { return !(b < a); }
    friend constexpr bool operator>=(U128 a, U128 b) { return !(a < b); }

private:
    // The two words as one member in WebAssembly, whose calls take a record
    // of one member in registers and one of two through memory; only the
    // words are ever computed with.
#if defined(__wasm__) && defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Bits;
    static constexpr Bits Join(std::uint64_t hi, std::uint64_t lo) { return (Bits{hi} << 64) | lo; }
    static constexpr std::uint64_t HighOf(Bits b) { return static_cast<std::uint64_t>(b >> 64); }
    static constexpr std::uint64_t LowOf(Bits b) { return static_cast<std::uint64_t>(b); }
#else
    struct Bits {
        std::uint64_t hi = 0;
        std::uint64_t lo = 0;
    };
    static constexpr Bits Join(std::uint64_t hi, std::uint64_t lo) { return {hi, lo}; }
    static constexpr std::uint64_t HighOf(Bits b) { return b.hi; }
    static constexpr std::uint64_t LowOf(Bits b) { return b.lo; }
#endif
    Bits bits_{};
};

inline constexpr U128 Make(std::uint64_t hi, std::uint64_t lo) { return {hi, lo}; }
inline constexpr std::uint64_t High(U128 x) { return x.hi(); }
inline constexpr std::uint64_t Low(U128 x) { return x.lo(); }

inline constexpr U128 Mul64(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// Long division in 32-bit digits (Knuth's algorithm D for two digits, as in
// Hacker's Delight); needs hi < d.
inline std::pair<std::uint64_t, std::uint64_t> DivRem(std::uint64_t hi, std::uint64_t lo, std::uint64_t d)
{
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const int s = std::countl_zero(d);
    d <<= s;
    const std::uint64_t un32 = s == 0 ? hi : (hi << s) | (lo >> (64 - s));
    const std::uint64_t un10 = lo << s;
    const std::uint64_t vn1 = d >> 32, vn0 = d & 0xFFFFFFFFu;
    const std::uint64_t un1 = un10 >> 32, un0 = un10 & 0xFFFFFFFFu;

    std::uint64_t q1 = un32 / vn1, rhat = un32 - q1 * vn1;
    while (q1 >= kBase || q1 * vn0 > kBase * rhat + un1) {
        --q1;
        rhat += vn1;
        if (rhat >= kBase)
            break;
    }
    const std::uint64_t un21 = un32 * kBase + un1 - q1 * d;
    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= kBase || q0 * vn0 > kBase * rhat + un0) {
        --q0;
        rhat += vn1;
        if (rhat >= kBase)
            break;
    }
    const std::uint64_t remainder = (un21 * kBase + un0 - q0 * d) >> s;
    return {q1 * kBase + q0, remainder};
}

// (hi · 2^64) / d and its remainder for a d with its top bit set; needs
// hi < d.  The same long division without the shifts that normalise and
// the low word's digits: what a quotient of two significands asks.
inline std::pair<std::uint64_t, std::uint64_t> DivRemTop(std::uint64_t hi, std::uint64_t d)
{
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t vn1 = d >> 32, vn0 = d & 0xFFFFFFFFu;
    std::uint64_t q1 = hi / vn1, rhat = hi - q1 * vn1;
    while (q1 >= kBase || q1 * vn0 > kBase * rhat) {
        --q1;
        rhat += vn1;
        if (rhat >= kBase)
            break;
    }
    const std::uint64_t un21 = hi * kBase - q1 * d;
    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= kBase || q0 * vn0 > kBase * rhat) {
        --q0;
        rhat += vn1;
        if (rhat >= kBase)
            break;
    }
    return {q1 * kBase + q0, un21 * kBase - q0 * d};
}

#endif

// Number of significant bits; 0 for 0.
inline constexpr int BitLength(U128 x)
{
    const std::uint64_t hi = High(x);
    return hi != 0 ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(Low(x));
}

inline constexpr bool IsZero(U128 x) { return (High(x) | Low(x)) == 0; }

} // namespace vermada::wide
