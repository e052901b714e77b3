/*
 * Checks how TIntVal and TFloatVal read an entry field. The checks cover the values stored, the
 * whole number, and the messages and focus moves, which land in one Log in order. They also cover
 * the decimal separator, the FloatingPointError raised for values out of range, and the rule
 * ErrorReportText follows for a full stop.
 */
#include "calc/entry_values.h"

#include "calc/errors.h"
#include "recording_entry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vermada {
namespace {

using testing_support::Log;
using testing_support::RecordingField;
using testing_support::RecordingMessages;

struct ReadCase {
    std::string text;
    double value;       // Value after reading
    std::int64_t whole; // IntValue after reading
    Log shown;          // messages and focus moves, in order
};

// Printing only the text makes gtest name a failing case by its input.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadPrincipal : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadPrincipal, ValueMessageAndFocus)
{
    const auto& c = GetParam();
    Log log;
    RecordingMessages messages(log);
    RecordingField field("edPrincipal", c.text, log);
    // The second argument is the decimal separator, as the separator test below shows.
    TIntVal record(messages, ".");
    record.ReadField("Principal", field);
    EXPECT_EQ(record.Value, c.value);
    // EXPECT_EQ finds -0.0 equal to 0, so the sign bit is compared on its own for the "-0" case.
    EXPECT_EQ(std::signbit(record.Value), std::signbit(c.value));
    EXPECT_EQ(record.IntValue, c.whole);
    EXPECT_EQ(log, c.shown);
}

// Each failed read leaves its message followed by a focus move to the field.
const Log kEmpty{"Enter please nonzero value for Principal", "focus edPrincipal"};
const Log kInvalid{"Principal is invalid (enter digital value please).", "focus edPrincipal"};
const Log kNegative{"Enter please positive value for Principal", "focus edPrincipal"};

// Text that is blank or made only of NUL bytes counts as empty. The whole value rounds half to
// even: 1000.5 gives 1000, 1001.5 gives 1002 and -2.5 gives -2. A negative value is still stored
// after its message.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadPrincipal,
    testing::Values(ReadCase{"", 0, 0, kEmpty}, ReadCase{"   ", 0, 0, kEmpty},
                    ReadCase{"\t\r\n", 0, 0, kEmpty}, ReadCase{std::string("\0\0", 2), 0, 0, kEmpty},
                    ReadCase{"0", 0, 0, {}}, ReadCase{"-0", -0.0, 0, {}}, ReadCase{" 42 ", 42, 42, {}}, ReadCase{"4 ", 4, 4, {}},
                    ReadCase{".", 0, 0, {}}, ReadCase{"1e3", 1000, 1000, {}},
                    ReadCase{"1000.5", 1000.5, 1000, {}}, ReadCase{"1001.5", 1001.5, 1002, {}},
                    ReadCase{"12abc", 0, 0, kInvalid}, ReadCase{"1 000", 0, 0, kInvalid},
                    ReadCase{"--5", 0, 0, kInvalid}, ReadCase{"1e5000", 0, 0, kInvalid},
                    // trimmed for emptiness, but read untrimmed
                    ReadCase{"\t42", 0, 0, kInvalid},
                    // code 33 is no blank: not empty, but invalid
                    ReadCase{"!", 0, 0, kInvalid},
                    ReadCase{"-0.4", -0.4, 0, kNegative}, ReadCase{"-2.5", -2.5, -2, kNegative},
                    ReadCase{"-1e18", -1e18, -1000000000000000000, kNegative},
                    // the full 64-bit whole number, not its low 32 bits
                    ReadCase{"4294967297", 4294967297.0, 4294967297, {}},
                    ReadCase{"9223372036854774784", 9223372036854774784.0, 9223372036854774784, {}}));

TEST(ReadField, MessagesNameTheLabel)
{
    Log log;
    RecordingMessages messages(log);
    // All three records write to one log, so the expected sequence checks the order across calls
    // as well.
    RecordingField empty("edTerm", "", log), bad("edRate", "x", log), negative("edTerm", "-1", log);
    TFloatVal a(messages, "."), b(messages, "."), c(messages, ".");
    a.ReadField("Term of Loan", empty);
    b.ReadField("Rate", bad);
    c.ReadField("Term of Loan", negative);
    EXPECT_EQ(log, (Log{"Enter please nonzero value for Term of Loan", "focus edTerm",
                        "Rate is invalid (enter digital value please).", "focus edRate",
                        "Enter please positive value for Term of Loan", "focus edTerm"}));
    // A negative entry keeps its value; only the message marks it.
    EXPECT_EQ(c.Value, -1);
}

TEST(ReadField, SeparatorDecidesWhatIsANumber)
{
    Log log;
    RecordingMessages messages(log);
    RecordingField comma("edRate", "1,5", log), point("edRate", "1.5", log);
    // Both records use a comma, so "1.5" is invalid and leaves Value at 0.
    TFloatVal withComma(messages, ","), withPoint(messages, ",");
    withComma.ReadField("Rate", comma);
    withPoint.ReadField("Rate", point);
    EXPECT_EQ(withComma.Value, 1.5);
    EXPECT_EQ(withPoint.Value, 0);
    EXPECT_EQ(log, (Log{"Rate is invalid (enter digital value please).", "focus edRate"}));
}

TEST(ReadField, PlatformErrors)
{
    Log log;
    RecordingMessages messages(log);
    struct Case {
        std::string text;
        std::string report;
    };
    // The last three are beyond the int64 range that the rounding accepts, -2^63 included, so they
    // fail as an invalid operation, not an overflow.
    const Case cases[] = {
        {"1e400", "Floating point overflow."},
        {"-1e309", "Floating point overflow."},
        {"9223372036854775808", "Invalid floating point operation."},
        {"-9223372036854775808", "Invalid floating point operation."},
        {"1e19", "Invalid floating point operation."},
    };
    for (const auto& c : cases) {
        RecordingField field("edPrincipal", c.text, log);
        TIntVal record(messages, ".");
        try {
            record.ReadField("Principal", field);
            // Reaching this line means the read returned normally, which counts as a failure for
            // that case.
            ADD_FAILURE() << c.text << " raised nothing";
        } catch (const FloatingPointError& e) {
            // The exception text passes through ErrorReportText, which adds the full stop seen in
            // the expected reports.
            EXPECT_EQ(ErrorReportText(e.what()), c.report) << c.text;
        }
    }
    // -1e309 overflows before its sign is looked at; -2^63 is a double, so
    // its sign is told before the rounding fails
    EXPECT_EQ(log, (Log{"Enter please positive value for Principal", "focus edPrincipal"}));
    // a value that rounds to DBL_MAX is no overflow
    RecordingField nearMax("edRate", "1.7976931348623158e308", log);
    TFloatVal rate(messages, ".");
    rate.ReadField("Rate", nearMax);
    EXPECT_EQ(rate.Value, 1.7976931348623157e308);
}

// A full stop is added only when the last character sorts above '.'; an empty text stays empty.
TEST(ErrorReportText, FullStopOnlyAfterCharactersAboveIt)
{
    EXPECT_EQ(ErrorReportText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(ErrorReportText("Done."), "Done.");
    EXPECT_EQ(ErrorReportText("Why?"), "Why?.");   // '?' sorts after '.'
    EXPECT_EQ(ErrorReportText("Stop!"), "Stop!");  // '!' sorts before it
    EXPECT_EQ(ErrorReportText("a-"), "a-");
    EXPECT_EQ(ErrorReportText(""), "");
}

} // namespace
} // namespace vermada
