#pragma once

#include "extended.h"

#include <cstdint>
#include <optional>

namespace vermada {

// The largest k for which 10^k lies within the extended range.
inline constexpr std::uint64_t kMaxPowerOfTen = 4932;

// 10^k correctly rounded to extended (exact up to 10^27); no result when
// it lies beyond the extended range.
std::optional<Extended> PowerOfTen(std::uint64_t k);

} // namespace vermada
