// The software model of the extended format against the x87 unit, bit for
// bit: every operation and conversion on seeded random operands and on the
// edges where rounding, underflow and overflow decide.

#include "calc/soft_extended.h"
#include "calc/uint128.h"
#include "calc/x87_extended.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <bit>
#include <cmath>
#include <iostream>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

namespace vermada {
namespace {

struct Bits {
    std::uint16_t signExponent;
    std::uint64_t significand;
    friend bool operator==(const Bits&, const Bits&) = default;
};

void PrintTo(const Bits& b, std::ostream* os)
{
    *os << std::hex << "0x" << b.signExponent << ":" << b.significand << std::dec;
}

Bits Of(SoftExtended x) { return {x.SignExponent(), x.Significand()}; }
Bits Of(X87Extended x) { return {x.SignExponent(), x.Significand()}; }
SoftExtended Soft(Bits b) { return SoftExtended::FromBits(b.signExponent, b.significand); }
X87Extended Hard(Bits b) { return X87Extended::FromBits(b.signExponent, b.significand); }

// The encodings the unit produces: the integer bit set exactly for normals.
Bits Canonical(std::uint16_t signExponent, std::uint64_t significand)
{
    const std::uint64_t integerBit = std::uint64_t{1} << 63;
    if ((signExponent & 0x7FFF) == 0)
        significand &= ~integerBit;
    else
        significand |= integerBit;
    return {signExponent, significand};
}

std::vector<Bits> EdgeValues()
{
    std::vector<Bits> edges;
    const std::uint64_t top = std::uint64_t{1} << 63;
    for (const std::uint16_t sign : {std::uint16_t{0}, std::uint16_t{0x8000}}) {
        const auto add = [&](std::uint16_t e, std::uint64_t m) { edges.push_back({std::uint16_t(sign | e), m}); };
        add(0, 0);                              // zero
        add(0, 1);                              // smallest denormal
        add(0, 3);
        add(0, top - 1);                        // largest denormal
        add(0, top >> 1);
        add(1, top);                            // smallest normal
        add(1, top | 1);
        add(0x7FFE, ~std::uint64_t{0});         // largest finite
        add(0x7FFE, top);
        add(0x7FFF, top);                       // infinity
        add(0x7FFF, top | (top >> 1));          // quiet NaN
        add(0x7FFF, top | (top >> 1) | 12345);  // quiet NaN with a payload
        add(0x7FFF, top | 1);                   // signalling NaN
        add(0x3FFF, top);                       // 1
        add(0x3FFE, top);                       // 1/2
        add(0x3FFF, top | 1);                   // 1 + ulp
        add(0x3FFE, ~std::uint64_t{0});         // 1 − ulp/2
        add(0x403E, top);                       // 2^63
        add(0x403D, ~std::uint64_t{0});         // 2^63 − 1/2
        add(0x403E, top | 1);                   // 2^63 + 1
        add(0x403F, top);                       // 2^64
        add(0x403E, ~std::uint64_t{0});         // 2^64 − 1
        add(0x403D, ~std::uint64_t{0} - 1);     // 2^63 − 1
        add(0x3C00, top | 0x400);               // ties when stored as a double
        add(0x3C00, top | 0xC00);
        add(0x3C00, top | 0x401);
        add(0x43FE, ~std::uint64_t{0});         // above the double range
        add(0x43FE, 0xFFFFFFFFFFFFF800);        // the largest double
        add(0x43FE, 0xFFFFFFFFFFFFFC00);        // rounds to infinity as a double
        add(0x3BCD, top);                       // the smallest double denormal
        add(0x3BCC, top);                       // half of it: a tie to zero
        add(0x3BCC, top | 1);                   // just above the tie
        add(0x3C00, 0x7FFFFFFFFFFFFC00 | top);
    }
    return edges;
}

class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    // Mostly ordinary magnitudes, sometimes anywhere in the range, sometimes
    // an edge value.
    Bits Next()
    {
        const std::uint64_t kind = random_() % 16;
        if (kind == 0)
            return edges_[random_() % edges_.size()];
        const auto sign = static_cast<std::uint16_t>((random_() & 1) << 15);
        std::uint16_t exponent;
        if (kind <= 2)
            exponent = static_cast<std::uint16_t>(random_() % 0x8000);
        else if (kind == 3)
            exponent = static_cast<std::uint16_t>(random_() % 80); // denormal outcomes
        else if (kind == 4)
            exponent = static_cast<std::uint16_t>(0x7FFF - 1 - random_() % 80);
        else
            exponent = static_cast<std::uint16_t>(0x3FFF - 70 + random_() % 140);
        std::uint64_t significand = random_();
        if (random_() % 4 == 0) // few significant bits: exact results and ties
            significand &= ~std::uint64_t{0} << (random_() % 64);
        return Canonical(static_cast<std::uint16_t>(sign | exponent), significand);
    }

