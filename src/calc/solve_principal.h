#pragma once
// How much can be borrowed: the largest whole principal whose instalment,
// as the Calculate command computes it, is at most a given amount.

#include "unanswerable.h"

#include <cstdint>
#include <variant>

namespace vermada {

// The largest principal searched: 2^53, the last whole number that a
// principal entry reads exactly (its text passes through a double), so
// the answer typed back is the principal that was tested.
inline constexpr std::int64_t kMaxSolvedPrincipal = std::int64_t{1} << 53;

// amount in cents; rate a fraction per year and term in years, as the
// entries read them.  The instalment of the answer is <= amount and that
// of one unit more is > amount; 0 when even a principal of 1 costs more.
// Runs under the FPU guard.
std::variant<std::int64_t, Unanswerable> SolvePrincipal(std::int64_t amount, double rate, double term,
                                                        int periodsPerYear);

} // namespace vermada
