/*
 * Checks how the three loan entries are read. ReadEntries walks the fields in principal, rate,
 * term order, logging each message followed by the focus it moves to, and skips any field it isn't
 * given. ReadTextEntries stores values from texts: the principal in whole units, with 1000.5
 * giving 1000 and 1001.5 giving 1002, the rate as a fraction and the term in years. It puts an
 * error report after the field messages without moving focus. ReadNumberEntries, given doubles,
 * must agree in every output with ReadTextEntries on texts that read as those doubles.
 */
#include "runs/entries.h"
#include "runs/text_entries.h"

#include "recording_entry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vermada::runs {
namespace {

using testing_support::Log;
using testing_support::RecordingField;
using testing_support::RecordingMessages;

TEST(ReadEntries, ReadsOnlyTheFieldsGivenInTheLoansOrder)
{
    const struct {
        std::optional<const char*> principal, rate, term;
        Log log;
        // The entries whose field took focus, in order; an empty list means no message was raised.
        std::vector<Entry> focusMoves;
    } cases[] = {
        {"", "", "",
         {"Enter please nonzero value for Principal", "focus edPrincipal", "Enter please nonzero value for Rate",
          "focus edRate", "Enter please nonzero value for Term of Loan", "focus edTerm"},
         {Entry::Principal, Entry::Rate, Entry::Term}},
        // a question that takes the rate and the term
        {std::nullopt, "-6", "x",
         {"Enter please positive value for Rate", "focus edRate", "Term of Loan is invalid (enter digital value please).",
          "focus edTerm"},
         {Entry::Rate, Entry::Term}},
        {"-0.4", std::nullopt, "", {"Enter please positive value for Principal", "focus edPrincipal",
                                    "Enter please nonzero value for Term of Loan", "focus edTerm"},
         {Entry::Principal, Entry::Term}},
        {"1", "2", std::nullopt, {}, {}},
    };
    for (const auto& c : cases) {
        Log log;
        // Messages and fields write into the same log, so the expected order of message text and
        // focus lines is checked together.
        RecordingMessages messages(log);
        // The optionals own the fields for the whole read, so the pointers handed to EntryFields
        // stay valid; an absent case leaves its pointer unset and that field unread.
        std::optional<RecordingField> p, r, t;
        EntryFields fields;
        if (c.principal)
            fields.principal = &p.emplace("edPrincipal", *c.principal, log);
        if (c.rate)
            fields.rate = &r.emplace("edRate", *c.rate, log);
        if (c.term)
            fields.term = &t.emplace("edTerm", *c.term, log);
        // The last argument is the decimal separator.
        const auto read = ReadEntries(fields, messages, ".");
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(read.focusMoves, c.focusMoves);
        // Clean is expected to hold exactly when no focus moved.
        EXPECT_EQ(read.Clean(), c.focusMoves.empty());
    }
}

TEST(ReadEntries, ValuesAsTheRecordsHoldThem)
{
    const struct {
        const char *principal, *rate, *term;
        std::int64_t principalUnits;
        double rateFraction, termYears;
    } cases[] = {
        {"1000.5", "12", "1.5", 1000, 0.12, 1.5},
        {"1001.5", "5", "30", 1002, 0.05, 30},
        {"-0.4", "-6", "-1", 0, -0.06, -1}, // negatives keep their values
        {"abc", "", "1e3", 0, 0, 1000},     // no number stored: 0
    };
    for (const auto& c : cases) {
        // Only the stored values are checked here: a text with no number, like "abc" or an empty
        // rate, still stores 0.
        const auto read = ReadTextEntries({c.principal, c.rate, c.term}, ".");
        EXPECT_EQ(read.values.principalUnits, c.principalUnits) << c.principal;
        EXPECT_EQ(read.values.rateFraction, c.rateFraction) << c.rate;
        EXPECT_EQ(read.values.termYears, c.termYears) << c.term;
    }
}

TEST(ReadTextEntries, TheErrorReportComesLastAndMovesNoFocus)
{
    // The empty principal gives its message and focus; the rate overflows, which adds the report
    // and ends the read, so the term "x" raises nothing.
    const auto read = ReadTextEntries({"", "1e400", "x"}, ".");
    EXPECT_EQ(read.messages,
              (std::vector<std::string>{"Enter please nonzero value for Principal", "Floating point overflow."}));
    EXPECT_EQ(read.values.focusMoves, (std::vector<Entry>{Entry::Principal}));
    EXPECT_EQ(read.values.errorReport, "Floating point overflow.");
    EXPECT_TRUE(read.HasMessage());
}

// A number is stored as a text that reads as the same double: the same
// values, messages, focus moves and error report.
TEST(ReadNumberEntries, AsTheTextsThatReadAsTheSameDoubles)
{
    // An overflowing text such as "1e400" is matched by a given number of infinity with the same
    // sign.
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char *principalText, *rateText, *termText;
        std::optional<double> principal, rate, term;
    } cases[] = {
        {"1000.5", "12", "1.5", 1000.5, 12, 1.5},
        {"1001.5", "5", "30", 1001.5, 5, 30},
        {"0", "0.1", "0", 0, 0.1, 0},
        {"-0.4", "-6", "-1", -0.4, -6, -1},
        {"1e400", "x", "x", infinity, 1, 1}, // the error stops the reading
        {"5", "-1e400", "x", 5, -infinity, 1},
        {"9223372036854775808", "6", "30", 9223372036854775808.0, 6, 30}, // 2^63 units do not round
        {"9223372036854774784", "6", "30", 9223372036854774784.0, 6, 30}, // the largest that does
    };
    // Every output of the two readers is compared, each failure labelled by the text that fed that
    // column.
    for (const auto& c : cases) {
        const auto texts = ReadTextEntries({c.principalText, c.rateText, c.termText}, ".");
        const auto numbers = ReadNumberEntries({c.principal, c.rate, c.term});
        EXPECT_EQ(numbers.messages, texts.messages) << c.principalText;
        EXPECT_EQ(numbers.values.focusMoves, texts.values.focusMoves) << c.principalText;
        EXPECT_EQ(numbers.values.errorReport, texts.values.errorReport) << c.principalText;
        EXPECT_EQ(numbers.values.principalUnits, texts.values.principalUnits) << c.principalText;
        EXPECT_EQ(numbers.values.rateFraction, texts.values.rateFraction) << c.rateText;
        EXPECT_EQ(numbers.values.termYears, texts.values.termYears) << c.termText;
    }
    // only the numbers given are read
    const auto rateOnly = ReadNumberEntries({std::nullopt, -1, std::nullopt});
    // With only the rate given, -1 raises the rate's own message and focus and nothing for the
    // principal and term.
    EXPECT_EQ(rateOnly.messages, std::vector<std::string>{"Enter please positive value for Rate"});
    EXPECT_EQ(rateOnly.values.focusMoves, std::vector<Entry>{Entry::Rate});
}

} // namespace
} // namespace vermada::runs
