#pragma once
// Extended precision: the x87 80-bit format with every operation rounded to
// nearest, ties to even.  On x86 with GCC or Clang the x87 unit computes it;
// elsewhere, or with VERMADA_SOFT_EXTENDED, the software model does, bit for
// bit the same.  The run-time routines below are written once over either.
// Each routine that the unit would fault on returns no result instead.

#include <cstdint>
#include <optional>

#if VERMADA_SOFT_EXTENDED
#include "soft_extended.h"
#else
#include "x87_extended.h"
#endif

namespace vermada {

#if VERMADA_SOFT_EXTENDED
using Extended = SoftExtended;

// The software model has no mode to guard.
class FpuModeGuard {
public:
    FpuModeGuard() {} // NOLINT: a user-provided constructor keeps "unused variable" quiet
    FpuModeGuard(const FpuModeGuard&) = delete;
    FpuModeGuard& operator=(const FpuModeGuard&) = delete;
};
#else
using Extended = X87Extended;
#endif

// Toward zero; no result for NaN or a magnitude of 2^63 or more.
inline std::optional<std::int64_t> Trunc64(Extended x) { return TruncToInt64(x); }

// Truncation, plus one when the fractional part is positive.
std::optional<std::int64_t> Ceiling(Extended x);

// Truncation, minus one when the fractional part is negative.
std::optional<std::int64_t> Floor(Extended x);

// Nearest whole number, ties to the even neighbour.
std::optional<std::int64_t> RoundHalfEven(Extended x);

// ln x as ln 2 × log2 x in one step; no result for x <= 0.
std::optional<Extended> Ln(Extended x);

// 2^(z × log2 e), split into nearest integer and remainder; no result on
// overflow.
std::optional<Extended> Exp(Extended z);

// b^e: integer powers by repeated squaring, other exponents through
// Exp(e × Ln(b)).  No result on division by zero, a logarithm of a number
// <= 0, or overflow.
std::optional<Extended> Power(Extended b, Extended e);

} // namespace vermada
