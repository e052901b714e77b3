#pragma once
// The pieces of the software extended format that its transcendental
// routines share with its arithmetic.

#include "soft_extended.h"
#include "uint128.h"

#include <cstdint>

namespace vermada::soft_detail {

// A finite non-zero value as ±significand × 2^exponent, with the
// significand's top bit set.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked Unpack(SoftExtended x);

// ±m × 2^exponent rounded once to the format, ties to even; `sticky` says
// that non-zero bits below m were dropped (then m must carry at least two
// bits below the result's last place).
SoftExtended Pack(bool negative, int exponent, wide::U128 m, bool sticky);

} // namespace vermada::soft_detail
