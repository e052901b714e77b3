#include "calc/extended.h"

#include "extended_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

namespace vermada {
namespace {

constexpr auto kNone = std::nullopt;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
const Extended kTwoPow63 = Extended(std::uint64_t{1} << 63);
const Extended kJustBelow63 = Extended(kMax); // exact: ulp is 1 there
const Extended kHalfBelow63 = kTwoPow63 - Extended(0.5); // exact: ulp is 1/2 there
const Extended kInfinity = std::numeric_limits<double>::infinity();
const Extended kNaN = std::numeric_limits<double>::quiet_NaN();

Extended TwoTo(int k) { return ScaleB(Extended(1), Extended(k)); }

struct IntegerCase {
    Extended x;
    std::optional<std::int64_t> trunc, ceiling, floor, round;
};

void PrintTo(const IntegerCase& c, std::ostream* os) { PrintTo(c.x, os); }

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
    testing::Values(IntegerCase{0.0, 0, 0, 0, 0}, IntegerCase{-0.0, 0, 0, 0, 0},
                    IntegerCase{2.5, 2, 3, 2, 2}, IntegerCase{3.5, 3, 4, 3, 4},
                    IntegerCase{-2.5, -2, -2, -3, -2}, IntegerCase{-3.5, -3, -3, -4, -4},
                    IntegerCase{1000.5, 1000, 1001, 1000, 1000},
                    IntegerCase{1001.5, 1001, 1002, 1001, 1002},
                    IntegerCase{-0.4, 0, 0, -1, 0}, IntegerCase{0.5000000001, 0, 1, 0, 1},
                    IntegerCase{112000.0, 112000, 112000, 112000, 112000},
                    // smallest fractions: a denormal still counts as a fractional part
                    IntegerCase{Extended::FromBits(0, 1), 0, 1, 0, 0},
                    IntegerCase{kJustBelow63, kMax, kMax, kMax, kMax},
                    IntegerCase{-kJustBelow63, -kMax, -kMax, -kMax, -kMax},
                    // 2^63 − ½ would round up out of the 64-bit range
                    IntegerCase{kHalfBelow63, kMax, kNone, kMax, kNone},
                    IntegerCase{-kHalfBelow63, -kMax, -kMax, kMin, kMin},
                    // 2^63 and beyond, -2^63 included, hold no int64 for these routines
                    IntegerCase{kTwoPow63, kNone, kNone, kNone, kNone},
                    IntegerCase{-kTwoPow63, kNone, kNone, kNone, kNone},
                    IntegerCase{1e30, kNone, kNone, kNone, kNone},
                    IntegerCase{kInfinity, kNone, kNone, kNone, kNone},
                    IntegerCase{kNaN, kNone, kNone, kNone, kNone}));

// Powers compared bit for bit with what the same steps give by hand.
TEST(Power, BranchesInOrder)
{
    // 1: a zero exponent of either sign, even for a base that would fault
    EXPECT_EQ(Power(0.0, -0.0), Extended(1));
    EXPECT_EQ(Power(-5.0, 0.0), Extended(1));
    // 2: zero base, positive exponent, fractional or not
    EXPECT_EQ(Power(0.0, 2.5), Extended(0));
    EXPECT_EQ(Power(0.0, 3.0), Extended(0));
    EXPECT_EQ(Power(0.0, 0.5), Extended(0)); // below 1 too: not ln 0
    // 3: integer powers by squaring, negative exponents through 1/result
    EXPECT_EQ(Power(2.0, 10.0), Extended(1024));
    EXPECT_EQ(Power(2.0, -3.0), Extended(0.125));
    EXPECT_EQ(Power(-2.0, 3.0), Extended(-8));
    const Extended b = 1.005;
    const Extended b2 = b * b, b4 = b2 * b2, b8 = b4 * b4;
    EXPECT_EQ(Power(b, -12.0), 1 / (b4 * b8)); // bits of 12: 4 + 8
    EXPECT_EQ(Power(b, 13.0), (b * b4) * b8);
    // a reciprocal of exactly 1 is no fault
    EXPECT_EQ(Power(1.0, -3.0), Extended(1));
    EXPECT_EQ(Power(-1.0, -2.0), Extended(1));
    // up to |e| = 2^31 − 1 inclusive, with the sign of an odd power
    EXPECT_EQ(Power(-1.0, -2147483647.0), Extended(-1));
    EXPECT_EQ(Power(-1.0, 2147483647.0), Extended(-1));
    EXPECT_EQ(Power(1.0, -2147483648.0), Extended(1)); // beyond: branch 4
    EXPECT_EQ(Power(-1.0, -2147483648.0), kNone);     // whose logarithm of −1 faults
    // the base is squared only while a higher bit is set: no overflow here
    EXPECT_EQ(Power(TwoTo(9966), 1.0), TwoTo(9966));
    EXPECT_EQ(Power(TwoTo(5000), 3.0), TwoTo(15000));
    // 4: fractional exponents and whole ones beyond the 32-bit range
    EXPECT_NEAR(Power(4.0, 0.5)->ToDouble(), 2.0, 1e-18);
    EXPECT_EQ(Power(1.0, 1e12), Extended(1));
    EXPECT_NEAR(Power(1.01, -6.5)->ToDouble(), std::pow(1.01, -6.5), 1e-15);
    EXPECT_NEAR(Power(1.0000001, -4294967296.0)->ToDouble(), std::exp(-4294967296.0 * std::log1p(1e-7)), 1e-12);
}

// The exponent of 2 is split at its nearest integer, not its truncation:
// 2^-0.75 = 2^-1 × 2^0.25.  These are the x87 unit's bits; the software
// model gives the same.
TEST(Power, FractionalExponentSplitAtTheNearestInteger)
{
    EXPECT_EQ(Power(2.0, -0.75), Hex("0x9.837f0518db8a96fp-4"));
    EXPECT_EQ(Power(2.0, 0.75), Hex("0xd.744fccad69d6af4p-3"));
    EXPECT_EQ(Power(1.005, -360.5), Hex("0xa.99a7bfc3b4b8d44p-6"));
}

TEST(Power, Faults)
{
    EXPECT_EQ(Power(0.0, -1.0), kNone);                  // 1 / 0 in branch 3
    EXPECT_EQ(Power(TwoTo(-9966), -2.0), kNone);         // 1 / underflowed 0
    EXPECT_EQ(Power(TwoTo(9966), 2.0), kNone);           // the square overflows
    EXPECT_EQ(Power(TwoTo(6000), 3.0), kNone);           // the last product does, its factors not
    EXPECT_EQ(Power(TwoTo(6000), -3.0), kNone);          // nor its reciprocal then
    EXPECT_EQ(Power(TwoTo(-16410), -1.0), kNone);        // reciprocal of a denormal overflows
    EXPECT_EQ(Power(0.0, -0.5), kNone);                  // ln 0 in branch 4
    EXPECT_EQ(Power(-1.5, 0.5), kNone);                  // ln of a negative number
    EXPECT_EQ(Power(1e10, Extended(1e4) / 3), kNone);    // exp overflows
    EXPECT_EQ(Power(TwoTo(-9966), 2.0), Extended(0));    // underflow is no fault
    EXPECT_EQ(Power(2.0, Extended(-1e9) / 3 - Extended(0.5)), Extended(0)); // nor in branch 4
}

TEST(LnExp, AgreeWithLibm)
{
    for (const double x : {0.5, 1.0, 1.005, 2.0, 1e100}) {
        EXPECT_NEAR(Ln(x)->ToDouble(), std::log(x), 1e-15 * (1 + std::fabs(std::log(x))));
    }
    EXPECT_EQ(*Ln(1.0), Extended(0));
    EXPECT_EQ(*Exp(0.0), Extended(1));
    EXPECT_EQ(Ln(0.0), kNone);
    EXPECT_EQ(Ln(-1.0), kNone);
    EXPECT_EQ(Ln(kInfinity), kNone);
    EXPECT_EQ(Exp(12000.0), kNone);
    EXPECT_EQ(*Exp(-12000.0), Extended(0));
}

#if VERMADA_SOFT_EXTENDED
// The model's logarithm and 2^f - 1 are its own, within a place of the
// unit's: every machine that runs the model must reach the same bits (its
// 128-bit integers differ between them).  A digest of seeded results.
TEST(SoftModel, LogarithmAndPowerOfTwoAreTheSameBitsEverywhere)
{
    std::mt19937_64 random(20261218);
    std::uint64_t digest = 0xcbf29ce484222325; // FNV-1a over the words
    const auto mix = [&](Extended v) {
        for (const std::uint64_t word : {std::uint64_t{v.SignExponent()}, v.Significand()})
            digest = (digest ^ word) * 0x100000001b3;
    };
    const std::uint64_t top = std::uint64_t{1} << 63;
    // One draw a statement: the order of a call's arguments is the compiler's.
    const auto value = [&](std::uint64_t field) {
        const std::uint64_t significand = random() | top;
        return Extended::FromBits(static_cast<std::uint16_t>(field), significand);
    };
    const Extended ln2 = Extended::FromBits(0x3FFE, 0xB17217F7D1CF79AC);
    for (int i = 0; i < 20000; ++i) {
        // x near 1 as loans give it, or anywhere; y ln 2 or near it; f over ±[2^-64, 1).
        const std::uint64_t far = random();
        const Extended x = value(i % 10 == 0 ? 1 + far % 0x7FFD : 0x3FFF - (i % 2) - (i % 7 == 0 ? far % 40 : 0));
        const std::uint64_t scale = random();
        const Extended y = i % 4 == 0 ? value(0x3FF0 + scale % 32) : ln2;
        const std::uint64_t draw = random();
        const Extended f = value(((draw & 1) << 15) | (0x3FFE - (draw >> 1) % 64));
        mix(Log2Times(x, y));
        mix(TwoPowMinusOne(f));
    }
    EXPECT_EQ(digest, 0x2d47ed960718c385);
}
#endif

#if !VERMADA_SOFT_EXTENDED
// Truncation holds in every rounding mode, whatever the unit was left in.
TEST(Trunc64, IndependentOfTheRoundingMode)
{
    std::uint16_t original;
    __asm__ volatile("fnstcw %0" : "=m"(original));
    const Extended xs[] = {2.5, -2.5, 2.7, -2.7, 3.0, -3.0, 0.3, -0.3, Extended(4611686018427387903) + 0.5,
                           -(Extended(4611686018427387903) + 0.5), kJustBelow63, -kHalfBelow63};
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
        volatile long double one = 1, third = 3;
        EXPECT_EQ(one / third, 1.0L / 3.0L); // the constant is folded in full precision
    }
    std::uint16_t after;
    __asm__ volatile("fnstcw %0" : "=m"(after));
    __asm__ volatile("fldcw %0" : : "m"(original));
    EXPECT_EQ(after, doublePrecisionTowardZero);
}
#endif

} // namespace
} // namespace vermada
