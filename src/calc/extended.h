#pragma once
// Extended-precision run-time routines: the x87 80-bit format with every
// operation rounded to nearest, ties to even.  Each routine that the
// hardware would fault on returns no result instead of raising.

#include <cstdint>
#include <limits>
#include <optional>

namespace vermada {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the x87 80-bit format (64-bit significand)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must have the x87 15-bit exponent");

// 2^63 as an extended: the first magnitude that no int64 holds.
inline constexpr Extended kTwoPow63 = 9223372036854775808.0L;

// Toward zero; no result for NaN or a magnitude of 2^63 or more.
std::optional<std::int64_t> Trunc64(Extended x);

// Truncation, plus one when the fractional part is positive.
std::optional<std::int64_t> Ceiling(Extended x);

// Truncation, minus one when the fractional part is negative.
std::optional<std::int64_t> Floor(Extended x);

// Nearest whole number, ties to the even neighbour.
std::optional<std::int64_t> RoundHalfEven(Extended x);

// ln x as ln 2 × log2 x in one x87 step; no result for x <= 0.
std::optional<Extended> Ln(Extended x);

// 2^(z × log2 e), split into nearest integer and remainder; no result on
// overflow.
std::optional<Extended> Exp(Extended z);

// b^e: integer powers by repeated squaring, other exponents through
// Exp(e × Ln(b)).  No result on division by zero, a logarithm of a number
// <= 0, or overflow.
std::optional<Extended> Power(Extended b, Extended e);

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
