// Which usage error vermada-calc names when a command line breaks more
// than one rule: each case breaks two or more, the one said is the first
// in the order the rules are checked.

#include "run_calc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vermada::testing_support::RunCalc;

// Every case exits with 2, writes nothing to standard output and puts one problem between the
// "vermada-calc: " prefix and the --help hint. "--bogus --solve x" names the option and "--solve x
// --bogus" names the question, because options are checked as they are read, left to right.
TEST(UsageErrors, TheFirstRuleBrokenIsTheOneNamed)
{
    const std::string advice = ": type the amount as digits, with at most two decimals, for example 1500 or 1500.00 "
                               "(no thousands separators or currency signs)";
    // Said of --payment, --extra or --first-payment without --schedule, even with --batch: in
    // "--batch --payment x 1" it comes before the batch's rule against entries, and beside --solve
    // it ends in ", not --solve".
    const std::string both = "--payment, --extra and --first-payment are questions of the table: they need --schedule";
    // --csv without --schedule is named before --batch's entries, --solve's rules and the
    // question's amount. --instalment without --solve is named before the batch's rules, and
    // --solve without --instalment before its clash with --batch or --schedule. A table's amounts
    // are checked before its date whatever their order, so "--first-payment y --payment x" names
    // x.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        // the options are read first, in the order given
        {{"--schedule", "--batch", "--bogus"}, "unknown option '--bogus'"},
        {{"--solve", "x", "--bogus"}, "unknown question 'x': --solve takes principal, rate or term"},
        {{"--bogus", "--solve", "x"}, "unknown option '--bogus'"},
        {{"--csv=x", "--decimal-separator=ab"}, "unknown CSV format 'x': --csv takes rfc4180 or no value"},
        {{"--instalment", "1", "--payment"}, "option '--payment' needs a value"},
        // then the combinations
        {{"--batch", "--schedule", "--solve", "rate", "--instalment", "1", "1", "2", "3"},
         "--schedule and --batch cannot be combined"},
        {{"--batch", "--schedule", "--payment", "x", "1"}, "--schedule and --batch cannot be combined"},
        {{"--csv", "--solve", "rate", "--instalment", "1", "1", "2", "3"},
         "--csv is a format of the table: it needs --schedule"},
        {{"--csv", "--batch", "1"}, "--csv is a format of the table: it needs --schedule"},
        {{"--csv", "--payment", "1", "1", "2", "3"}, "--csv is a format of the table: it needs --schedule"},
        {{"--csv"}, "--csv is a format of the table: it needs --schedule"},
        {{"--instalment", "x", "--batch", "--payment", "1", "1"},
         "--instalment is the amount of a question: it needs --solve"},
        {{"--solve", "rate", "--schedule", "--payment", "1"}, "--solve needs --instalment AMOUNT"},
        {{"--solve", "rate", "--batch", "1", "2"}, "--solve needs --instalment AMOUNT"},
        {{"--schedule", "--csv", "--solve", "rate", "--instalment", "x", "--extra", "1"},
         "--solve cannot be combined with --batch or --schedule"},
        {{"--solve", "rate", "--instalment", "x", "--batch", "1"},
         "--solve cannot be combined with --batch or --schedule"},
        {{"--solve", "rate", "--instalment", "x", "--first-payment", "y", "1"},
         both + ", not --solve"},
        // then what the question reads
        {{"--solve", "rate", "--instalment", "x", "1"},
         "invalid amount 'x'" + advice},
        {{"--solve", "rate", "--instalment", "1", "1", "2", "3", "hourly"},
         "expected PRINCIPAL TERM PERIOD, got 4 arguments"},
        {{"--solve", "principal", "--instalment", "1", "6"}, "expected RATE TERM PERIOD, got 1 argument"},
        // then the table's questions (a batch has no table to ask them of),
        // the batch, the entries and the period
        {{"--batch", "--payment", "x", "1"}, both},
        {{"--batch", "--payment", "5"}, both},
        {{"--batch", "--extra", "x"}, both},
        {{"--batch", "--first-payment", "zz"}, both},
        {{"--batch", "1"}, "--batch reads its loans from standard input and takes no entries"},
        {{"--payment", "1", "--extra", "1", "1", "2", "3"}, both},
        {{"--first-payment", "x", "1"}, both},
        {{"--schedule", "--payment", "1", "--extra", "1", "1"}, "--payment and --extra cannot be combined"},
        {{"--schedule", "--payment", "x", "--extra", "y", "1", "2", "3"}, "--payment and --extra cannot be combined"},
        {{"--schedule", "--payment", "x", "1", "2", "3", "hourly"}, "--payment expects PRINCIPAL RATE PERIOD, got 4 arguments"},
        {{"--schedule", "--extra", "x", "1", "2", "hourly"}, "expected PRINCIPAL RATE TERM PERIOD, got 3 arguments"},
        {{"1", "2", "3", "hourly", "5"}, "expected PRINCIPAL RATE TERM PERIOD, got 5 arguments"},
        {{"--schedule", "--payment", "x", "1", "2", "hourly"}, "unknown period 'hourly'"},
        {{"--schedule", "--first-payment", "y", "1", "2", "3", "hourly"}, "unknown period 'hourly'"},
        // then the table's amounts and date, in that order whatever the order given
        {{"--schedule", "--first-payment", "y", "--payment", "x", "1", "2", "12"},
         "invalid amount 'x' for --payment" + advice},
        {{"--schedule", "--first-payment", "y", "--extra", "x", "1", "2", "3", "12"},
         "invalid amount 'x' for --extra" + advice},
    };
    // A bad period is named before a bad amount: with --payment x and the period hourly, only
    // 'hourly' is reported.
    for (const auto& c : cases) {
        const auto r = RunCalc(c.args);
        std::string line;
        // The arguments, each followed by a space, label a failing case.
        for (const auto& arg : c.args)
            line += arg + ' ';
        EXPECT_EQ(r.status, 2) << line;
        // A usage error leaves standard output empty.
        EXPECT_EQ(r.out, "") << line;
        // Only the first rule broken is named: all of standard error is that one problem and the
        // hint.
        EXPECT_EQ(r.err, "vermada-calc: " + c.problem + "\nTry 'vermada-calc --help' for more information.\n")
            << line;
    }
}

} // namespace
