#pragma once
// The instalment periods a loan can be repaid in.

#include <array>
#include <string_view>

namespace vermada {

struct Period {
    std::string_view caption;
    int perYear;
};

inline constexpr std::array<Period, 10> kPeriods{{
    {"yearly", 1},
    {"six monthly", 2},
    {"four monthly", 3},
    {"quarterly", 4},
    {"bimonthly", 6},
    {"monthly", 12},
    {"twice monthly", 24},
    {"fortnightly", 26},
    {"weekly", 52},
    {"daily", 365},
}};

} // namespace vermada