    // b near a: same or close exponents, the ties and cancellations of + and −.
    Bits Near(Bits a)
    {
        const int shift = static_cast<int>(random_() % 140) - 4;
        int exponent = (a.signExponent & 0x7FFF) - shift;
        if (exponent < 0 || exponent >= 0x7FFF)
            return Next();
        std::uint64_t significand = random_() % 3 == 0 ? std::uint64_t{1} << 63 : random_();
        if (random_() % 2 == 0)
            significand &= ~std::uint64_t{0} << (random_() % 64);
        const auto sign = static_cast<std::uint16_t>((random_() & 1) << 15);
        return Canonical(static_cast<std::uint16_t>(sign | exponent), significand);
    }

    std::uint64_t Raw() { return random_(); }

private:
    std::mt19937_64 random_;
    std::vector<Bits> edges_ = EdgeValues();
};

constexpr int kRandomPairs = 400000;

// Runs `check` on every pair of edge values and on seeded random pairs.
template <class Check>
void ForOperandPairs(std::uint64_t seed, Check check)
{
    const auto edges = EdgeValues();
    for (const Bits& a : edges)
        for (const Bits& b : edges)
            check(a, b);
    Operands operands(seed);
    for (int i = 0; i < kRandomPairs; ++i) {
        const Bits a = operands.Next();
        check(a, i % 2 == 0 ? operands.Next() : operands.Near(a));
    }
}

class SoftVsX87 : public testing::Test {
protected:
    FpuModeGuard fpu_;
};

TEST_F(SoftVsX87, ArithmeticIsBitForBit)
{
    int failures = 0;
    ForOperandPairs(20261216, [&](Bits a, Bits b) {
        const struct {
            const char* op;
            Bits soft, hard;
        } results[] = {
            {"+", Of(Soft(a) + Soft(b)), Of(Hard(a) + Hard(b))},
            {"-", Of(Soft(a) - Soft(b)), Of(Hard(a) - Hard(b))},
            {"*", Of(Soft(a) * Soft(b)), Of(Hard(a) * Hard(b))},
            {"/", Of(Soft(a) / Soft(b)), Of(Hard(a) / Hard(b))},
        };
        for (const auto& r : results) {
            if (r.soft != r.hard && ++failures <= 20) {
                ADD_FAILURE() << testing::PrintToString(a) << " " << r.op << " " << testing::PrintToString(b)
                              << ": soft " << testing::PrintToString(r.soft) << ", x87 "
                              << testing::PrintToString(r.hard);
            }
        }
    });
    EXPECT_EQ(failures, 0);
}

// Products that end exactly half-way between two neighbours, at every
// position from the normal range down through the denormals.
TEST_F(SoftVsX87, ProductTiesAndDenormalResults)
{
    Operands operands(7);
    int failures = 0;
    for (int exponent = 0; exponent < 0x7FFF; exponent += exponent < 200 || exponent > 0x7FFF - 200 ? 1 : 97) {
        for (const std::uint64_t small : {3u, 5u, 6u, 7u, 9u, 11u, 13u, 15u}) {
            const Bits a = Canonical(static_cast<std::uint16_t>(exponent), operands.Raw());
            for (const int scale : {-16446, -16400, -16383, -16320, -100, 0, 16320}) {
                const int e = 0x3FFF + scale + (std::bit_width(small) - 1);
                if (e <= 0 || e >= 0x7FFF)
                    continue;
                const Bits b = Canonical(static_cast<std::uint16_t>(e), small << (64 - std::bit_width(small)));
                const Bits soft = Of(Soft(a) * Soft(b)), hard = Of(Hard(a) * Hard(b));
                const Bits softQ = Of(Soft(a) / Soft(b)), hardQ = Of(Hard(a) / Hard(b));
                if ((soft != hard || softQ != hardQ) && ++failures <= 20)
                    ADD_FAILURE() << testing::PrintToString(a) << " and " << testing::PrintToString(b);
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(SoftVsX87, ComparisonsAgree)
{
    int failures = 0;
    ForOperandPairs(99, [&](Bits a, Bits b) {
        const auto s = [&](auto x, auto y) {
            return std::array{x == y, x < y, x > y, x <= y, x >= y};
        };
        if (s(Soft(a), Soft(b)) != s(Hard(a), Hard(b)) && ++failures <= 20)
            ADD_FAILURE() << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
    });
    EXPECT_EQ(failures, 0);
}

TEST_F(SoftVsX87, ConversionsAndUnaryRoutines)
{
    std::mt19937_64 random(42);
    Operands operands(43);
    int failures = 0;
    const auto expectSame = [&](const char* what, Bits soft, Bits hard, std::uint64_t input) {
        if (soft != hard && ++failures <= 20)
            ADD_FAILURE() << what << " of 0x" << std::hex << input << ": soft " << testing::PrintToString(soft)
                          << ", x87 " << testing::PrintToString(hard);
    };
    std::vector<std::uint64_t> integers = {0,
                                           1,
                                           ~std::uint64_t{0},
                                           std::uint64_t{1} << 63,
                                           (std::uint64_t{1} << 63) - 1,
                                           (std::uint64_t{1} << 63) + 1};
    for (int i = 0; i < kRandomPairs; ++i)
        integers.push_back(random() >> (random() % 64));
    for (const std::uint64_t u : integers) {
        const auto s = static_cast<std::int64_t>(u);
        expectSame("uint64", Of(SoftExtended(u)), Of(X87Extended(u)), u);
        expectSame("int64", Of(SoftExtended(s)), Of(X87Extended(s)), u);
        double d;
        std::memcpy(&d, &u, sizeof d);
        expectSame("double", Of(SoftExtended(d)), Of(X87Extended(d)), u);
    }

    auto values = EdgeValues();
    for (int i = 0; i < kRandomPairs; ++i)
        values.push_back(operands.Next());
    for (int e = 0x3FFF - 70; e < 0x3FFF + 70; ++e) { // near the integers: halves and 2^63, 2^64
        values.push_back(Canonical(static_cast<std::uint16_t>(e), random()));
        values.push_back(Canonical(static_cast<std::uint16_t>(e | 0x8000), random() & (~std::uint64_t{0} << 60)));
    }
    for (const Bits& b : values) {
        const SoftExtended soft = Soft(b);
        const X87Extended hard = Hard(b);
        const double ds = soft.ToDouble(), dh = hard.ToDouble();
        expectSame("to double", {0, std::bit_cast<std::uint64_t>(ds)}, {0, std::bit_cast<std::uint64_t>(dh)},
                   b.significand);
        if (TruncToInt64(soft) != TruncToInt64(hard) && ++failures <= 20)
            ADD_FAILURE() << "trunc of " << testing::PrintToString(b);
        expectSame("round to integer", Of(RoundToInteger(soft)), Of(RoundToInteger(hard)), b.significand);
        expectSame("negate", Of(-soft), Of(-hard), b.significand);
        expectSame("abs", Of(Abs(soft)), Of(Abs(hard)), b.significand);
        if ((soft.IsFinite() != hard.IsFinite() || soft.IsNaN() != hard.IsNaN() || soft.IsZero() != hard.IsZero()) &&
            ++failures <= 20)
            ADD_FAILURE() << "class of " << testing::PrintToString(b);
        for (const int n : {-40000, -20000, -16445, -16383, -64, -1, 0, 1, 63, 16383, 20000, 40000,
                            static_cast<int>(random() % 400) - 200}) {
            expectSame("scale", Of(ScaleB(soft, SoftExtended(n))), Of(ScaleB(hard, X87Extended(n))), b.significand);
        }
    }
    EXPECT_EQ(failures, 0);
}

// Single operands where a bound or a shortcut of the model decides, with
// the unit's result where the unit defines one.
TEST_F(SoftVsX87, BoundsAndShortcutsAtTheirEdges)
{
    const std::uint64_t top = std::uint64_t{1} << 63;
    const Bits tiny{0, 1}, largest{0x7FFE, ~std::uint64_t{0}}, one{0x3FFF, top}, minusOne{0xBFFF, top};
    const Bits infinity{0x7FFF, top}, zero{0, 0}, defaultNaN{0xFFFF, 0xC000000000000000};
    const auto scale = [](Bits x, int n) {
        return std::pair{Of(ScaleB(Soft(x), SoftExtended(n))), Of(ScaleB(Hard(x), X87Extended(n)))};
    };
    const auto log2Times = [](Bits x, Bits y) {
        return std::pair{Of(Log2Times(Soft(x), Soft(y))), Of(Log2Times(Hard(x), Hard(y)))};
    };
    const auto pow2m1 = [](Bits f) { return std::pair{Of(TwoPowMinusOne(Soft(f))), Of(TwoPowMinusOne(Hard(f)))}; };
    const struct {
        const char* what;
        std::pair<Bits, Bits> softAndUnit;
        Bits want;
    } cases[] = {
        // scaling past the range in one step: far enough still overflows
        {"2^-16445 × 2^40000", scale(tiny, 40000), infinity},
        {"2^-16445 × 2^32829", scale(tiny, 32829), infinity},
        {"2^-16445 × 2^32828", scale(tiny, 32828), {0x7FFE, top}}, // 2^16383
        {"largest × 2^-40000", scale(largest, -40000), zero},
        {"largest × 2^-32829", scale(largest, -32829), {0, 1}},
        // the logarithm of a negative number is invalid
        {"1 × log2(-2)", log2Times({0xC000, top}, one), defaultNaN},
        {"1 × log2(-2^-16445)", log2Times({0x8000, 1}, one), defaultNaN},
        // a logarithm that lies close to a rounding boundary: a series that
        // keeps fewer bits (15 atanh terms, about 81) rounds it the other way
        {"ln 2 × log2(1.41331…)", log2Times({0x3FFF, 0xB4E7AAE1E013A1A3}, {0x3FFE, 0xB17217F7D1CF79AC}),
         {0x3FFD, 0xB11F3E782E4495D0}},
        // 2^f − 1 is defined up to |f| = 1 inclusive
        {"2^1 - 1", pow2m1(one), one},
        {"2^-1 - 1", pow2m1(minusOne), {0xBFFE, top}},
        {"2^(1 - 2^-64) - 1", pow2m1({0x3FFE, ~std::uint64_t{0}}), {0x3FFE, ~std::uint64_t{0}}},
        {"2^(-1 + 2^-64) - 1", pow2m1({0xBFFE, ~std::uint64_t{0}}), {0xBFFD, ~std::uint64_t{0}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.softAndUnit.first, c.want) << c.what << " in the model";
        EXPECT_EQ(c.softAndUnit.second, c.want) << c.what << " on the unit";
    }
    // beyond ±1 the unit's result is undefined; the model says so
    EXPECT_EQ(pow2m1({0x3FFF, top | 1}).first, defaultNaN);
    EXPECT_EQ(pow2m1({0xBFFF, top | 1}).first, defaultNaN);
}

// Differences of close operands just above the denormals, where the
// model's shortcut for normal operands must hand over: a difference loses
// up to 64 leading places, 63 of them between equal exponents.
TEST_F(SoftVsX87, DifferencesThatCancelIntoTheDenormals)
{
    const std::uint64_t top = std::uint64_t{1} << 63, all = ~std::uint64_t{0};
    const struct {
        Bits a, b, want;
    } cases[] = {
        {{63, top | 1}, {63, top}, {0, top >> 1}},  // 2^-16383, a denormal
        {{64, top}, {63, all}, {0, top >> 1}},      // the same, from exponents one apart
        {{65, top}, {64, all}, {1, top}},           // the smallest normal
        {{65, top | 1}, {65, top}, {2, top}},
        {{0x8041, top}, {0x8040, all}, {0x8001, top}}, // negative
    };
    for (const auto& c : cases) {
        const auto where = testing::PrintToString(c.a) + " - " + testing::PrintToString(c.b);
        EXPECT_EQ(Of(Soft(c.a) - Soft(c.b)), c.want) << where;
        EXPECT_EQ(Of(Soft(c.a) + -Soft(c.b)), c.want) << where;
        EXPECT_EQ(Of(Hard(c.a) - Hard(c.b)), c.want) << where << " on the unit";
    }
}

// Quotients whose trial digit in the long division needs its correction
// step (the estimate's remainder reaching the digit base).
TEST_F(SoftVsX87, DivisionsThatCorrectTheirTrialQuotient)
{
    const struct {
        Bits a, b, want;
    } cases[] = {
        {{0x3FFF, 0xF883363316765D61}, {0x3FFF, 0xF8833635915BD1B4}, {0x3FFE, 0xFFFFFFFD71F98FF6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Of(Soft(c.a) / Soft(c.b)), c.want) << testing::PrintToString(c.a);
        EXPECT_EQ(Of(Hard(c.a) / Hard(c.b)), c.want) << testing::PrintToString(c.a);
    }
}

// The 128-bit integers under the model: the compiler's own type here, the
// pair of 64-bit words in soft_vs_x87_portable_tests; both against the
// compiler's type as the reference.
__extension__ typedef unsigned __int128 Reference;

TEST(Uint128, ComparisonsOnEqualAndOnDifferentHighWords)
{
    using wide::Make;
    const std::uint64_t all = ~std::uint64_t{0};
    const struct {
        wide::U128 a, b;
        bool less;
    } cases[] = {
        {Make(5, 1), Make(5, 2), true},   {Make(5, 2), Make(5, 1), false},   {Make(5, 7), Make(5, 7), false},
        {Make(0, 0), Make(0, 1), true},   {Make(0, all), Make(0, all), false}, {Make(all, 0), Make(all, all), true},
        {Make(4, all), Make(5, 0), true}, {Make(5, 0), Make(4, all), false},  {Make(1, 0), Make(0, all), false},
    };
    for (const auto& c : cases) {
        const auto where = testing::Message() << std::hex << wide::High(c.a) << ":" << wide::Low(c.a) << " vs "
                                              << wide::High(c.b) << ":" << wide::Low(c.b);
        EXPECT_EQ(c.a < c.b, c.less) << where;
        EXPECT_EQ(c.b > c.a, c.less) << where;
        EXPECT_EQ(c.a >= c.b, !c.less) << where;
        EXPECT_EQ(c.b <= c.a, !c.less) << where;
        EXPECT_EQ(c.a == c.b, !c.less && !(c.b < c.a)) << where;
    }
}

TEST(Uint128, DivisionAgreesWithTheCompilersType)
{
    std::mt19937_64 random(128);
    // the divisions above, then ones with few bits or all of them set
    std::vector<std::array<std::uint64_t, 3>> cases = {
        {0xF883363316765D61, 0, 0xF8833635915BD1B4},
        {0, 0, 1},
        {0xFFFFFFFFFFFFFFFE, ~std::uint64_t{0}, ~std::uint64_t{0}},
        {0x7FFFFFFF00000000, 0, 0x8000000000000000},
        {0xFFFFFFFF00000000, 0x00000000FFFFFFFF, 0xFFFFFFFF00000001},
    };
    for (int i = 0; i < 1000000; ++i) {
        const auto word = [&] {
            const std::uint64_t w = random();
            return i % 3 == 0 ? w & (w << 17) & (w >> 5) : i % 3 == 1 ? w | (w << 23) : w;
        };
        std::uint64_t d = word() >> (random() % 64);
        d += d == 0;
        cases.push_back({word() % d, word(), d});
    }
    int failures = 0;
    for (const auto& [hi, lo, d] : cases) {
        const Reference n = (Reference{hi} << 64) | lo;
        const auto [quotient, remainder] = wide::DivRem(hi, lo, d);
        if ((quotient != static_cast<std::uint64_t>(n / d) || remainder != static_cast<std::uint64_t>(n % d)) &&
            ++failures <= 10)
            ADD_FAILURE() << std::hex << hi << ":" << lo << " / " << d << ": " << quotient << " rest " << remainder;
        // The significands' division: the divisor's top bit set, no low word.
        const std::uint64_t top = d << std::countl_zero(d), topHi = hi % top;
        const Reference m = Reference{topHi} << 64;
        const auto [q, r] = wide::DivRemTop(topHi, top);
        if ((q != static_cast<std::uint64_t>(m / top) || r != static_cast<std::uint64_t>(m % top)) && ++failures <= 10)
            ADD_FAILURE() << std::hex << topHi << ":0 / " << top << ": " << q << " rest " << r;
    }
    EXPECT_EQ(failures, 0);
}

// Places in the last bit between two finite values of one sign.
__extension__ typedef __int128 Int128;
Int128 Ordinal(Bits b)
{
    const Int128 magnitude =
        (Int128{b.signExponent & 0x7FFF} << 63) + Int128{b.significand & ~(std::uint64_t{1} << 63)};
    return (b.signExponent & 0x8000) != 0 ? -magnitude : magnitude;
}
Int128 UlpDistance(Bits a, Bits b)
{
    const Int128 d = Ordinal(a) - Ordinal(b);
    return d < 0 ? -d : d;
}

// log2 and 2^f − 1 are carried further than the unit's result, so the two
// may differ by the unit's own error: at most one place in the last bit.
TEST_F(SoftVsX87, LogarithmAndPowerOfTwoWithinOnePlace)
{
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> unit(0, 1);
    const Bits ln2 = {0x3FFE, 0xB17217F7D1CF79AC};
    Int128 worstLog = 0, worstExp = 0;
    std::int64_t differentLog = 0, differentExp = 0;
    constexpr int kSamples = 1000000;
    for (int i = 0; i < kSamples; ++i) {
        // Bases 1 + r as loans give them, r from 2^-40 to 16, and the rest of
        // the range now and then; f over [-1/2, 1/2], the part that Exp uses.
        Bits x;
        if (i % 10 == 0) {
            x = Canonical(static_cast<std::uint16_t>(1 + random() % 0x7FFD), random());
        } else {
            const double r = std::exp2(-40 + 44 * unit(random));
            x = Of(SoftExtended(1.0) + SoftExtended(i % 3 == 0 ? -r / 32 : r));
        }
        const Bits y = i % 4 == 0 ? Canonical(static_cast<std::uint16_t>(0x3FF0 + random() % 32), random()) : ln2;
        const Bits logSoft = Of(Log2Times(Soft(x), Soft(y))), logHard = Of(Log2Times(Hard(x), Hard(y)));
        const double f = i % 5 == 0 ? std::exp2(-60 * unit(random)) * (i % 2 ? -0.5 : 0.5) : unit(random) - 0.5;
        const Bits fb = Of(SoftExtended(f) + SoftExtended(unit(random) * 0x1p-60));
        const Bits expSoft = Of(TwoPowMinusOne(Soft(fb))), expHard = Of(TwoPowMinusOne(Hard(fb)));
        ASSERT_EQ(logSoft.signExponent & 0x8000, logHard.signExponent & 0x8000) << testing::PrintToString(x);
        ASSERT_EQ(expSoft.signExponent & 0x8000, expHard.signExponent & 0x8000) << testing::PrintToString(fb);
        worstLog = std::max(worstLog, UlpDistance(logSoft, logHard));
        worstExp = std::max(worstExp, UlpDistance(expSoft, expHard));
        differentLog += logSoft != logHard;
        differentExp += expSoft != expHard;
    }
    RecordProperty("log2_differing", static_cast<int>(differentLog));
    RecordProperty("pow2m1_differing", static_cast<int>(differentExp));
    std::cout << "of " << kSamples << ": y log2 x differs in " << differentLog << " (at most "
              << static_cast<long>(worstLog) << " ulp), 2^f - 1 in " << differentExp << " (at most "
              << static_cast<long>(worstExp) << " ulp)\n";
    EXPECT_LE(worstLog, 1);
    EXPECT_LE(worstExp, 1);
    // The unit's results are within a place, not always the nearest, so the
    // model lands a place off on some of these seeded arguments: 25790 and
    // 29286 with glibc, 25794 and 29283 with MinGW's C library, whose exp2
    // draws them a little differently.  A model that kept fewer bits would
    // be off on more.
    EXPECT_LE(differentLog, 25800);
    EXPECT_LE(differentExp, 29300);
}

} // namespace
} // namespace vermada
