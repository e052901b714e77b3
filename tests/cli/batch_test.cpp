// The batch over bytes that arrive in chunks, in-process.

#include "batch.h"
#include "line_splitter.h"
#include "string_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vermada::cli::LineSplitter;
using vermada::testing_support::StringSink;

// Hands out scripted reads; an empty one is an end of input.  Notes what
// had been answered by the time of each read.
class ScriptedSource final : public vermada::cli::ByteSource {
public:
    // The source keeps only a reference to `answered`, so the string it names (the sink's text in
    // these tests) must be created first and must outlive the source.
    ScriptedSource(std::vector<std::string> reads, const std::string& answered)
        : reads_(std::move(reads)), answered_(answered)
    {
    }
    // Serves at most `size` bytes of the current scripted read and keeps the rest of it for the
    // next call. An entry is passed once it is used up or was empty from the start. With reads
    // {"abc"} and a buffer of 2, the calls return 2 ("ab"), then 1 ("c"), then 0.
    std::size_t Read(char* buffer, std::size_t size) override
    {
        // Recorded before anything is served, so the call that reports the end of input is noted
        // too. Each entry shows only what was answered from earlier reads.
        answeredAtRead.push_back(answered_);
        // Past the last scripted read, every call reports end of input, however often the batch
        // asks.
        if (next_ == reads_.size())
            return 0;
        std::string& read = reads_[next_];
        const std::size_t n = std::min(size, read.size());
        std::copy_n(read.data(), n, buffer);
        read.erase(0, n);
        // An empty scripted entry gives one read of 0, an end of input, and is stepped over. A
        // batch that read on would get the entry after it.
        if (read.empty() || n == 0)
            ++next_;
        return n;
    }

    // One entry per call of Read: the tests compare it to see which answers were written before
    // each read.
    std::vector<std::string> answeredAtRead;

private:
    std::vector<std::string> reads_;
    std::size_t next_ = 0;
    const std::string& answered_;
};

// Cuts `input` into pieces of `size` bytes, the last one shorter: "abcde" in twos gives "ab",
// "cd", "e". An empty input gives no pieces, so the first read is already the end.
std::vector<std::string> Chunks(const std::string& input, std::size_t size)
{
    std::vector<std::string> chunks;
    for (std::size_t i = 0; i < input.size(); i += size)
        chunks.push_back(input.substr(i, size));
    return chunks;
}

struct BatchRun {
    std::string output;
    bool clean; // what RunBatch returns: the exit status
};

// The sink is declared before the source, which holds a reference to its text.
BatchRun RunInChunks(const std::string& input, std::size_t chunkSize)
{
    StringSink out;
    ScriptedSource in(Chunks(input, chunkSize), out.text);
    const bool clean = vermada::cli::RunBatch(in, out, ".");
    return {out.text, clean};
}

std::string Batch(const std::string& input, std::size_t chunkSize) { return RunInChunks(input, chunkSize).output; }

const std::string kLoan = "1000\t12\t1\tyearly";
const std::string kAnswer = "1120.00\n";
const std::string kInvalidPrincipal = "0.00\tPrincipal is invalid (enter digital value please).\n";
const std::string kTooLong = "\terror: line longer than 1 MiB (1048576 bytes), skipped\n";
// These sizes run from single bytes up to 64 KiB, so a line end, a CR LF pair or the three-byte
// mark falls across two reads in some run.
const std::size_t kChunkSizes[] = {1, 2, 3, 5, 64, 1 << 16};

// The mark is dropped only as the first three bytes of the input. Anywhere else, doubled or cut
// short, its bytes stay in the principal, which is then invalid. A mark with nothing after it
// gives no line at all.
TEST(BatchStream, ByteOrderMarkOnlyAtTheVeryStart)
{
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string input, output;
    } cases[] = {
        {bom + kLoan + "\n", kAnswer},
        {bom + kLoan + "\r\n" + kLoan, kAnswer + kAnswer},
        {bom, ""},
        {bom + "\n", "\terror: expected 4 TAB-separated fields (principal, rate, term, period), got 1\n"},
        {bom + bom + kLoan + "\n", kInvalidPrincipal},
        {kLoan + "\n" + bom + kLoan + "\n", kAnswer + kInvalidPrincipal},
        {"\xEF\xBB" + kLoan + "\n", kInvalidPrincipal},       // not quite a mark: text
        {"\xEF" + kLoan + "\n", kInvalidPrincipal},
        {"\xEF\xBB", "\terror: expected 4 TAB-separated fields (principal, rate, term, period), got 1\n"},
        {" " + bom + kLoan + "\n", kInvalidPrincipal},
    };
    for (const auto& c : cases)
        for (const std::size_t size : kChunkSizes)
            EXPECT_EQ(Batch(c.input, size), c.output)
                << testing::PrintToString(c.input) << " in chunks of " << size;
}

