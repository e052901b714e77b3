/*
 * Checks that the runs a front-end calls give answers that don't depend on the x87 unit's
 * precision, that they hand the caller's control word back, and how schedule runs refuse. Each
 * entry point is a named closure that reduces its run to one string. The test runs each closure
 * once as a reference and again with the unit left at each caller precision. Fingerprint turns
 * schedule and solve outcomes into such strings: messages one per line, then the table text, the
 * answer line or the refusal reason.
 */
#include "runs/calculate_run.h"
#include "runs/loan_run.h"
#include "runs/schedule_text.h"
#include "runs/solve_run.h"
#include "runs/text_entries.h"

#include "calc/instalment.h"
#include "calc/payment_dates.h"
#include "x87_precision.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vermada::runs {
namespace {

using namespace std::chrono;

// Two outcomes give the same string only when their messages and their table or refusal reason
// agree.
std::string Fingerprint(const ScheduleOutcome& outcome)
{
    std::string text;
    for (const auto& message : outcome.messages)
        text += message + '\n';
    if (const auto* refusal = std::get_if<Refusal>(&outcome.table))
        return text + "refused: " + refusal->reason;
    return text + ScheduleText(std::get<Schedule>(outcome.table), ScheduleFormat::Text);
}

std::string Fingerprint(const SolveOutcome& outcome)
{
    std::string text;
    for (const auto& message : outcome.messages)
        text += message + '\n';
    if (outcome.answer)
        text += AnswerLine(*outcome.answer, ".");
    // A solve with no reason adds nothing after the answer.
    return text + outcome.reason.value_or("");
}

struct EntryPoint {
    const char* name;
    std::function<std::string()> run;
};

// Every run a front-end calls, each on a loan whose figures change when the
// unit rounds to fewer bits than its own.
const std::vector<EntryPoint>& EntryPoints()
{
    // Built once on first call; the figures are fixed, so every call of a closure should give the
    // same string.
    static const std::vector<EntryPoint> points{
        {"RunLoan", [] { return RunLoan("245614", "7", "1", 1, ".").result.value_or("none"); }},
        {"CalculateCommand",
         [] {
             TextField p("245614"), r("7"), t("1");
             std::vector<std::string> messages;
             CollectedMessages sink(messages);
             // A term of 1 year at 1 instalment a year gives a single instalment; a run with no
             // instalment prints "none".
             const auto cents = CalculateCommand({p, r, t}, 1, sink, ".").instalmentCents;
             return cents ? FormatInstalment(*cents) : "none";
         }},
        {"RunSchedule", [] { return Fingerprint(RunSchedule("245614", "7", "1", 1, ".")); }},
        {"RunSchedule with extra and dates",
         [] {
             return Fingerprint(RunSchedule("1000000", "7", "30", 12, ".",
                                            {12345, year_month_day{year{2027}, January, day{31}}}));
         }},
        {"RunPaymentSchedule", [] { return Fingerprint(RunPaymentSchedule("100000", "6", 12, ".", 70000, {})); }},
        {"RunSolve principal", [] { return Fingerprint(RunSolve(Question::Principal, 100000, "5", "10", 12, ".")); }},
        {"RunSolve rate", [] { return Fingerprint(RunSolve(Question::Rate, 59956, "100000", "30", 12, ".")); }},
        {"RunSolve term", [] { return Fingerprint(RunSolve(Question::Term, 70000, "100000", "6", 12, ".")); }},
        {"ReadTextEntries",
         [] {
             const auto read = ReadTextEntries({"245614.5", "0.1", "1"}, ".").values;
             // Printing the rounded principal and whether the rate fraction is exactly 0.001 lets
             // a precision change in either reading show up.
             return std::to_string(read.principalUnits) + ' ' + std::to_string(read.rateFraction == 0.001);
         }},
    };
    return points;
}

// Whatever precision the caller left the x87 unit at, each run answers as
// at the unit's own, and gives the caller's mode back.
TEST(Runs, EachEntryPointAnswersAtTheUnitsOwnPrecision)
{
    for (const auto& point : EntryPoints()) {
        // The reference answer, taken before the precision is changed.
        const std::string own = point.run();
        for (const int bits : testing_support::kCallerPrecisions) {
            // Lives for this pass of the loop, so each run below sees the unit left at the given
            // bits.
            const testing_support::UnitLeftAtPrecision unit(bits);
#if defined(__i386__) || defined(__x86_64__)
            // The word is read after the precision is set, so the check after the run asks that
            // the run restored the caller's mode, not some default.
            const std::uint16_t callers = testing_support::X87ControlWord();
#endif
            EXPECT_EQ(point.run(), own) << point.name << " at " << bits << " bits";
#if defined(__i386__) || defined(__x86_64__)
            EXPECT_EQ(testing_support::X87ControlWord(), callers) << point.name;
#endif
        }
    }
}

TEST(RunPaymentSchedule, RefusesAPrincipalBeyondTheRangeOfCents)
{
    // 2^63 - 1 cents is 92233720368547758.07 units; these read exactly
    const struct {
        const char* principal;
        const char* reason;
    } cases[] = {
        {"200000000000000000", "the principal lies beyond the 64-bit range of cents"},
        {"92233720368547776", "the principal lies beyond the 64-bit range of cents"},
        // in range: the payment is what fails
        {"92233720368546816",
         "a payment of 100000000000000.00 never clears the loan: the interest alone is 461168601842734.08 per "
         "instalment"},
    };
    for (const auto& c : cases) {
        // The payment is 10000000000000000 cents, 100000000000000.00. On the in-range principal
        // the first interest is 9223372036854681600 cents × 6 / 1200 = 46116860184273408 cents,
        // 461168601842734.08, which is more than the payment.
        const auto outcome = RunPaymentSchedule(c.principal, "6", 12, ".", 10000000000000000, {});
        // These entries are valid, so the refusal comes with no message.
        EXPECT_TRUE(outcome.messages.empty());
        ASSERT_TRUE(std::holds_alternative<Refusal>(outcome.table)) << c.principal;
        EXPECT_EQ(std::get<Refusal>(outcome.table).reason, c.reason) << c.principal;
    }
}

TEST(RunSchedule, ALoanWithAnyMessageGetsNoTable)
{
    const struct {
        const char *principal, *rate, *term;
        std::vector<Entry> focusMoves;
    } cases[] = {
        {"", "6", "30", {Entry::Principal}},
        {"100000", "-6", "30", {Entry::Rate}},
        {"1e400", "", "", {}}, // the error report, no field
    };
    // A principal of 1e400 raises only the overflow report, so there is one message and no focus
    // move.
    for (const auto& c : cases) {
        const auto outcome = RunSchedule(c.principal, c.rate, c.term, 12, ".");
        EXPECT_EQ(outcome.focusMoves, c.focusMoves) << c.principal;
        EXPECT_EQ(outcome.messages.size(), 1u) << c.principal;
        ASSERT_TRUE(std::holds_alternative<Refusal>(outcome.table));
        EXPECT_EQ(std::get<Refusal>(outcome.table).reason, "an entry has a message");
    }
    // A payment schedule refuses in the same way when its rate entry has a message.
    const auto payment = RunPaymentSchedule("100000", "x", 12, ".", 70000, {});
    EXPECT_EQ(payment.focusMoves, (std::vector<Entry>{Entry::Rate}));
    EXPECT_EQ(std::get<Refusal>(payment.table).reason, "an entry has a message");
}

} // namespace
} // namespace vermada::runs
