// vermada-calc --solve run as a process: the answer on standard output, or
// the reason on standard error and status 1; a bad amount is a usage error.

#include "run_calc.h"
#include "run_process.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using vermada::testing_support::RunCalc;
// Arguments after the program name, then the expected exit status and the exact standard output
// and standard error.
struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
};

// Each argument followed by a space, so a failure shows which command it came from.
void ExpectRuns(const Case& c)
{
    const auto r = RunCalc(c.args);
    std::string line;
    for (const auto& arg : c.args)
        line += arg + ' ';
    EXPECT_EQ(r.status, c.status) << line;
    EXPECT_EQ(r.out, c.out) << line;
    EXPECT_EQ(r.err, c.err) << line;
}

TEST(Solve, AnswersOnStdout)
{
    const Case cases[] = {
        {{"--solve", "principal", "--instalment", "599.56", "6", "30", "monthly"}, 0, "100001\n", ""},
        {{"--solve=principal", "--instalment=599.55", "6", "30", "12"}, 0, "99999\n", ""},
        {{"--solve", "principal", "--instalment", "0", "6", "30", "monthly"}, 0, "0\n", ""},
        {{"--solve", "rate", "--instalment", "599.56", "100000", "30", "monthly"}, 0, "6\n", ""},
        {{"--solve", "rate", "--instalment", "600", "100000", "30", "monthly"}, 0, "6.0069\n", ""},
        {{"--decimal-separator=,", "--solve", "rate", "--instalment", "600", "100000", "30", "monthly"}, 0,
         "6,0069\n", ""},
        {{"--solve", "rate", "--instalment", "277.78", "100000", "30", "monthly"}, 0, "0.00001\n", ""},
        {{"--solve", "rate", "--instalment", "299.19", "100000", "30", "monthly"}, 0, "0.5\n", ""},
        {{"--decimal-separator=,", "--solve", "rate", "--instalment", "299,19", "100000", "30", "monthly"}, 0,
         "0,5\n", ""},
        {{"--solve", "term", "--instalment", "599.56", "100000", "6", "monthly"}, 0, "360\t590.13\n", ""},
        {{"--solve", "term", "--instalment", "700", "100000", "6", "monthly"}, 0, "252\t125.15\n", ""},
        {{"--decimal-separator=,", "--solve", "term", "--instalment", "1000,5", "1000", "0,5", "yearly"}, 0,
         "2\t4.52\n", ""},
        {{"--solve", "term", "--instalment", "0.01", "1000", "0", "monthly"}, 0, "100000\t0.01\n", ""},
    };
    for (const auto& c : cases)
        ExpectRuns(c);
}

// Status 1 with nothing on standard output. Reasons from the question are prefixed "vermada-calc:
// ". For example, 360 × 200.00 = 72000.00 falls short, and 100000 at 6 % / 12 costs 500.00 of
// interest per instalment. The entries' own messages come unprefixed.
TEST(Solve, ImpossibleQuestionsSayWhyOnStderr)
{
    const Case cases[] = {
        {{"--solve", "rate", "--instalment", "200", "100000", "30", "monthly"}, 1, "",
         "vermada-calc: 360 instalments of 200.00 pay back only 72000.00 of 100000\n"},
        {{"--solve", "rate", "--instalment", "500", "1000", "1", "yearly"}, 1, "",
         "vermada-calc: 1 instalments of 500.00 pay back only 500.00 of 1000\n"},
        // the entry reads -0 without a message; the rows take the rate as typed
        {{"--solve", "term", "--instalment", "700", "100000", "-1e-400", "monthly"}, 1, "",
         "vermada-calc: the rate is negative\n"},
        {{"--solve", "term", "--instalment", "500", "100000", "6", "monthly"}, 1, "",
         "vermada-calc: a payment of 500.00 never clears the loan: the interest alone is 500.00 per instalment\n"},
        {{"--solve", "term", "--instalment", "0.01", "1001", "0", "monthly"}, 1, "",
         "vermada-calc: more than 100000 payments\n"},
        {{"--solve", "principal", "--instalment", "599.56", "0", "30", "monthly"}, 1, "",
         "vermada-calc: the rate and term give no instalment\n"},
        {{"--solve", "principal", "--instalment", "9999999999999999", "6", "30", "monthly"}, 1, "",
         "vermada-calc: the principal would be more than 9007199254740992\n"},
        {{"--solve", "rate", "--instalment", "69999999999999999.99", "1152921504606846976", "30", "monthly"}, 1,
         "",
         "vermada-calc: no rate gives an instalment of 69999999999999999.99 exactly: 72.85838594667561 gives "
         "69999999999999992.22 and 72.85838594667562 gives 70000000000000016.22\n"},
        // the entries' own messages, as the calculation gives them
        {{"--solve", "principal", "--instalment", "599.56", "-6", "", "monthly"}, 1, "",
         "Enter please positive value for Rate\nEnter please nonzero value for Term of Loan\n"},
        {{"--solve", "rate", "--instalment", "599.56", "1e400", "30", "monthly"}, 1, "", "Floating point overflow.\n"},
        {{"--solve", "term", "--instalment", "599.56", "100000", "x", "monthly"}, 1, "",
         "Rate is invalid (enter digital value please).\n"},
    };
    for (const auto& c : cases)
        ExpectRuns(c);
}

