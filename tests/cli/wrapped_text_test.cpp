// The help text's paragraphs filled into lines.

#include "wrapped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vermada::cli::Wrapped;

TEST(Wrapped, FillsEachLineUpToTheWidthAndNoFurther)
{
    const struct {
        std::string lead, words;
        std::size_t indent, width;
        std::string text;
    } cases[] = {
        {"ab ", "c d", 3, 10, "ab c d\n"},
        {"", "aaa bbb ccc", 2, 7, "aaa bbb\n  ccc\n"}, // the width itself fits
        {"", "aaa bbb ccc", 2, 6, "aaa\n  bbb\n  ccc\n"},
        {"long lead ", "a b", 0, 11, "long lead a\nb\n"}, // the lead takes room on the first line
        {"> ", "x toolongword y", 2, 6, "> x\n  toolongword\n  y\n"}, // alone, not split, not after an empty line
        {"> ", "toolongword", 2, 6, "> toolongword\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wrapped(c.lead, c.words, c.indent, c.width), c.text) << c.words << " in " << c.width;
}

} // namespace
