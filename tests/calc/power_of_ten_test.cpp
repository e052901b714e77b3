#include "calc/power_of_ten.h"

#include "c_library_oracle.h"
#include "extended_values.h"

#include <gtest/gtest.h>

#include <string>

namespace vermada {
namespace {

// Decimal text rounded by the C library: an independent oracle, in the x87
// format itself or in a wider one rounded once more.
TEST(PowerOfTen, CorrectlyRoundedOverTheWholeRange)
{
    int compared = 0;
    for (std::uint64_t k = 0; k <= kMaxPowerOfTen; ++k) {
        const std::string text = "1e" + std::to_string(k);
        const auto expected = FromLongDouble(testing_support::CLibraryStrtold(text));
        const auto got = PowerOfTen(k);
        ASSERT_TRUE(got.has_value()) << k;
        if (expected) {
            ASSERT_EQ(*got, *expected) << "10^" << k;
            ++compared;
        }
    }
    EXPECT_GT(compared, 4900); // the oracle spoke for nearly all of them
}

TEST(PowerOfTen, ExactWhereTheFormatHoldsIt)
{
    Extended exact = 1;
    for (std::uint64_t k = 0; k <= 27; ++k, exact *= 10)
        EXPECT_EQ(*PowerOfTen(k), exact) << k;
}

TEST(PowerOfTen, NoResultBeyondTheExtendedRange)
{
    EXPECT_FALSE(PowerOfTen(kMaxPowerOfTen + 1).has_value());
    EXPECT_FALSE(PowerOfTen(UINT64_MAX).has_value());
}

} // namespace
} // namespace vermada
