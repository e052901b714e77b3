#include "calc/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace vermada {
namespace {

using Ld = Extended;
constexpr auto kNone = std::nullopt;
constexpr Ld kJustBelow63 = kTwoPow63 - 1; // exact: ulp is 1 there

struct IntegerCase {
    Ld x;
    std::optional<std::int64_t> trunc, ceiling, floor, round;
};

class IntegerRoutines : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerRoutines, MatchTable)
{
    const auto& c = GetParam();
    EXPECT_EQ(Trunc64(c.x), c.trunc);
    EXPECT_EQ(Ceiling(c.x), c.ceiling);
    EXPECT_EQ(Floor(c.x), c.floor);
    EXPECT_EQ(RoundHalfEven(c.x), c.round);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntegerRoutines,
    testing::Values(IntegerCase{0.0L, 0, 0, 0, 0}, IntegerCase{-0.0L, 0, 0, 0, 0},
                    IntegerCase{2.5L, 2, 3, 2, 2}, IntegerCase{3.5L, 3, 4, 3, 4},
                    IntegerCase{-2.5L, -2, -2, -3, -2}, IntegerCase{-3.5L, -3, -3, -4, -4},
                    IntegerCase{1000.5L, 1000, 1001, 1000, 1000},
                    IntegerCase{1001.5L, 1001, 1002, 1001, 1002},
                    IntegerCase{-0.4L, 0, 0, -1, 0}, IntegerCase{0.5000000001L, 0, 1, 0, 1},
                    IntegerCase{112000.0L, 112000, 112000, 112000, 112000},
                    // smallest fractions: a denormal still counts as a fractional part
                    IntegerCase{std::numeric_limits<Ld>::denorm_min(), 0, 1, 0, 0},
                    IntegerCase{kJustBelow63, 9223372036854775807, 9223372036854775807,
                                9223372036854775807, 9223372036854775807},
                    IntegerCase{-kJustBelow63, -9223372036854775807, -9223372036854775807,
                                -9223372036854775807, -9223372036854775807},
                    // 2^63 and beyond, -2^63 included, hold no int64 for these routines
                    IntegerCase{kTwoPow63, kNone, kNone, kNone, kNone},
                    IntegerCase{-kTwoPow63, kNone, kNone, kNone, kNone},
                    IntegerCase{1e30L, kNone, kNone, kNone, kNone},
                    IntegerCase{std::numeric_limits<Ld>::infinity(), kNone, kNone, kNone, kNone},
                    IntegerCase{std::numeric_limits<Ld>::quiet_NaN(), kNone, kNone, kNone, kNone}));

// Powers compared bit for bit with what the same steps give by hand.
TEST(Power, BranchesInOrder)
{
    // 1: a zero exponent of either sign, even for a base that would fault
    EXPECT_EQ(Power(0.0L, -0.0L), 1.0L);
    EXPECT_EQ(Power(-5.0L, 0.0L), 1.0L);
    // 2: zero base, positive exponent, fractional or not
    EXPECT_EQ(Power(0.0L, 2.5L), 0.0L);
    EXPECT_EQ(Power(0.0L, 3.0L), 0.0L);
    // 3: integer powers by squaring, negative exponents through 1/result
    EXPECT_EQ(Power(2.0L, 10.0L), 1024.0L);
    EXPECT_EQ(Power(2.0L, -3.0L), 0.125L);
    EXPECT_EQ(Power(-2.0L, 3.0L), -8.0L);
    const Ld b = 1.005L;
    Ld b2 = b * b, b4 = b2 * b2, b8 = b4 * b4;
    EXPECT_EQ(Power(b, -12.0L), 1.0L / (b4 * b8)); // bits of 12: 4 + 8
    EXPECT_EQ(Power(b, 13.0L), (b * b4) * b8);
    // 4: fractional exponents and whole ones beyond the 32-bit range
    EXPECT_NEAR(static_cast<double>(*Power(4.0L, 0.5L)), 2.0, 1e-18);
    EXPECT_EQ(Power(1.0L, 1e12L), 1.0L);
    EXPECT_NEAR(static_cast<double>(*Power(1.01L, -6.5L)), std::pow(1.01, -6.5), 1e-15);
    EXPECT_NEAR(static_cast<double>(*Power(1.0000001L, -4294967296.0L)),
                std::exp(-4294967296.0 * std::log1p(1e-7)), 1e-12);
}

