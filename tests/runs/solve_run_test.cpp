/*
 * Tests runs::RunSolve, which answers one of three questions (principal, rate or term) from an
 * amount in cents, two entry texts, payments per year and a decimal separator. Its outcome carries
 * messages with the entries to focus, an optional answer and an optional reason for having none.
 * Entry messages stop the solve before any answer or reason is sought. runs::AnswerLine turns an
 * answer into its written line, and QuestionNamed and QuestionNameList map the names typed for a
 * question.
 */
#include "runs/solve_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vermada {
namespace {

TEST(SolveRuns, AnEntryWithAMessageGetsNoAnswerAndTheEntrysMessages)
{
    using runs::Entry;
    using runs::Question;
    // For the principal question the two entries are the rate and the term, and each faulty one
    // adds a message and a focus move in entry order: -6 asks for a positive rate, the empty term
    // for a nonzero one.
    const auto principal = runs::RunSolve(Question::Principal, 59956, "-6", "", 12, ".");
    EXPECT_EQ(principal.messages, (std::vector<std::string>{"Enter please positive value for Rate",
                                                            "Enter please nonzero value for Term of Loan"}));
    EXPECT_EQ(principal.focusMoves, (std::vector<Entry>{Entry::Rate, Entry::Term}));
    EXPECT_FALSE(principal.answer);
    EXPECT_FALSE(principal.reason);

    // For the rate question the first entry is the principal, so its unreadable text is the one
    // reported.
    const auto rate = runs::RunSolve(Question::Rate, 59956, "1e5x", "30", 12, ".");
    EXPECT_EQ(rate.messages, (std::vector<std::string>{"Principal is invalid (enter digital value please)."}));
    EXPECT_EQ(rate.focusMoves, (std::vector<Entry>{Entry::Principal}));
    EXPECT_FALSE(rate.answer);

    const auto term = runs::RunSolve(Question::Term, 59956, "100000", "", 12, ".");
    EXPECT_EQ(term.messages, (std::vector<std::string>{"Enter please nonzero value for Rate"}));
    EXPECT_EQ(term.focusMoves, (std::vector<Entry>{Entry::Rate}));
    EXPECT_FALSE(term.answer);

    // An error leaves the reading: the term is not read, no answer, no reason.
    const auto beyond = runs::RunSolve(Question::Rate, 59956, "1e400", "", 12, ".");
    // The overflow is reported alone, with no entry to move the focus to.
    EXPECT_EQ(beyond.messages, (std::vector<std::string>{"Floating point overflow."}));
    EXPECT_TRUE(beyond.focusMoves.empty());
    EXPECT_FALSE(beyond.answer);
    EXPECT_FALSE(beyond.reason);
}

TEST(SolveRuns, ReadTheEntriesWithTheSeparator)
{
    using runs::Question;
    const struct {
        Question question;
        const char *first, *second;
        runs::SolveAnswer answer;
        const char* line;
    } cases[] = {
        {Question::Principal, "6,0", "30", runs::BorrowableUnits{100001}, "100001"},
        {Question::Rate, "100000,4", "30", DecimalRate{6, 0}, "6"},
        {Question::Rate, "100000", "30,0", DecimalRate{6, 0}, "6"},
        {Question::Term, "100000,4", "6,0", PaymentTerm{360, 59013}, "360\t590.13"},
    };
    for (const auto& c : cases) {
        // 59956 cents is an instalment of 599.56, and with "," as the separator the comma entries
        // read as decimals.
        const auto outcome = runs::RunSolve(c.question, 59956, c.first, c.second, 12, ",");
        EXPECT_TRUE(outcome.messages.empty()) << c.first << " " << c.second;
        ASSERT_TRUE(outcome.answer) << c.first << " " << c.second << ": " << outcome.reason.value_or("");
        EXPECT_EQ(*outcome.answer, c.answer);
        // A term's line is the payment count, a tab and the last payment, so 59013 cents is
        // written 590.13.
        EXPECT_EQ(runs::AnswerLine(*outcome.answer, ","), c.line);
    }
    // The rate's answer takes the separator it is written with.
    EXPECT_EQ(runs::AnswerLine(DecimalRate{55, 1}, ","), "5,5");
}

TEST(SolveRuns, ReasonsWhenThereIsNoAnswer)
{
    using runs::Question;
    const struct {
        Question question;
        std::int64_t amountCents;
        const char *first, *second;
        const char* reason;
    } cases[] = {
        // reads as -0, which passes the entry, but the rows take it as typed
        {Question::Term, 70000, "100000", "-1e-400", "the rate is negative"},
        {Question::Term, 50000, "100000", "6", "a payment of 500.00 never clears the loan: the interest alone is "
                                               "500.00 per instalment"},
        {Question::Rate, 50000, "1000", "1", "1 instalments of 500.00 pay back only 500.00 of 1000"},
        {Question::Principal, 59956, "0", "30", "the rate and term give no instalment"},
    };
    for (const auto& c : cases) {
        // Only the rate case uses one payment a year, so 1000 over one year is a single instalment
        // of 500.00; the 500.00 term case equals the monthly interest on 100000 at 6%.
        const auto outcome = runs::RunSolve(c.question, c.amountCents, c.first, c.second, c.question == Question::Rate ? 1 : 12, ".");
        EXPECT_TRUE(outcome.messages.empty()) << c.reason;
        EXPECT_FALSE(outcome.answer) << c.reason;
        EXPECT_EQ(outcome.reason, c.reason);
    }
}

TEST(QuestionNamed, ExactlyTheNamesAndNoPrefix)
{
    EXPECT_EQ(runs::QuestionNamed("principal"), runs::Question::Principal);
    EXPECT_EQ(runs::QuestionNamed("rate"), runs::Question::Rate);
    EXPECT_EQ(runs::QuestionNamed("term"), runs::Question::Term);
    // Matching is exact and case-sensitive: no prefix, plural, capital or surrounding space is
    // accepted.
    for (const char* other : {"", "r", "rat", "rates", "Rate", " rate", "princ"})
        EXPECT_FALSE(runs::QuestionNamed(other)) << '"' << other << '"';
    EXPECT_EQ(runs::QuestionNameList(), "principal, rate or term");
}

} // namespace
} // namespace vermada