// Status 2, with the message followed by the help hint.
TEST(Solve, UsageErrorsNameWhatIsWrong)
{
    const std::string more = "Try 'vermada-calc --help' for more information.\n";
    const Case cases[] = {
        {{"--solve", "payment", "--instalment", "1", "6", "30", "monthly"}, 2, "",
         "vermada-calc: unknown question 'payment': --solve takes principal, rate or term\n" + more},
        // a name's start is no name
        {{"--solve", "r", "--instalment", "1", "100000", "30", "monthly"}, 2, "",
         "vermada-calc: unknown question 'r': --solve takes principal, rate or term\n" + more},
        {{"--solve=", "--instalment", "1", "100000", "30", "monthly"}, 2, "",
         "vermada-calc: unknown question '': --solve takes principal, rate or term\n" + more},
        {{"--solve", "rate", "100000", "30", "monthly"}, 2, "", "vermada-calc: --solve needs --instalment AMOUNT\n" + more},
        {{"--instalment", "1", "100000", "30", "monthly"}, 2, "",
         "vermada-calc: --instalment is the amount of a question: it needs --solve\n" + more},
        {{"--solve", "rate", "--instalment", "1", "--schedule", "100000", "30", "monthly"}, 2, "",
         "vermada-calc: --solve cannot be combined with --batch or --schedule\n" + more},
        {{"--solve", "rate", "--instalment", "1", "100000", "30"}, 2, "",
         "vermada-calc: expected PRINCIPAL TERM PERIOD, got 2 arguments\n" + more},
        {{"--solve", "term", "--instalment", "1", "100000", "6", "30", "monthly"}, 2, "",
         "vermada-calc: expected PRINCIPAL RATE PERIOD, got 4 arguments\n" + more},
        {{"--solve", "principal", "--instalment", "1", "6", "30", "hourly"}, 2, "",
         "vermada-calc: unknown period 'hourly'\n" + more},
    };
    for (const auto& c : cases)
        ExpectRuns(c);
    // AMOUNT is money: whole units, the entries' separator, one or two digits
    for (const std::string amount : {"599.567", "-599.56", " 599", "599.", ".5", "5e2", "599,56", "", "x"}) {
        const auto r = RunCalc({"--solve", "principal", "--instalment", amount, "6", "30", "monthly"});
        EXPECT_EQ(r.status, 2) << amount;
        EXPECT_EQ(r.out, "") << amount;
        // rfind at position 0 checks only that the message starts with the quoted amount.
        EXPECT_EQ(r.err.rfind("vermada-calc: invalid amount '" + amount + "'", 0), 0u) << amount << r.err;
    }
    // A result pasted back reads where the entries take "," too.
    const auto pasted = RunCalc({"--decimal-separator=,", "--solve", "principal", "--instalment", "599.56", "6", "30", "12"});
    EXPECT_EQ(pasted.status, 0);
    EXPECT_EQ(pasted.out, RunCalc({"--decimal-separator=,", "--solve", "principal", "--instalment", "599,56", "6", "30",
                                   "12"}).out);
    EXPECT_EQ(pasted.out, "100001\n");
}

} // namespace