TEST(Power, Faults)
{
    EXPECT_EQ(Power(0.0L, -1.0L), kNone);                   // 1 / 0 in branch 3
    EXPECT_EQ(Power(1e-3000L, -2.0L), kNone);               // 1 / underflowed 0
    EXPECT_EQ(Power(1e3000L, 2.0L), kNone);                 // product overflow
    EXPECT_EQ(Power(1e-4940L, -1.0L), kNone);               // reciprocal of a denormal overflows
    EXPECT_EQ(Power(0.0L, -0.5L), kNone);                   // ln 0 in branch 4
    EXPECT_EQ(Power(-1.5L, 0.5L), kNone);                   // ln of a negative number
    EXPECT_EQ(Power(1e10L, 1e4L / 3), kNone);               // exp overflows
    EXPECT_EQ(Power(1e-3000L, 2.0L), 0.0L);                 // underflow is no fault
    EXPECT_EQ(Power(2.0L, -1e9L / 3 - 0.5L), 0.0L);         // nor in branch 4
}

TEST(LnExp, AgreeWithLibm)
{
    for (const Ld x : {0.5L, 1.0L, 1.005L, 2.0L, 1e100L}) {
        EXPECT_NEAR(static_cast<double>(*Ln(x)), std::log(static_cast<double>(x)),
                    1e-15 * (1 + std::fabs(std::log(static_cast<double>(x)))));
    }
    EXPECT_EQ(*Ln(1.0L), 0.0L);
    EXPECT_EQ(*Exp(0.0L), 1.0L);
    EXPECT_EQ(Ln(0.0L), kNone);
    EXPECT_EQ(Ln(-1.0L), kNone);
    EXPECT_EQ(Exp(12000.0L), kNone);
    EXPECT_EQ(*Exp(-12000.0L), 0.0L);
}

// Truncation holds in every rounding mode, whatever the unit was left in.
TEST(Trunc64, IndependentOfTheRoundingMode)
{
    std::uint16_t original;
    __asm__ volatile("fnstcw %0" : "=m"(original));
    const Ld xs[] = {2.5L, -2.5L, 2.7L, -2.7L, 3.0L, -3.0L, 0.3L, -0.3L, 4611686018427387903.5L,
                     -4611686018427387903.5L, 9223372036854775807.0L, -9223372036854775807.5L};
    for (const std::uint16_t mode : {0x0000, 0x0400, 0x0800, 0x0C00}) {
        const std::uint16_t cw = static_cast<std::uint16_t>((original & ~0x0C00) | mode);
        __asm__ volatile("fldcw %0" : : "m"(cw));
        std::optional<std::int64_t> got[std::size(xs)];
        for (std::size_t i = 0; i < std::size(xs); ++i)
            got[i] = Trunc64(xs[i]);
        __asm__ volatile("fldcw %0" : : "m"(original));
        const std::int64_t want[] = {2, -2, 2, -2, 3, -3, 0, 0, 4611686018427387903, -4611686018427387903,
                                     9223372036854775807, -9223372036854775807};
        for (std::size_t i = 0; i < std::size(xs); ++i)
            EXPECT_EQ(got[i], want[i]) << "mode " << mode << ", x #" << i;
    }
}

TEST(FpuModeGuard, RestoresAFlawedModeAndComputesInFullPrecisionMeanwhile)
{
    std::uint16_t original;
    __asm__ volatile("fnstcw %0" : "=m"(original));
    const std::uint16_t doublePrecisionTowardZero = (original & ~0x0F00) | 0x0200 | 0x0C00;
    __asm__ volatile("fldcw %0" : : "m"(doublePrecisionTowardZero));
    {
        const FpuModeGuard guard;
        volatile Ld one = 1, third = 3;
        EXPECT_EQ(one / third, 1.0L / 3.0L); // the constant is folded in full precision
    }
    std::uint16_t after;
    __asm__ volatile("fnstcw %0" : "=m"(after));
    __asm__ volatile("fldcw %0" : : "m"(original));
    EXPECT_EQ(after, doublePrecisionTowardZero);
}

} // namespace
} // namespace vermada
