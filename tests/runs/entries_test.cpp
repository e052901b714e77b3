#include "runs/entries.h"
#include "runs/text_entries.h"

#include "recording_entry.h"

#include <gtest/gtest.h>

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
        RecordingMessages messages(log);
        std::optional<RecordingField> p, r, t;
        EntryFields fields;
        if (c.principal)
            fields.principal = &p.emplace("edPrincipal", *c.principal, log);
        if (c.rate)
            fields.rate = &r.emplace("edRate", *c.rate, log);
        if (c.term)
            fields.term = &t.emplace("edTerm", *c.term, log);
        const auto read = ReadEntries(fields, messages, ".");
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(read.focusMoves, c.focusMoves);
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
        const auto read = ReadTextEntries({c.principal, c.rate, c.term}, ".");
        EXPECT_EQ(read.values.principalUnits, c.principalUnits) << c.principal;
        EXPECT_EQ(read.values.rateFraction, c.rateFraction) << c.rate;
        EXPECT_EQ(read.values.termYears, c.termYears) << c.term;
    }
}

TEST(ReadTextEntries, TheErrorReportComesLastAndMovesNoFocus)
{
    const auto read = ReadTextEntries({"", "1e400", "x"}, ".");
    EXPECT_EQ(read.messages,
              (std::vector<std::string>{"Enter please nonzero value for Principal", "Floating point overflow."}));
    EXPECT_EQ(read.values.focusMoves, (std::vector<Entry>{Entry::Principal}));
    EXPECT_EQ(read.values.errorReport, "Floating point overflow.");
    EXPECT_TRUE(read.HasMessage());
}

} // namespace
} // namespace vermada::runs
