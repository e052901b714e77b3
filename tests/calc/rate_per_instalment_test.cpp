#include "calc/rate_per_instalment.h"

#include "decimal_model.h"
#include "random_rates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace vermada {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

RatePerInstalment Rate(const std::string& percent, int perYear, const std::string& separator = ".")
{
    const auto typed = TextToDecimal(percent, separator);
    EXPECT_TRUE(typed) << percent;
    return RatePerInstalment(typed.value_or(DecimalNumber{false, "", 0}), perYear);
}

TEST(InterestCents, TheRateAsTypedExactlyRoundedHalfAwayFromZero)
{
    const std::string manyZeros(5000, '0'), manyNines(5000, '9');
    const struct {
        std::int64_t balance;
        std::string percent;
        int perYear;
        std::optional<std::int64_t> interest;
    } cases[] = {
        {0, "5", 12, 0},
        {100000, "0", 12, 0},
        {100000, "-0", 12, 0},
        {0, "1e4999", 1, 0},
        {100, "12.5", 1, 13},       // 12.5: away from zero, not to even
        {100, "1.5", 1, 2},         // 1.5: the double nearest 0.015 lies below it
        {500, "0.5", 1, 3},         // 2.5
        {35894300, "3", 2, 538415},   // 5384.145
        {35894300, "3,0", 2, 538415}, // either separator (read with ",")
        {10000000, "6", 12, 50000},
        {99900, "6", 12, 500},      // 499.5
        {99899, "6", 12, 499},      // 499.495
        // an odd number of instalments a year: the digits after the
        // remainder decide (3 × 50 % / 3 = 0.5)
        {3, "50", 3, 1},
        {1, "150", 3, 1},
        {1, "149.9999", 3, 0},
        {1, "150.0001", 3, 1},
        {2, "50", 2, 1},            // an even number: the remainder alone
        {1, "99.9999999", 2, 0},
        {7, "6", 365, 0},           // 0.00115..
        {3042, "6", 365, 1},        // 0.50005..
        {3041, "6", 365, 0},        // 0.49989..
        // the first digit after the point is the product's leading digit,
        // then one place further down
        {5, "10", 1, 1},
        {5, "1", 1, 0},
        {kMax, "1e-17", 1, 1},      // 0.922..
        {kMax, "1e-18", 1, 0},      // 0.0922..
        {kMax, "1e-4999", 1, 0},
        // a limb's leading digit under eight nines: 1999999.99 cents
        {1, "199999999", 1, 2000000},
        {1, "299999999.5", 1, 3000000},
        // a tie that only the last of many digits breaks
        {2, "25." + manyZeros + "1", 1, 1},
        {2, "24." + manyNines, 1, 0},
        {2, "25" + std::string(4999, '0') + "e-4999", 1, 1},
        {2, "0." + std::string(4997, '0') + "25e4999", 1, 1},
        // the edge of the range
        {kMax, "100", 1, kMax},
        {kMax, "100.0000000000000000054", 1, kMax},         // kMax + 0.498..
        {kMax, "100.0000000000000000055", 1, std::nullopt}, // kMax + 0.507..
        {kMax, "36500", 365, kMax},                          // 22 digits before the division
        {kMax, "36500.0000000000000019", 365, kMax},         // kMax + 0.48..
        {kMax, "36500.000000000000002", 365, std::nullopt},  // kMax + 0.505..
        {1, "9.223372036854775807e20", 1, kMax},
        {1, "9.2233720368547758075e20", 1, std::nullopt}, // kMax + 0.5
        {1, "9.2233720368547758074e20", 1, kMax},
        {1, "1e4999", 1, std::nullopt},
        {kMax, "1e25", 365, std::nullopt},
        // signs: halves away from zero on both sides
        {-100, "12.5", 1, -13},
        {100, "-12.5", 1, -13},
        {-100, "-12.5", 1, 13},
        {-99899, "6", 12, -499},
        {kMin, "50", 1, kMin / 2},
        {kMin, "100", 1, std::nullopt}, // 2^63
        {100, "12.5", 0, std::nullopt}, // no instalments a year
    };
    for (const auto& c : cases) {
        const std::string separator = c.percent.find(',') != std::string::npos ? "," : ".";
        EXPECT_EQ(Rate(c.percent, c.perYear, separator).InterestCents(c.balance), c.interest)
            << c.balance << " at " << c.percent.substr(0, 40) << " % over " << c.perYear;
    }
}

// Digits as a caller may hand them, not only as TextToDecimal gives them.
TEST(InterestCents, DigitsWithLeadingZerosOrNoneAtAll)
{
    EXPECT_EQ(RatePerInstalment(DecimalNumber{false, "0000000000000000000125", -1}, 1).InterestCents(100), 13);
    EXPECT_EQ(RatePerInstalment(DecimalNumber{true, "000000000000", 5}, 1).InterestCents(100), 0);
    EXPECT_FALSE(RatePerInstalment(DecimalNumber{true, "000000000000", 5}, 1).IsNegative());
    EXPECT_TRUE(RatePerInstalment(DecimalNumber{true, "0001", 5}, 1).IsNegative());
    EXPECT_EQ(RatePerInstalment(DecimalNumber{false, "", 0}, 12).InterestCents(kMax), 0);
}

// Random balances and rates, in every form the entry takes, against the
// model of decimal_model.h.
TEST(InterestCents, AgreesWithAnExactDecimalModel)
{
    std::mt19937_64 random(20261501);
    constexpr int kCases = 200000;
    int differing = 0, beyondRange = 0;
    for (int i = 0; i < kCases; ++i) {
        // now and then thousands of digits, or an exponent far out
        const testing_support::TypedRate rate = i % 100 == 0   ? testing_support::RandomRate(random, 3000)
                                                : i % 100 == 1 ? testing_support::RandomRate(random, 40, -4900, 4900)
                                                               : testing_support::RandomRate(random, 40);
        const std::uint64_t perYear = i % 7 == 0 ? 1 + random() % 1000 : testing_support::RandomPerYear(random);
        std::uint64_t balance = random() >> (1 + random() % 63);
        if (i % 50 == 0)
            balance = std::uint64_t{kMax} - random() % 3;
        const bool negative = i % 9 == 0;
        const std::int64_t signedBalance = negative ? -static_cast<std::int64_t>(balance) : static_cast<std::int64_t>(balance);

        const auto want = testing_support::ModelInterest(balance, rate.digits, rate.exponent, perYear);
        const auto got = Rate(rate.text, static_cast<int>(perYear), rate.separator).InterestCents(signedBalance);
        beyondRange += !want;
        const auto signedWant = want ? std::optional<std::int64_t>(negative ? -*want : *want) : std::nullopt;
        if (got != signedWant && ++differing <= 20)
            ADD_FAILURE() << signedBalance << " at \"" << rate.text.substr(0, 80) << "\" over " << perYear
                          << ": " << testing::PrintToString(got) << ", the model "
                          << testing::PrintToString(signedWant);
    }
    std::cout << kCases << " interests against the model, " << beyondRange << " of them beyond the range\n";
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace vermada
