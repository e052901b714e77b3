#include "calc/instalment.h"

#include "calc/extended.h"
#include "x87_precision.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace vermada {
namespace {

// The rate as the entry gives it: the typed percent divided by 100 in
// extended, stored as a double.
double Rate(double percent) { return (Extended(percent) / 100).ToDouble(); }

struct LoanCase {
    std::int64_t principal;
    double percent;
    double term;
    int perYear;
    std::optional<std::string> text;
};

void PrintTo(const LoanCase& c, std::ostream* os)
{
    *os << c.principal << " at " << c.percent << "% for " << c.term << "y, m=" << c.perYear;
}

class Instalment : public testing::TestWithParam<LoanCase> {};

TEST_P(Instalment, MatchesTheFixedArithmetic)
{
    const auto& c = GetParam();
    const auto cents = CalculateInstalment(c.principal, Rate(c.percent), c.term, c.perYear);
    ASSERT_EQ(cents.has_value(), c.text.has_value());
    if (cents) {
        EXPECT_EQ(FormatInstalment(*cents), *c.text);
    }
}

constexpr auto kNoResult = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Examples, Instalment,
    testing::Values(
        // whole-cent boundaries that only extended arithmetic gets right
        LoanCase{1000, 12, 1, 1, "1120.00"}, LoanCase{1000, 5, 1, 1, "1050.01"},
        LoanCase{1000, 8, 1, 1, "1080.01"}, LoanCase{1000, 10, 1, 1, "1100.01"},
        LoanCase{300, 0.5, 0.5, 2, "300.76"}, LoanCase{100000, 6, 30, 12, "599.56"},
        LoanCase{10000, 5, 3, 4, "902.59"}, LoanCase{1000, 12, 1, 12, "88.85"},
        LoanCase{1000, 6, 1, 12, "86.07"}, LoanCase{1000, 10, 1, 365, "2.88"},
        LoanCase{0, 7, 5, 12, "0.00"}, LoanCase{0, 12, 1, 1, "0.00"},
        // fractional numbers of instalments take the logarithm route
        LoanCase{1000, 12, 1.5, 1, "767.62"}, LoanCase{5000, 4.5, 2.25, 4, "587.28"},
        // faults: no result
        LoanCase{1000, 0, 1, 1, kNoResult},     // 0 / 0
        LoanCase{1000, 0, 0, 1, kNoResult},     // power 1, then 0 / 0
        LoanCase{1000, 12, 0, 12, kNoResult},   // r / 0
        LoanCase{1000, 12, -0.0, 12, kNoResult},
        LoanCase{1000, -100, 1, 1, kNoResult},  // b = 0, 1 / 0 in the integer power
        LoanCase{1000, -300, 0.5, 1, kNoResult}, // ln of a negative base
        LoanCase{1000, 12, 1e308, 365, kNoResult}, // n beyond the double range
        LoanCase{1000, 1e-300, 1e-10, 12, kNoResult}, // d = 0 once p rounds to 1
        LoanCase{1000, 1e308, 1, 1, kNoResult},       // X beyond 2^63 cents
        LoanCase{1000, 50, -1e5, 1, kNoResult},        // integer power overflows
        LoanCase{1000, 1e302, -17, 1, kNoResult},      // (1 + r)^17 overflows in its last product
        // b = 0 to a fractional power above 0 is 0: d = 1, q = r = -1
        LoanCase{1000, -100, -0.5, 1, "-1000.00"},
        // cents beyond 32 bits are shown as they are; the double nearest
        // 0.1 lies above it, so X lies just above a whole cent
        LoanCase{100000000, 100, 1, 1, "200000000.00"},
        LoanCase{2147483647, 10, 1, 1, "2362232011.71"},
        LoanCase{9000000000000000, 10, 1, 1, "9900000000000000.05"},
        // negative entries give negative instalments, rounded up toward zero
        LoanCase{-1000, 12, 1, 1, "-1119.99"}, LoanCase{-1, 5, 1, 365, "0.00"}));

TEST(BasisOfInstalment, RateAndCountAsTheInstalmentStoresThem)
{
    const auto monthly = BasisOfInstalment(Rate(6), 30, 12);
    ASSERT_TRUE(monthly);
    EXPECT_EQ(monthly->ratePerInstalment, static_cast<double>(static_cast<long double>(Rate(6)) / 12));
    EXPECT_EQ(monthly->instalments, 360);
    const auto fractional = BasisOfInstalment(Rate(12), 0.3, 1);
    ASSERT_TRUE(fractional);
    EXPECT_EQ(fractional->instalments, 0.3);

    EXPECT_FALSE(BasisOfInstalment(Rate(6), 30, 0));
    EXPECT_FALSE(BasisOfInstalment(Rate(6), 1e308, 365)); // n beyond the double range
    EXPECT_TRUE(BasisOfInstalment(1e-320, 1, 365)); // underflow is no fault
}

// The same text whatever precision the caller left the x87 unit at: the
// text is formed outside the FPU guard.
TEST(FormatInstalment, Table)
{
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {10, "0.10"},
        {99, "0.99"},
        {100, "1.00"},
        {123456, "1234.56"},
        {2147483648, "21474836.48"},
        {std::numeric_limits<std::int64_t>::max(), "92233720368547758.07"},
        {-5, "-0.05"},
        {-112000, "-1120.00"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"},
        // quotients by 100 that round up to the next whole unit at 24 and
        // at 53 bits
        {26214499, "262144.99"},
        {-26214499, "-262144.99"},
        {112589990684262499, "1125899906842624.99"}, // 2^50 units
    };
    for (const int bits : testing_support::kCallerPrecisions) {
        const testing_support::UnitLeftAtPrecision unit(bits);
        for (const auto& [cents, text] : cases)
            EXPECT_EQ(FormatInstalment(cents), text) << cents << " at " << bits << "-bit precision";
    }
}

} // namespace
} // namespace vermada
