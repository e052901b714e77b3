#include "calc/money_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace vermada {
namespace {

struct MoneyCase {
    std::string_view text;
    std::string_view separator;
    std::optional<std::int64_t> cents;
};

TEST(ParseMoney, TakesWholeUnitsAndUpToTwoDigitsAfterTheSeparator)
{
    const MoneyCase cases[] = {
        {"0", ".", 0},
        {"600", ".", 60000},
        {"599.5", ".", 59950},
        {"599.56", ".", 59956},
        {"599,56", ",", 59956},
        {"007.05", ".", 705},
        {"1\xC2\xB7" "5", "\xC2\xB7", 150}, // a separator of two bytes
        // the largest amount there is, and one cent more
        {"92233720368547758.07", ".", INT64_MAX},
        {"92233720368547758.08", ".", std::nullopt},
        {"92233720368547759", ".", std::nullopt},
        {"99999999999999999999", ".", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMoney(c.text, c.separator), c.cents) << c.text;
}

TEST(ParseMoney, RefusesAnythingElse)
{
    for (const std::string_view text :
         {"", ".", ".5", "5.", "5.123", "-5", "+5", " 5", "5 ", "5e2", "1,000.00", "5..0", "5.0.0", "0x10",
          "5.-1", "\xEF\xBC\x95"})
        EXPECT_EQ(ParseMoney(text, '.'), std::nullopt) << text;
    // "," is not "."'s separator
    EXPECT_EQ(ParseMoney("5,50", '.'), std::nullopt);
    EXPECT_EQ(ParseMoney("5,50", ','), 550);
}

// Every result is written with ".": pasted back where the entries take ",",
// it still reads, since with one or two digits after it "." cannot group
// thousands.
TEST(ParseMoney, TakesTheResultsPointBesideTheEntriesSeparator)
{
    const MoneyCase cases[] = {
        {"1945.42", ",", 194542}, {"1945,42", ",", 194542}, {"5.5", ",", 550},  {"5.50", ",", 550},
        {"1945.42", "\xC2\xB7", 194542},
        // three digits after it: a thousands separator, or a typing slip
        {"1.500", ",", std::nullopt}, {"1.500,00", ",", std::nullopt}, {"1,500.00", ",", std::nullopt},
        {"5.", ",", std::nullopt}, {".5", ",", std::nullopt}, {"5.5.5", ",", std::nullopt},
        {"5,5.5", ",", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseMoney(c.text, c.separator), c.cents) << c.text << " with " << c.separator;
}

TEST(AmountAdvice, SaysWhatToTypeWithTheEntriesSeparatorToo)
{
    EXPECT_EQ(AmountAdvice("."), "type the amount as digits, with at most two decimals, for example 1500 or 1500.00 "
                                 "(no thousands separators or currency signs)");
    EXPECT_EQ(AmountAdvice(","), "type the amount as digits, with at most two decimals, for example 1500, 1500.00 or "
                                 "1500,00 (no thousands separators or currency signs)");
}

} // namespace
} // namespace vermada
