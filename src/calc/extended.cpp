#include "extended.h"

#include <cmath>

namespace vermada {
namespace {

bool Finite(Extended x) { return std::isfinite(x); }

// The x87 primitives the routines are defined by.  Constraints follow the
// GCC manual's x86 floating-point asm rules.
Extended X87Yl2x(Extended x, Extended y) // y × log2 x
{
    Extended r;
    __asm__("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

Extended X87RoundInt(Extended x)
{
    Extended r;
    __asm__("frndint" : "=t"(r) : "0"(x));
    return r;
}

Extended X87TwoPowMinusOne(Extended f) // 2^f - 1 for |f| <= 1
{
    Extended r;
    __asm__("f2xm1" : "=t"(r) : "0"(f));
    return r;
}

Extended X87Scale(Extended x, Extended i) // x × 2^trunc(i)
{
    Extended r;
    __asm__("fscale" : "=t"(r) : "0"(x), "u"(i));
    return r;
}

// x stored as an integer by the current rounding mode; |x| < 2^63.
std::int64_t X87StoreInteger(Extended x)
{
    std::int64_t r;
    __asm__("fistpll %0" : "=m"(r) : "t"(x) : "st");
    return r;
}

constexpr Extended kTwoPow62 = 4611686018427387904.0L;

constexpr Extended kLn2 = 0.693147180559945309417232121458176568L;
constexpr Extended kLog2E = 1.44269504088896340735992468100189214L;

constexpr std::uint16_t kPrecisionMask = 0x0300;  // PC field
constexpr std::uint16_t kRoundingMask = 0x0C00;   // RC field
constexpr std::uint16_t kExtendedNearest = 0x0300; // PC = 64 bits, RC = nearest

std::uint16_t ReadControlWord()
{
    std::uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void WriteControlWord(std::uint16_t cw)
{
    __asm__ volatile("fldcw %0" : : "m"(cw));
}

} // namespace

std::optional<std::int64_t> Trunc64(Extended x)
{
    if (!(std::fabs(x) < kTwoPow63))
        return std::nullopt;
    if (!(std::fabs(x) < kTwoPow62))
        return static_cast<std::int64_t>(x); // where a neighbour may be 2^63
    // The store rounds to one of the two neighbours by the current mode;
    // stepping back toward zero spares switching the mode for each call.
    std::int64_t t = X87StoreInteger(x);
    const auto back = static_cast<Extended>(t);
    if (x >= 0 && back > x)
        --t;
    else if (x < 0 && back < x)
        ++t;
    return t;
}

std::optional<std::int64_t> Ceiling(Extended x)
{
    auto t = Trunc64(x);
    if (t && x - static_cast<Extended>(*t) > 0)
        ++*t;
    return t;
}

std::optional<std::int64_t> Floor(Extended x)
{
    auto t = Trunc64(x);
    if (t && x - static_cast<Extended>(*t) < 0)
        --*t;
    return t;
}

std::optional<std::int64_t> RoundHalfEven(Extended x)
{
    auto t = Trunc64(x);
    if (!t)
        return std::nullopt;
    // Exact: x and its truncation share the exponent range.
    const Extended frac = x - static_cast<Extended>(*t);
    const Extended away = frac < 0 ? -frac : frac;
    const std::int64_t step = frac < 0 ? -1 : 1;
    if (away > 0.5L || (away == 0.5L && (*t & 1) != 0))
        *t += step;
    return t;
}

std::optional<Extended> Ln(Extended x)
{
    if (!(x > 0) || !Finite(x))
        return std::nullopt;
    return X87Yl2x(x, kLn2);
}

std::optional<Extended> Exp(Extended z)
{
    if (!Finite(z))
        return std::nullopt;
    const Extended y = z * kLog2E;
    if (!Finite(y))
        return std::nullopt;
    const Extended i = X87RoundInt(y);
    const Extended f = y - i;
    const Extended r = X87Scale(X87TwoPowMinusOne(f) + 1, i);
    if (!Finite(r))
        return std::nullopt;
    return r;
}

std::optional<Extended> Power(Extended b, Extended e)
{
    if (e == 0)
        return 1.0L;
    if (b == 0 && e > 0)
        return 0.0L;
    if (e == std::trunc(e) && std::fabs(e) <= 2147483647.0L) {
        const auto k = static_cast<std::int32_t>(e);
        std::uint32_t bits = k < 0 ? 0u - static_cast<std::uint32_t>(k) : static_cast<std::uint32_t>(k);
        Extended result = 1;
        Extended base = b;
        while (bits != 0) {
            if (bits & 1u) {
                result *= base;
                if (!Finite(result))
                    return std::nullopt;
            }
            bits >>= 1;
            if (bits != 0) {
                base *= base;
                if (!Finite(base))
                    return std::nullopt;
            }
        }
        if (k < 0) {
            if (result == 0)
                return std::nullopt;
            result = 1 / result;
            if (!Finite(result))
                return std::nullopt;
        }
        return result;
    }
    const auto ln = Ln(b);
    if (!ln)
        return std::nullopt;
    const Extended z = e * *ln;
    if (!Finite(z))
        return std::nullopt;
    return Exp(z);
}

FpuModeGuard::FpuModeGuard() : saved_(ReadControlWord())
{
    const auto wanted = static_cast<std::uint16_t>(
        (saved_ & ~(kPrecisionMask | kRoundingMask)) | kExtendedNearest);
    if (wanted != saved_)
        WriteControlWord(wanted);
}

FpuModeGuard::~FpuModeGuard()
{
    if (ReadControlWord() != saved_)
        WriteControlWord(saved_);
}

} // namespace vermada
