// Line ends as the platform's text has them.

#include "program_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps each byte that TextSink passes on, so the whole output can be compared.
struct Collect final : vermada::cli::ByteSink {
    std::string bytes;
    void Write(std::string_view more) override { bytes += more; }
};

TEST(TextSink, CrlfMakesEachLoneLineFeedCrLfAcrossWrites)
{
    const struct {
        std::vector<std::string> writes;
        std::string crlf;
    } cases[] = {
        {{"599.56\n"}, "599.56\r\n"},
        {{"a\nb\n", "\n"}, "a\r\nb\r\n\r\n"},
        {{"header\r\n", "row\r\n"}, "header\r\nrow\r\n"}, // already Windows text
        {{"cut\r", "\nnext\n"}, "cut\r\nnext\r\n"},       // CR and LF in two writes
        {{"\r\r\n\n"}, "\r\r\n\r\n"},
        {{"no line end", ""}, "no line end"},
    };
    // The CR at the end of "cut\r" must carry over to the next write, so that "\nnext" does not
    // gain a second one; in "\r\r\n\n" only the lone last LF gains a CR.
    for (const auto& c : cases) {
        Collect windows, elsewhere;
        // The same writes go through a converting sink and a non-converting one, and the second
        // must pass every byte unchanged.
        vermada::cli::TextSink crlf(windows, true), lf(elsewhere, false);
        std::string all;
        for (const auto& w : c.writes) {
            crlf.Write(w);
            lf.Write(w);
            all += w;
        }
        EXPECT_EQ(windows.bytes, c.crlf) << testing::PrintToString(all);
        EXPECT_EQ(elsewhere.bytes, all);
    }
}

} // namespace
