#include "window/text_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace vermada::window {
namespace {

// A text of `characters` whose characters are each `size` * 6 / 10 wide:
// roughly a proportional font's digits.
TextWidth Digits(int characters)
{
    return [characters](int size) { return characters * (size * 6 / 10); };
}

TEST(TextFit, TheLargestSizeAtWhichTheTextFits)
{
    const struct {
        const char* what;
        int fullSize, room, characters;
        int size;
    } cases[] = {
        {"fits at full size", 11, 121, 7, 11},            // 7 × 6 = 42
        {"fits exactly at full size", 11, 42, 7, 11},
        {"a pixel short", 11, 41, 7, 9},                  // 10 is as wide as 11; 9 gives 35
        {"shrunk", 11, 110, 20, 9},                       // 20 × 5 = 100
        {"shrunk further", 11, 60, 20, 6},                // 20 × 3 = 60
        {"never fits: the smallest size", 11, 5, 20, kSmallestFontSize},
        {"an empty text fits", 11, 0, 0, 11},
        {"a scaled window", 22, 242, 20, 21},             // 20 × 12 = 240
        {"no room at all", 11, -1, 7, kSmallestFontSize},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LargestFittingSize(c.fullSize, c.room, Digits(c.characters)), c.size) << c.what;
}

TEST(TextFit, TriesFromTheFullSizeDownAndStopsAtTheFirstThatFits)
{
    std::vector<int> tried;
    auto width = [&tried](int size) {
        tried.push_back(size);
        return size * 10;
    };
    EXPECT_EQ(LargestFittingSize(11, 85, width), 8);
    EXPECT_EQ(tried, (std::vector<int>{11, 10, 9, 8}));
    tried.clear();
    EXPECT_EQ(LargestFittingSize(11, 5, width), kSmallestFontSize);
    EXPECT_EQ(tried.front(), 11);
    EXPECT_EQ(tried.back(), kSmallestFontSize + 1) << "the smallest size is not measured: it is the last resort";
}

// Hinting can make a smaller size wider than a larger one: the answer is
// still the largest size that fits, not one a halving search lands on.
TEST(TextFit, AWidthThatIsNotMonotoneStillGivesTheLargestSize)
{
    // By size; halving from 1 to 11 would try 6 first and look below it.
    const std::vector<int> widths = {0, 10, 20, 30, 40, 50, 90, 50, 50, 95, 95, 95};
    auto width = [&widths](int size) { return widths.at(static_cast<std::size_t>(size)); };
    EXPECT_EQ(LargestFittingSize(11, 60, width), 8);
    EXPECT_EQ(LargestFittingSize(11, 95, width), 11);
    EXPECT_EQ(LargestFittingSize(11, 40, width), 4);
}

TEST(TextFit, AFullSizeBelowTheSmallestIsTheSmallest)
{
    EXPECT_EQ(LargestFittingSize(0, 100, Digits(3)), kSmallestFontSize);
}

} // namespace
} // namespace vermada::window
