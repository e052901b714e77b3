#pragma once
// How much can be borrowed: the largest whole principal whose instalment,
// as the Calculate command computes it, is at most a given amount.

#include "refusal.h"

#include <cstdint>
#include <variant>

namespace vermada {

// The largest principal searched: 2^53, the last whole number that a
// principal entry reads exactly (its text passes through a double), so
// the answer typed back is the principal that was tested.
inline constexpr std::int64_t kMaxSolvedPrincipal = std::int64_t{1} << 53;

// The principal in whole units whose instalment, at the rate and term as
// the entries read them, is <= amountCents while that of one unit more is
// not; 0 when even a principal of 1 costs more.  Runs under the FPU guard.
std::variant<std::int64_t, Refusal> SolvePrincipal(std::int64_t amountCents, double rateFraction, double termYears,
                                                   int periodsPerYear);

} // namespace vermada
