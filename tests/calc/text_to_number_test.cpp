#include "calc/text_to_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace vermada {
namespace {

using namespace std::string_literals;

struct NumberCase {
    std::string text;
    std::string separator;
    std::optional<long double> value;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << "\" with '" << c.separator << "'"; }

class TextToNumberTable : public testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumberTable, ReadsBySyntax)
{
    const auto& c = GetParam();
    const auto got = TextToNumber(c.text, c.separator);
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (got) {
        EXPECT_EQ(*got, *c.value);
        EXPECT_EQ(std::signbit(*got), std::signbit(*c.value));
    }
}

constexpr auto kInvalid = std::nullopt;

// 1 followed by n zeros as the digits accumulate: rounded at every step.
long double TenTimes(int n)
{
    long double v = 1;
    for (int i = 0; i < n; ++i)
        v = v * 10 + 0;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, TextToNumberTable,
    testing::Values(
        NumberCase{"0", ".", 0.0L}, NumberCase{"-0", ".", -0.0L}, NumberCase{" 42 ", ".", 42.0L},
        NumberCase{"+7", ".", 7.0L}, NumberCase{"1e3", ".", 1000.0L}, NumberCase{"2.5E-1", ".", 0.25L},
        NumberCase{".", ".", 0.0L}, NumberCase{"-.", ".", -0.0L}, NumberCase{"5.", ".", 5.0L},
        NumberCase{".5", ".", 0.5L}, NumberCase{".e5", ".", 0.0L}, NumberCase{"12e", ".", 12.0L},
        NumberCase{"12e+", ".", 12.0L}, NumberCase{"12E-", ".", 12.0L}, NumberCase{"1e+2", ".", 100.0L},
        NumberCase{"  -3.25e2  ", ".", -325.0L}, NumberCase{"0001", ".", 1.0L},
        NumberCase{"1e0000000000000000000000002", ".", 100.0L},
        // exponent digits stop being read at 500: a digit left over is invalid
        NumberCase{"1e499", ".", 1e499L}, NumberCase{"1e500", ".", 1e500L},
        NumberCase{"1e5000", ".", kInvalid}, NumberCase{"1e-5000", ".", kInvalid},
        NumberCase{"1e400", ".", 1e400L}, // converts; too large only for a double
        NumberCase{"12abc", ".", kInvalid}, NumberCase{"1 000", ".", kInvalid},
        NumberCase{"--5", ".", kInvalid}, NumberCase{"-", ".", kInvalid}, NumberCase{"+", ".", kInvalid},
        NumberCase{"e5", ".", kInvalid}, NumberCase{"", ".", kInvalid}, NumberCase{"   ", ".", kInvalid},
        NumberCase{"- 5", ".", kInvalid}, NumberCase{"1..2", ".", kInvalid},
        NumberCase{"1e5.", ".", kInvalid}, NumberCase{"0x10", ".", kInvalid},
        NumberCase{"inf", ".", kInvalid}, NumberCase{"nan", ".", kInvalid}, NumberCase{"1,000", ".", kInvalid},
        // only code 32 is skipped by the syntax, whatever trimming accepts
        NumberCase{"\t42", ".", kInvalid}, NumberCase{"42\n", ".", kInvalid},
        NumberCase{"4\0"s "2", ".", kInvalid}, NumberCase{"42\xc2\xa0", ".", kInvalid},
        // the separator is a parameter
        NumberCase{"1,5", ",", 1.5L}, NumberCase{"1.5", ",", kInvalid}, NumberCase{"1.5", ".", 1.5L},
        NumberCase{"1,5", ".", kInvalid}, NumberCase{",", ",", 0.0L}, NumberCase{"-2,5e1", ",", -25.0L},
        NumberCase{"3\xd9\xab" "5", "\xd9\xab", 3.5L}, NumberCase{"3\xd9" "5", "\xd9\xab", kInvalid},
        // accumulated digit by digit in extended, then scaled once
        NumberCase{"0.05", ".", 5.0L / 100.0L}, NumberCase{"12345678901234567890", ".", 12345678901234567890.0L},
        NumberCase{"123456789012345678901", ".", 12345678901234567890.0L * 10 + 1},
        NumberCase{"1" + std::string(4932, '0'), ".", TenTimes(4932)},
        NumberCase{"1" + std::string(4933, '0'), ".", kInvalid},       // accumulation overflows
        NumberCase{"1e4932", ".", 1e4932L}, NumberCase{"2e4932", ".", kInvalid}, // scaling overflows
        NumberCase{"1e-4932", ".", 1 / 1e4932L},
        NumberCase{"1e-4933", ".", kInvalid},                              // 10^4933 is beyond the range
        NumberCase{"0." + std::string(5000, '0'), ".", kInvalid},
        NumberCase{"123e-4945", ".", kInvalid},                            // so is 10^4945
        NumberCase{"9e-4930", ".", 9 / 1e4930L}));

// The one-rounding property that makes short texts agree with strtold.
TEST(TextToNumber, ShortTextsRoundOnceLikeStrtold)
{
    EXPECT_EQ(*TextToNumber("0.1", "."), 0.1L);
    EXPECT_EQ(*TextToNumber("123.456e-7", "."), 123.456e-7L);
    EXPECT_EQ(*TextToNumber("9999999999999999999e27", "."), 9999999999999999999e27L);
}

TEST(Trim, DropsCodesUpTo32Only)
{
    EXPECT_EQ(Trim(" \t\r\n\x01 42\x1f "), "42");
    EXPECT_EQ(Trim("\0 x \0"s), "x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\x7f" "a\xc2\xa0"), "\x7f" "a\xc2\xa0");
}

} // namespace
} // namespace vermada
