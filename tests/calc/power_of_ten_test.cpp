#include "calc/power_of_ten.h"

#include "extended_values.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace vermada {
namespace {

// glibc's strtold_l rounds decimal text correctly: an independent oracle,
// in the x87 format itself or in a wider one rounded once more.
TEST(PowerOfTen, CorrectlyRoundedOverTheWholeRange)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    ASSERT_NE(c, locale_t{});
    int compared = 0;
    for (std::uint64_t k = 0; k <= kMaxPowerOfTen; ++k) {
        const std::string text = "1e" + std::to_string(k);
        const auto expected = FromLongDouble(strtold_l(text.c_str(), nullptr, c));
        const auto got = PowerOfTen(k);
        ASSERT_TRUE(got.has_value()) << k;
        if (expected) {
            ASSERT_EQ(*got, *expected) << "10^" << k;
            ++compared;
        }
    }
    EXPECT_GT(compared, 4900); // the oracle spoke for nearly all of them
    freelocale(c);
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
