#pragma once
// A nominal yearly rate exactly as typed, paid in instalments, and the
// interest it charges on a balance in whole cents: exact integer arithmetic
// on the decimal digits, however many there are and however large their
// exponent, with no floating point.

#include "calc/text_to_number.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vermada {

class RatePerInstalment {
public:
    // percentPerYear: the rate as typed, in percent a year; perYear >= 1.
    RatePerInstalment(const DecimalNumber& percentPerYear, int perYear);

    bool IsNegative() const { return negative_; }

    // balanceCents × rate / 100 / perYear rounded to the nearest cent, halves
    // away from zero; no result beyond the int64 range.
    std::optional<std::int64_t> InterestCents(std::int64_t balanceCents) const;

private:
    bool negative_;                    // and not zero
    std::vector<std::uint32_t> limbs_; // the digits in base 10^9, lowest first; empty for 0
    std::int64_t exponent_;            // of ten, with the percent's 1/100
    std::uint64_t perYear_;
};

} // namespace vermada