TEST(BatchStream, LinesLongerThanTheLimitGetAnErrorLineOfTheirOwn)
{
    // A loan padded with leading spaces to exactly `length` bytes.
    const auto padded = [](std::size_t length) { return std::string(length - kLoan.size(), ' ') + kLoan; };
    // The limit counts the line's own bytes: neither the LF or CR LF that ends it nor a mark at
    // the start is part of it. A line over the limit is answered with one error line and makes the
    // run unclean.
    const std::size_t limit = LineSplitter::kMaxLine;
    const struct {
        std::string input, output;
        bool clean; // a skipped line is not
    } cases[] = {
        {padded(limit) + "\n" + kLoan + "\n", kAnswer + kAnswer, true},
        {padded(limit) + "\r\n" + kLoan + "\n", kAnswer + kAnswer, true}, // the CR is the line end's
        {padded(limit + 1) + "\n" + kLoan + "\n", kTooLong + kAnswer, false},
        {padded(limit + 1) + "\r\n" + kLoan + "\n", kTooLong + kAnswer, false},
        {padded(3 * limit) + "\n" + kLoan + "\n", kTooLong + kAnswer, false},
        {kLoan + "\n" + padded(limit + 1), kAnswer + kTooLong, false}, // no final line end
        {kLoan + "\n" + padded(limit + 2), kAnswer + kTooLong, false}, // skipped already when the input ends
        {kLoan + "\n" + padded(3 * limit), kAnswer + kTooLong, false},
        {kLoan + "\n" + padded(limit), kAnswer + kAnswer, true},
        {padded(limit + 1) + "\n" + padded(limit + 1) + "\n", kTooLong + kTooLong, false},
        {"\xEF\xBB\xBF" + padded(limit) + "\n", kAnswer, true}, // the mark is not counted
        {std::string(limit + 1, 'x'), kTooLong, false},
    };
    for (const auto& c : cases)
        for (const std::size_t size : {std::size_t{1000}, std::size_t{1} << 16, limit + 1, 4 * limit}) {
            // Chunks of limit + 1 and 4 * limit let a long line arrive in a single read, while the
            // smaller sizes split it over many.
            const auto run = RunInChunks(c.input, size);
            EXPECT_EQ(run.output, c.output) << c.input.size() << " bytes in chunks of " << size;
            EXPECT_EQ(run.clean, c.clean) << c.input.size() << " bytes in chunks of " << size;
        }
}

TEST(BatchStream, AnswersEveryCompleteLineBeforeReadingOnAndStopsAtTheFirstEnd)
{
    StringSink out;
    // The second loan is split over the first two reads, and the empty fourth read ends the input,
    // so the fifth is never asked for: four reads in all, each one after the lines it completes
    // are answered.
    ScriptedSource in({kLoan + "\n250", "000\t3.5\t25\tmonthly\n" + kLoan, "\n", "", kLoan + "\n"}, out.text);
    EXPECT_TRUE(vermada::cli::RunBatch(in, out, "."));
    const std::string second = "1251.56\n";
    EXPECT_EQ(in.answeredAtRead,
              (std::vector<std::string>{"", kAnswer, kAnswer + second, kAnswer + second + kAnswer}));
    EXPECT_EQ(out.text, kAnswer + second + kAnswer); // nothing after the end of input is read
}

TEST(BatchStream, ALineOfCtrlZEndsTheInputWhereThatIsTheRule)
{
    const std::string fields1 = "\terror: expected 4 TAB-separated fields (principal, rate, term, period), got 1\n";
    const std::string ctrlZ = "\x1A";
    const struct {
        std::string input, ended, ordinary; // the output with and without the rule
        bool endedClean;
    } cases[] = {
        {kLoan + "\n" + ctrlZ + "\r\n" + kLoan + "\n", kAnswer, kAnswer + fields1 + kAnswer, true},
        {kLoan + "\n" + ctrlZ + "\n" + kLoan, kAnswer, kAnswer + fields1 + kAnswer, true},
        {kLoan + "\r\n" + ctrlZ, kAnswer, kAnswer + fields1, true}, // the last line, without line end
        {ctrlZ + "\r\n" + kLoan.substr(0, 4), "", fields1 + fields1, true}, // nor a line begun after it
        {"\xEF\xBB\xBF" + ctrlZ + "\r\n" + kLoan + "\n", "", fields1 + kAnswer, true},
        {"1000\tabc\t1\tyearly\n" + ctrlZ + "\n", "\tRate is invalid (enter digital value please).\n",
         "\tRate is invalid (enter digital value please).\n" + fields1, false},
        // only a line that is Ctrl+Z alone
        {ctrlZ + ctrlZ + "\n" + kLoan + "\n", fields1 + kAnswer, fields1 + kAnswer, false},
        {" " + ctrlZ + "\n" + kLoan + "\n", fields1 + kAnswer, fields1 + kAnswer, false},
        {ctrlZ + "\r\r\n" + kLoan + "\n", fields1 + kAnswer, fields1 + kAnswer, false},
        {kLoan + ctrlZ + "\n" + kLoan + "\n", "\terror: unknown period \"yearly\\x1a\"\n" + kAnswer,
         "\terror: unknown period \"yearly\\x1a\"\n" + kAnswer, false},
    };
    // Each case runs with the rule on and off; the output is checked both ways and the status only
    // with the rule on. Under the rule, a line holding Ctrl+Z alone, ended by LF, CR LF or the end
    // of the input, ends it. A second Ctrl+Z, a leading space or an extra CR makes it an ordinary
    // one-field line.
    for (const auto& c : cases)
        for (const std::size_t size : kChunkSizes)
            for (const bool rule : {true, false}) {
                StringSink out;
                ScriptedSource in(Chunks(c.input, size), out.text);
                const bool clean = vermada::cli::RunBatch(in, out, ".", rule);
                EXPECT_EQ(out.text, rule ? c.ended : c.ordinary)
                    << testing::PrintToString(c.input) << " in chunks of " << size << (rule ? ", ended" : "");
                if (rule) {
                    EXPECT_EQ(clean, c.endedClean) << testing::PrintToString(c.input);
                }
            }

    // nothing after the line is read, as after an end of input
    StringSink out;
    // The Ctrl+Z line arrives in the second read and the third read is never asked for, as after
    // an empty read.
    ScriptedSource in({kLoan + "\n", ctrlZ + "\r\n", kLoan + "\n"}, out.text);
    EXPECT_TRUE(vermada::cli::RunBatch(in, out, ".", true));
    EXPECT_EQ(in.answeredAtRead, (std::vector<std::string>{"", kAnswer}));
    EXPECT_EQ(out.text, kAnswer);
}

} // namespace
