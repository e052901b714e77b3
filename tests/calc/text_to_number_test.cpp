#include "calc/text_to_number.h"

#include "calc/power_of_ten.h"
#include "c_library_oracle.h"
#include "extended_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vermada {
namespace {

using namespace std::string_literals;

struct NumberCase {
    std::string text;
    std::string separator;
    std::optional<Extended> value;
};

// Long texts are named by their start and length, not in full.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    constexpr std::size_t kShown = 40;
    *os << '"' << c.text.substr(0, kShown) << '"';
    if (c.text.size() > kShown)
        *os << "... (" << c.text.size() << " characters)";
    *os << " with '" << c.separator << "'";
}

class TextToNumberTable : public testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumberTable, ReadsBySyntax)
{
    const auto& c = GetParam();
    const auto got = TextToNumber(c.text, c.separator);
    ASSERT_EQ(got.has_value(), c.value.has_value());
    if (got) {
        EXPECT_EQ(*got, *c.value);
        EXPECT_EQ(got->SignBit(), c.value->SignBit());
    }
}

constexpr auto kInvalid = std::nullopt;

// 1 followed by n zeros as the digits accumulate: rounded at every step.
Extended TenTimes(int n)
{
    Extended v = 1;
    for (int i = 0; i < n; ++i)
        v = v * 10 + 0;
    return v;
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, TextToNumberTable,
    testing::Values(
        NumberCase{"0", ".", Extended(0.0)}, NumberCase{"-0", ".", Extended(-0.0)}, NumberCase{" 42 ", ".", Extended(42.0)},
        NumberCase{"+7", ".", Extended(7.0)}, NumberCase{"1e3", ".", Extended(1000.0)}, NumberCase{"2.5E-1", ".", Extended(0.25)},
        NumberCase{".", ".", Extended(0.0)}, NumberCase{"-.", ".", Extended(-0.0)}, NumberCase{"5.", ".", Extended(5.0)},
        NumberCase{".5", ".", Extended(0.5)}, NumberCase{".e5", ".", Extended(0.0)}, NumberCase{"12e", ".", Extended(12.0)},
        NumberCase{"12e+", ".", Extended(12.0)}, NumberCase{"12E-", ".", Extended(12.0)}, NumberCase{"1e+2", ".", Extended(100.0)},
        NumberCase{"7e1", ".", Extended(70.0)}, NumberCase{"2.5e2", ".", Extended(250.0)}, // scaled by 10^1
        NumberCase{"  -3.25e2  ", ".", Extended(-325.0)}, NumberCase{"0001", ".", Extended(1.0)},
        NumberCase{"1e0000000000000000000000002", ".", Extended(100.0)},
        // exponent digits stop being read at 500: a digit left over is invalid
        NumberCase{"1e499", ".", Hex("0xc.7c265ea160544acp+1654")},
        NumberCase{"1e500", ".", Hex("0xf.9b2ff649b8695d7p+1657")},
        NumberCase{"1e5000", ".", kInvalid}, NumberCase{"1e-5000", ".", kInvalid},
        NumberCase{"1e400", ".", Hex("0xd.a763fc8cb9ff9e6p+1325")}, // converts; too large only for a double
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
        NumberCase{"1,5", ",", Extended(1.5)}, NumberCase{"1.5", ",", kInvalid}, NumberCase{"1.5", ".", Extended(1.5)},
        NumberCase{"1,5", ".", kInvalid}, NumberCase{",", ",", Extended(0.0)}, NumberCase{"-2,5e1", ",", Extended(-25.0)},
        NumberCase{"3\xd9\xab" "5", "\xd9\xab", Extended(3.5)}, NumberCase{"3\xd9" "5", "\xd9\xab", kInvalid},
        // no separator at all: nothing is taken for one
        NumberCase{"12", "", Extended(12.0)}, NumberCase{"", "", kInvalid}, NumberCase{"-", "", kInvalid},
        NumberCase{"e5", "", kInvalid},
        // accumulated digit by digit in extended, then scaled once
        NumberCase{"0.05", ".", Extended(5.0) / Extended(100.0)}, NumberCase{"12345678901234567890", ".", Extended(std::uint64_t{12345678901234567890u})},
        NumberCase{"123456789012345678901", ".", Extended(std::uint64_t{12345678901234567890u}) * 10 + 1},
        NumberCase{"1" + std::string(4932, '0'), ".", TenTimes(4932)},
        NumberCase{"1" + std::string(4933, '0'), ".", kInvalid},       // accumulation overflows
        NumberCase{"1e4932", ".", Hex("0xd.72cb2a95c7ef6cdp+16380")}, NumberCase{"2e4932", ".", kInvalid}, // scaling overflows
        NumberCase{"1e-4932", ".", Hex("0x2.61247c8f29357fp-16385")},
        NumberCase{"1e-4933", ".", kInvalid},                              // 10^4933 is beyond the range
        NumberCase{"0." + std::string(5000, '0'), ".", kInvalid},
        NumberCase{"123e-4945", ".", kInvalid},                            // so is 10^4945
        NumberCase{"9e-4930", ".", Hex("0x8.5d8445e74ce0128p-16377")},
        // the exponent stops being read at 500, even where the fraction's
        // digits would bring the value back into range
        NumberCase{"0." + std::string(99, '0') + "1e5000", ".", kInvalid},
        NumberCase{"0." + std::string(99, '0') + "1e499", ".", Extended(1) * *PowerOfTen(399)},
        // 2^64 is the first whole number that no longer fits the fast path
        NumberCase{"18446744073709551616", ".", Extended(std::uint64_t{1} << 63) * 2},
        NumberCase{"18446744073709551615", ".", Extended(~std::uint64_t{0})},
        NumberCase{"18446744073709551617", ".", Extended(std::uint64_t{1} << 63) * 2}));

