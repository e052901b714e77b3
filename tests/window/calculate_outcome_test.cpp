/*
 * Checks what CalculateInWindow returns for three entry fields, a count of periods per year and a
 * decimal separator: a result to show, a result field to clear, or an error text to report.
 * RecordingField and RecordingMessages write every message and focus call into one shared Log, so
 * each case compares both the outcome and the exact order of those side effects. FailingField
 * stands in for a field whose reading throws, to check how an error of the run becomes a report.
 */
#include "window/calculate_outcome.h"

#include "calc/recording_entry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace vermada::window {

// Prints an outcome in gtest failure messages; a variant holding neither ShowResult nor
// ReportError is printed as "clear".
std::ostream& operator<<(std::ostream& out, const CalculateOutcome& outcome)
{
    if (const auto* show = std::get_if<ShowResult>(&outcome))
        return out << "show \"" << show->text << '"';
    if (const auto* report = std::get_if<ReportError>(&outcome))
        return out << "report \"" << report->text << '"';
    return out << "clear";
}

namespace {

using testing_support::Log;
using testing_support::RecordingField;
using testing_support::RecordingMessages;

// A field whose reading fails as no entry does: the window reports it all
// the same.
class FailingField final : public EntryField {
public:
    explicit FailingField(std::string what) : what_(std::move(what)) {}
    // Throws with the given text on every read, so the error reaches CalculateInWindow from the
    // first field it reads.
    std::string_view Text() override { throw std::runtime_error(what_); }
    void SetFocus() override {}

private:
    std::string what_;
};

TEST(CalculateOutcome, ShowsTheResultClearsForNoneAndReportsAnEntryBeyondRange)
{
    const struct {
        const char *principal, *rate, *term;
        int periodsPerYear;
        const char* separator;
        CalculateOutcome outcome;
        // The messages and focus calls expected, in the order they happen.
        Log log;
    } cases[] = {
        {"1000", "12", "1", 1, ".", ShowResult{"1120.00"}, {}},
        {"100000", "6", "30", 12, ".", ShowResult{"599.56"}, {}},
        {"300", "0,5", "0,5", 2, ",", ShowResult{"300.76"}, {}},
        // A failed check goes on with what the record holds.
        {"", "12", "1", 12, ".", ShowResult{"0.00"},
         {"Enter please nonzero value for Principal", "focus edPrincipal"}},
        // No result: the field is emptied, whatever it showed.
        {"1000", "0", "1", 1, ".", ClearResult{}, {}}, // 0 / 0
        {"1000", "abc", "1", 1, ".", ClearResult{}, {"Rate is invalid (enter digital value please).", "focus edRate"}},
        {"", "", "", 1, ".", ClearResult{},
         {"Enter please nonzero value for Principal", "focus edPrincipal", "Enter please nonzero value for Rate",
          "focus edRate", "Enter please nonzero value for Term of Loan", "focus edTerm"}},
        // Beyond the range: the error report, with its full stop.
        {"1e400", "12", "1", 1, ".", ReportError{"Floating point overflow."}, {}},
        {"1e19", "12", "1", 1, ".", ReportError{"Invalid floating point operation."}, {}},
        {"1000", "1e400", "1", 1, ".", ReportError{"Floating point overflow."}, {}},
        {"1000", "12", "1e400", 1, ".", ReportError{"Floating point overflow."}, {}},
    };
    // 1120.00 is 1000 × 1.12, one yearly payment; the "," separator is what lets "0,5" be read as
    // a half.
    for (const auto& c : cases) {
        // A fresh Log each case, so one case's messages never show up in the next.
        Log log;
        RecordingMessages messages(log);
        RecordingField principal("edPrincipal", c.principal, log), rate("edRate", c.rate, log),
            term("edTerm", c.term, log);
        EXPECT_EQ(CalculateInWindow({principal, rate, term}, c.periodsPerYear, messages, c.separator), c.outcome)
            << c.principal << " / " << c.rate << " / " << c.term;
        EXPECT_EQ(log, c.log) << c.principal << " / " << c.rate << " / " << c.term;
    }
}

TEST(CalculateOutcome, AnyErrorOfTheRunIsReportedWithTheFullStopRule)
{
    const struct {
        const char* what;
        const char* report;
    } cases[] = {
        {"Out of memory", "Out of memory."},
        {"Out of memory.", "Out of memory."},
        {"Out of memory!", "Out of memory!"}, // sorts before "."
        {"", ""},
    };
    for (const auto& c : cases) {
        Log log;
        RecordingMessages messages(log);
        FailingField principal(c.what);
        RecordingField rate("edRate", "12", log), term("edTerm", "1", log);
        // The report comes back as the outcome alone: the empty log shows no message box and no
        // focus change; an empty text stays empty, and "!" keeps its mark without a full stop.
        EXPECT_EQ(CalculateInWindow({principal, rate, term}, 1, messages, "."), CalculateOutcome{ReportError{c.report}})
            << c.what;
        EXPECT_TRUE(log.empty());
    }
}

} // namespace
} // namespace vermada::window
