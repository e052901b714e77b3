#include "calc/periods.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace vermada {
namespace {

TEST(ParsePeriod, CaptionsInAnyCaseAndTheirNumbers)
{
    const struct {
        const char* text;
        std::optional<int> perYear;
    } cases[] = {
        {"yearly", 1}, {"Six Monthly", 2}, {"FOUR MONTHLY", 3}, {" quarterly ", 4}, {"bimonthly", 6},
        {"monthly", 12}, {"twice monthly", 24}, {"fortnightly", 26}, {"weekly", 52}, {"daily", 365},
        {"YEARLY", 1}, {"QuArterly", 4}, {"1", 1}, {"12", 12}, {" 365 ", 365},
        // no prefix, no longer text, no other spacing
        {"month", std::nullopt}, {"four", std::nullopt}, {"m", std::nullopt}, {"monthlyx", std::nullopt},
        {"six  monthly", std::nullopt}, {"\tmonthly", std::nullopt},
        // as long as a caption and beginning alike, but another word
        {"weakly", std::nullopt}, {"dally", std::nullopt}, {"nearly", std::nullopt}, // or ending alike
        // exactly the plain numbers of the periods
        {"012", std::nullopt}, {"5", std::nullopt}, {"12.0", std::nullopt}, {"+12", std::nullopt},
        {"", std::nullopt}, {"   ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePeriod(c.text), c.perYear) << '"' << c.text << '"';
}

// A text is its view only, though the characters after it are digits.
TEST(ParsePeriod, ReadsNoFurtherThanTheText)
{
    const std::string_view digits = "3650";
    EXPECT_EQ(ParsePeriod(digits.substr(0, 3)), 365);
    EXPECT_EQ(ParsePeriod(digits.substr(0, 1)), 3);
    EXPECT_EQ(ParsePeriod(std::string_view("monthly12").substr(0, 7)), 12);
}

TEST(ParsePeriod, ListsWhatItTakes)
{
    EXPECT_EQ(PeriodCaptionList(), "yearly, six monthly, four monthly, quarterly, bimonthly, monthly, twice monthly, "
                                   "fortnightly, weekly, daily");
    EXPECT_EQ(PeriodNumberList(), "1, 2, 3, 4, 6, 12, 24, 26, 52, 365");
}

} // namespace
} // namespace vermada