struct DecimalCase {
    std::string text;
    std::string separator;
    std::optional<DecimalNumber> number;
};

void PrintTo(const DecimalCase& c, std::ostream* os)
{
    PrintTo(NumberCase{c.text, c.separator, std::nullopt}, os);
}

class TextToDecimalTable : public testing::TestWithParam<DecimalCase> {};

// The same texts pass and fail as in TextToNumber, as far as the syntax
// decides; the value is the digits as typed, whatever their number.
TEST_P(TextToDecimalTable, ReadsTheSameSyntaxExactly)
{
    const auto& c = GetParam();
    EXPECT_EQ(TextToDecimal(c.text, c.separator), c.number);
}

DecimalNumber Decimal(bool negative, std::string digits, std::int64_t exponent)
{
    return {negative, std::move(digits), exponent};
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, TextToDecimalTable,
    testing::Values(
        DecimalCase{"0", ".", Decimal(false, "", 0)}, DecimalCase{"-0", ".", Decimal(true, "", 0)},
        DecimalCase{"000.000e7", ".", Decimal(false, "", 0)}, DecimalCase{".", ".", Decimal(false, "", 0)},
        DecimalCase{" 42 ", ".", Decimal(false, "42", 0)}, DecimalCase{"+7", ".", Decimal(false, "7", 0)},
        DecimalCase{"3", ".", Decimal(false, "3", 0)}, DecimalCase{"0.015", ".", Decimal(false, "15", -3)},
        DecimalCase{"1e3", ".", Decimal(false, "1", 3)}, DecimalCase{"2.5E-1", ".", Decimal(false, "25", -2)},
        DecimalCase{"100", ".", Decimal(false, "1", 2)}, DecimalCase{"0012.3400", ".", Decimal(false, "1234", -2)},
        DecimalCase{"  -3.25e2  ", ".", Decimal(true, "325", 0)}, DecimalCase{"5.", ".", Decimal(false, "5", 0)},
        DecimalCase{".5", ".", Decimal(false, "5", -1)}, DecimalCase{"12e", ".", Decimal(false, "12", 0)},
        DecimalCase{"12E-", ".", Decimal(false, "12", 0)}, DecimalCase{"1e0000000000000000000000002", ".", Decimal(false, "1", 2)},
        DecimalCase{"1e499", ".", Decimal(false, "1", 499)}, DecimalCase{"1e500", ".", Decimal(false, "1", 500)},
        DecimalCase{"1e-4999", ".", Decimal(false, "1", -4999)},
        DecimalCase{"1e5000", ".", kInvalid}, DecimalCase{"1e-5000", ".", kInvalid},
        // every digit counts, however many
        DecimalCase{"1." + std::string(5000, '0') + "1", ".", Decimal(false, "1" + std::string(5000, '0') + "1", -5001)},
        DecimalCase{"0." + std::string(5000, '0') + "7e4999", ".", Decimal(false, "7", -2)},
        DecimalCase{"12345678901234567890123456789", ".", Decimal(false, "12345678901234567890123456789", 0)},
        DecimalCase{"12abc", ".", kInvalid}, DecimalCase{"1 000", ".", kInvalid}, DecimalCase{"--5", ".", kInvalid},
        DecimalCase{"-", ".", kInvalid}, DecimalCase{"e5", ".", kInvalid}, DecimalCase{"", ".", kInvalid},
        DecimalCase{"   ", ".", kInvalid}, DecimalCase{"1..2", ".", kInvalid}, DecimalCase{"1e5.", ".", kInvalid},
        DecimalCase{"\t42", ".", kInvalid}, DecimalCase{"4\0"s "2", ".", kInvalid},
        DecimalCase{"1,5", ",", Decimal(false, "15", -1)}, DecimalCase{"1.5", ",", kInvalid},
        DecimalCase{"1,5", ".", kInvalid}, DecimalCase{"-2,5e1", ",", Decimal(true, "25", 0)},
        DecimalCase{"3\xd9\xab" "5", "\xd9\xab", Decimal(false, "35", -1)}));

