/*
 * Runs CalculateCommand against recording fields and a recording message sink. Each test checks
 * both the instalment the command returns and the log of messages and focus moves it leaves.
 * Calculate wires three fields named edPrincipal, edRate and edTerm into one run and formats the
 * cents with FormatInstalment; when the command returns no cents, the result stays empty. The
 * cases cover empty and invalid entries, the order in which checks report, both decimal
 * separators, doubles that are not exact, the x87 control word around a run, a separator that
 * changes while a message is shown, and platform floating-point errors that end the reading early.
 */
#include "runs/calculate_run.h"

#include "calc/errors.h"
#include "calc/instalment.h"
#include "recording_entry.h"
#include "x87_precision.h"

#include <gtest/gtest.h>

namespace vermada {
namespace {

using testing_support::Log;
using testing_support::RecordingField;
using testing_support::RecordingMessages;

// The result is empty when the command produced no cents. The same log is written by the message
// sink and by all three fields.
struct Run {
    std::optional<std::string> result;
    Log log;
};

Run Calculate(const std::string& principal, const std::string& rate, const std::string& term, int m,
              std::string_view separator = ".")
{
    Run run;
    // The sink and the fields share run.log, so messages and focus moves are interleaved in the
    // order the command makes them.
    RecordingMessages messages(run.log);
    RecordingField p("edPrincipal", principal, run.log), r("edRate", rate, run.log),
        t("edTerm", term, run.log);
    // The fields are passed in the order principal, rate, term. Only the cents are kept; the
    // entries record is dropped here.
    const auto cents = runs::CalculateCommand({p, r, t}, m, messages, separator).instalmentCents;
    if (cents)
        run.result = FormatInstalment(*cents);
    return run;
}

TEST(CalculateCommand, AllEmptyShowsThreeMessagesInOrderAndNoResult)
{
    const auto run = Calculate("", "", "", 1);
    // Each empty field gives its message and then a focus move to that field, in field order.
    EXPECT_EQ(run.log, (Log{"Enter please nonzero value for Principal", "focus edPrincipal",
                            "Enter please nonzero value for Rate", "focus edRate",
                            "Enter please nonzero value for Term of Loan", "focus edTerm"}));
    EXPECT_FALSE(run.result);
}

TEST(CalculateCommand, GoesOnAfterAFailedCheckWithWhatTheRecordHolds)
{
    // A failed check does not stop the run. The calculation goes on with what the record holds, so
    // an empty principal computes as 0 and shows 0.00.
    const auto noPrincipal = Calculate("", "12", "1", 12);
    EXPECT_EQ(noPrincipal.log, (Log{"Enter please nonzero value for Principal", "focus edPrincipal"}));
    EXPECT_EQ(noPrincipal.result, "0.00");

    const auto badRate = Calculate("1000", "abc", "1", 1);
    EXPECT_EQ(badRate.log, (Log{"Rate is invalid (enter digital value please).", "focus edRate"}));
    EXPECT_FALSE(badRate.result); // rate 0: 0 / 0

    // A negative principal is reported but still used in the calculation.
    const auto negative = Calculate("-1000", "12", "1", 1);
    EXPECT_EQ(negative.log, (Log{"Enter please positive value for Principal", "focus edPrincipal"}));
    EXPECT_EQ(negative.result, "-1119.99"); // rounded up, toward zero
}

TEST(CalculateCommand, Results)
{
    const struct {
        const char *principal, *rate, *term;
        int m;
        const char* separator;
        const char* result;
    } cases[] = {
        {"1000", "12", "1", 1, ".", "1120.00"},   {"1000", "5", "1", 1, ".", "1050.01"},
        {"300", "0.5", "0.5", 2, ".", "300.76"},  {"100000", "6", "30", 12, ".", "599.56"},
        {"1000", "10", "1", 365, ".", "2.88"},    {"300", "0,5", "0,5", 2, ",", "300.76"},
        {" 1e3 ", "1.2e1", "1", 1, ".", "1120.00"}, {"1000.5", "12", "1", 1, ".", "1120.00"},
        {"1001.5", "12", "1", 1, ".", "1122.24"},
        // terms whose n = m × T and rates whose r = R / m are not exact in
        // a double: the doubles nearest 1/3 and 1/6 years
        {"1000", "3", "0.333333333333333314829616256247390992939472198486328125", 3, ".", "1010.00"},
        {"300", "6.9", "0.1666666666666666574148081281236954964697360992431640625", 6, ".", "303.46"},
    };
    for (const auto& c : cases) {
        const auto run = Calculate(c.principal, c.rate, c.term, c.m, c.separator);
        EXPECT_TRUE(run.log.empty()) << c.principal << ' ' << c.rate << ' ' << c.term;
        EXPECT_EQ(run.result, c.result) << c.principal << ' ' << c.rate << ' ' << c.term;
    }
    // A zero rate or a zero term gives no instalment, even though a nonzero value was entered for
    // the other fields.
    EXPECT_FALSE(Calculate("1000", "0", "1", 1).result);
    EXPECT_FALSE(Calculate("1000", "12", "0", 1).result);
}

#if !VERMADA_SOFT_EXTENDED
// The run holds the x87 unit at full precision and rounding to nearest,
// whatever it was left in, and gives the old mode back.
TEST(CalculateCommand, RunsUnderItsFpuGuard)
{
    std::uint16_t original;
    __asm__ volatile("fnstcw %0" : "=m"(original));
    // Clearing 0x0F00 empties both the precision and the rounding fields of the control word.
    // 0x0200 then selects 53-bit precision, and 0x0C00 selects rounding toward zero.
    const std::uint16_t doublePrecisionTowardZero = (original & ~0x0F00) | 0x0200 | 0x0C00;
    __asm__ volatile("fldcw %0" : : "m"(doublePrecisionTowardZero));
    const auto run = Calculate("1000", "12", "1", 1);
    std::uint16_t after;
    __asm__ volatile("fnstcw %0" : "=m"(after));
    // The caller's word is restored before any expectation is checked, so a failure cannot leave
    // the rest of the test binary in this mode.
    __asm__ volatile("fldcw %0" : : "m"(original));
    EXPECT_EQ(run.result, "1120.00");
    // The word read after the run must equal the one set before it, which shows the run gave the
    // mode back.
    EXPECT_EQ(after, doublePrecisionTowardZero);
}
#endif

// Whatever precision the caller left the unit at, the run gives the
// figures of the unit's own, and leaves the caller's mode as it was.
TEST(CalculateCommand, SameFiguresWhateverPrecisionTheCallerLeft)
{
    // Large principals such as 9e15 and 1e16 with a tiny rate are cases where the precision of
    // intermediate results decides the last cents.
    const struct {
        const char *principal, *rate, *term;
        int m;
        const char* result;
    } cases[] = {
        {"245614", "7", "1", 1, "262806.99"},     {"1000", "12", "1", 1, "1120.00"},
        {"100000", "6", "30", 12, "599.56"},      {"1000", "10", "1", 365, "2.88"},
        {"300", "0.5", "0.5", 2, "300.76"},       {"1000", "12", "1.5", 1, "767.62"},
        {"2147483647", "10", "1", 1, "2362232011.71"},
        {"9000000000000000", "10", "1", 1, "9900000000000000.05"},
        {"123456789012", "3.75", "25", 26, "292803743.65"},
        {"1e16", "1e-5", "1", 1, "10000001000002889.58"},
        {"-1000", "12", "1", 1, "-1119.99"},
    };
    // Each precision in kCallerPrecisions is tried in turn, and every case must give the same
    // figures at each one.
    for (const int bits : testing_support::kCallerPrecisions) {
        const testing_support::UnitLeftAtPrecision unit(bits);
#if defined(__i386__) || defined(__x86_64__)
        // The control word is read once the unit has been set for this precision. It is compared
        // again after all the runs to show they left it unchanged.
        const std::uint16_t callers = testing_support::X87ControlWord();
#endif
        for (const auto& c : cases)
            EXPECT_EQ(Calculate(c.principal, c.rate, c.term, c.m).result, c.result)
                << c.principal << ' ' << c.rate << ' ' << c.term << ' ' << c.m << " at " << bits << " bits";
#if defined(__i386__) || defined(__x86_64__)
        EXPECT_EQ(testing_support::X87ControlWord(), callers);
#endif
    }
}

// A message box that changes the caller's separator while it is shown, as
// a locale change during its modal loop does.
class SeparatorChangingMessages final : public MessageSink {
public:
    SeparatorChangingMessages(std::string& separator, Log& log) : separator_(separator), log_(log) {}
    void ShowMessage(const std::string& text) override
    {
        log_.push_back(text);
        // 201 characters exceed any small-string buffer, so this assignment has to allocate. Any
        // view the command kept into the old text would then point at freed memory.
        separator_ = "." + std::string(200, '?'); // a new buffer: the old one is gone
    }

private:
    // Both members are references, so this object must not outlive the separator and the log it
    // was built on.
    std::string& separator_;
    Log& log_;
};

TEST(CalculateCommand, KeepsTheSeparatorItBeganWithWhileAMessageIsShown)
{
    std::string separator = ",";
    Log log;
    SeparatorChangingMessages messages(separator, log);
    // "1,5" is only read as 1.5 if the comma separator taken at the start is still used after the
    // message has replaced the string.
    RecordingField p("edPrincipal", "-1000", log), r("edRate", "12", log), t("edTerm", "1,5", log);
    const auto result = runs::CalculateCommand({p, r, t}, 1, messages, separator);
    EXPECT_EQ(log, (Log{"Enter please positive value for Principal", "focus edPrincipal"}));
    ASSERT_TRUE(result.instalmentCents);
    // The expected figure comes from the same inputs run with the "." separator, so the two must
    // match to the cent.
    EXPECT_EQ(FormatInstalment(*result.instalmentCents), Calculate("-1000", "12", "1.5", 1).result);
}

TEST(CalculateCommand, PlatformErrorLeavesTheRunBeforeLaterFieldsAreRead)
{
    const struct {
        const char *principal, *rate;
        const char* report;
        Log log;
        std::vector<runs::Entry> focusMoves;
    } cases[] = {
        {"1e400", "", "Floating point overflow.", {}, {}},
        {"1e19", "", "Invalid floating point operation.", {}, {}},
        {"", "1e400", "Floating point overflow.",
         {"Enter please nonzero value for Principal", "focus edPrincipal"}, {runs::Entry::Principal}},
    };
    for (const auto& c : cases) {
        Log log;
        RecordingMessages messages(log);
        RecordingField p("edPrincipal", c.principal, log), r("edRate", c.rate, log), t("edTerm", "", log);
        const auto run = runs::CalculateCommand({p, r, t}, 1, messages, ".");
        EXPECT_EQ(run.entries.errorReport, c.report) << c.principal << ' ' << c.rate;
        EXPECT_EQ(run.entries.focusMoves, c.focusMoves) << c.principal << ' ' << c.rate;
        EXPECT_FALSE(run.instalmentCents);
        EXPECT_EQ(log, c.log) << c.principal << ' ' << c.rate;
    }
}

// The focus moves the reading records are those the fields were given.
TEST(CalculateCommand, RecordsEachFocusMoveAsItsEntry)
{
    Log log;
    RecordingMessages messages(log);
    // Each field fails a different check, so all three messages and all three focus moves appear,
    // in field order.
    RecordingField p("edPrincipal", "", log), r("edRate", "x", log), t("edTerm", "-1", log);
    const auto run = runs::CalculateCommand({p, r, t}, 12, messages, ".");
    EXPECT_EQ(run.entries.focusMoves,
              (std::vector<runs::Entry>{runs::Entry::Principal, runs::Entry::Rate, runs::Entry::Term}));
    EXPECT_EQ(log, (Log{"Enter please nonzero value for Principal", "focus edPrincipal",
                        "Rate is invalid (enter digital value please).", "focus edRate",
                        "Enter please positive value for Term of Loan", "focus edTerm"}));
    // The negative term is reported but still kept in the record as read.
    EXPECT_EQ(run.entries.termYears, -1);
}

} // namespace
} // namespace vermada
