#pragma once
// The instalment periods a loan can be repaid in.

#include <array>
#include <optional>
#include <string>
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

// Instalments per year for a period caption ("monthly", in any letter
// case) or its number ("12", no leading zeros), spaces around either
// ignored; no result for anything else.
std::optional<int> ParsePeriod(std::string_view text);

// "yearly, six monthly, ..., daily" and "1, 2, ..., 365", for the texts
// that list what ParsePeriod takes.
std::string PeriodCaptionList();
std::string PeriodNumberList();

} // namespace vermada