// Both readings of one text agree where the extended value is exact.
TEST(TextToDecimal, AgreesWithTextToNumberWhereThatIsExact)
{
    for (const char* text : {"0", "1", "42", "12.5", "-0.25", "1e3", "1234567890123456789", "0.5e1", "800e-3"}) {
        const auto decimal = TextToDecimal(text, ".");
        ASSERT_TRUE(decimal) << text;
        Extended value = decimal->digits.empty() ? Extended(0) : Extended(std::stoull(decimal->digits));
        if (decimal->exponent != 0) {
            const auto power = *PowerOfTen(static_cast<std::uint64_t>(std::abs(decimal->exponent)));
            value = decimal->exponent > 0 ? value * power : value / power;
        }
        EXPECT_EQ(decimal->negative ? -value : value, *TextToNumber(text, ".")) << text;
    }
}

// Short texts are read with a single rounding, as strtold reads them: an
// independent oracle where the C library's long double speaks for the format.
TEST(TextToNumber, ShortTextsRoundOnceLikeStrtold)
{
    for (const char* text : {"0.1", "123.456e-7", "9999999999999999999e27", "6.9", "0.05", "1.005", "3e-5"}) {
        const auto expected = FromLongDouble(testing_support::CLibraryStrtold(text));
        if (expected) {
            EXPECT_EQ(*TextToNumber(text, "."), *expected) << text;
        }
    }
}

// A text is its view only, though the characters after it are digits.
TEST(TextToNumber, ReadsNoFurtherThanTheText)
{
    const std::string_view buffer = "1234.5678e9";
    EXPECT_EQ(TextToNumber(buffer.substr(0, 2), "."), Extended(12));
    EXPECT_EQ(TextToNumber(buffer.substr(0, 6), "."), Extended(12345) / 10);
    EXPECT_EQ(TextToNumber(buffer.substr(0, 10), "."), Extended(12345678) / 10000); // "e" and no digits
    EXPECT_EQ(TextToDecimal(buffer.substr(0, 2), "."), (DecimalNumber{false, "12", 0}));
    EXPECT_EQ(TextToDecimal(buffer.substr(0, 6), "."), (DecimalNumber{false, "12345", -1}));
}

TEST(Trim, DropsCodesUpTo32Only)
{
    EXPECT_EQ(Trim(" \t\r\n\x01 42\x1f "), "42");
    EXPECT_EQ(Trim("\0 x \0"s), "x");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("\x7f" "a\xc2\xa0"), "\x7f" "a\xc2\xa0");
    EXPECT_EQ(Trim("!42!"), "!42!"); // 33, the first code kept
    EXPECT_EQ(Trim("x "), "x");      // one at a time
    EXPECT_EQ(Trim(" x"), "x");
}

} // namespace
} // namespace vermada
