// The questions of the table: at a payment, with an extra payment, on
// which dates; vermada-calc run as a process, and the CSV in-process.

#include "run_calc.h"
#include "run_process.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vermada::testing_support::RunCalc;
// Splits text at each '\n', dropping the line feed but keeping any '\r'; a final line feed adds no
// empty line and a last unterminated line is kept, so "a\nb\n" and "a\nb" both give {"a", "b"},
// and "" gives none.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// 599.56 is the instalment for 100000, 6, 30, monthly, so asking for the table at that payment
// must give the table of that term.
TEST(TableAtPayment, AtTheInstalmentIsTheTableOfTheTerm)
{
    const auto atPayment = RunCalc({"--schedule", "--payment", "599.56", "100000", "6", "monthly"});
    EXPECT_EQ(atPayment.status, 0) << atPayment.err;
    EXPECT_EQ(atPayment.err, "");
    EXPECT_EQ(atPayment.out, RunCalc({"--schedule", "100000", "6", "30", "monthly"}).out);
    const auto lines = LinesOf(atPayment.out);
    // A header, 360 payment rows and a total row, so lines[i] is payment i.
    ASSERT_EQ(lines.size(), 362u);
    // The last payment is smaller than the instalment: 2.94 of interest and 587.19 of principal
    // make 590.13, leaving 0.00.
    EXPECT_EQ(lines[360], "   360    590.13      2.94    587.19     0.00");
}

TEST(TableWithExtra, EndsWhereTheLargerPaymentClearsItAndSaysWhatThatSaves)
{
    const auto extra = RunCalc({"--schedule", "--extra", "100", "100000", "6", "30", "monthly"});
    EXPECT_EQ(extra.status, 0) << extra.err;
    auto lines = LinesOf(extra.out);
    // A header, 252 payments, the total row and the savings line.
    ASSERT_EQ(lines.size(), 255u);
    EXPECT_EQ(lines[252], "   252       346.04     1.72    344.32     0.00");
    // 75935.60 of interest and the 100000.00 principal make the 175935.60 paid.
    EXPECT_EQ(lines[253], " total    175935.60 75935.60 100000.00");
    // 360 - 252 payments; 115832.17 - 75935.60 of interest; labelled, so
    // that no reader takes it for payment 108
    EXPECT_EQ(lines[254], " saved 108 payments 39896.57");
    // paying the instalment and 100 is the table at that payment
    lines.pop_back();
    // 699.56 is the 599.56 instalment plus the extra 100; with the savings line popped, both
    // tables should hold 254 lines.
    auto atPayment = LinesOf(RunCalc({"--schedule", "--payment", "699.56", "100000", "6", "monthly"}).out);
    ASSERT_EQ(atPayment.size(), lines.size());
    // cell for cell: the savings line widens the payment column
    const auto cells = [](const std::string& line) {
        std::istringstream in(line);
        return std::vector<std::string>(std::istream_iterator<std::string>(in), {});
    };
    // The condition leaves out the last line, the total row, so only the header and the payment
    // rows are compared.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(cells(lines[i]), cells(atPayment[i])) << i;

    // no extra, nothing saved
    const auto none = LinesOf(RunCalc({"--schedule", "--extra", "0", "1000", "12", "1", "monthly"}).out);
    // A header, 12 payments, the total row and the savings line.
    ASSERT_EQ(none.size(), 15u);
    EXPECT_EQ(none[14], " saved 0 payments     0.00");
    // 0.88 of interest and 87.96 of principal make the last payment of 88.84.
    EXPECT_EQ(none[12], "    12      88.84     0.88     87.96    0.00");
    const auto one = LinesOf(RunCalc({"--schedule", "--extra", "8", "1000", "12", "1", "monthly"}).out);
    ASSERT_FALSE(one.empty());
    // Paying 8 more clears the loan one payment sooner and saves 5.43 of interest, and "payment"
    // is then singular.
    EXPECT_EQ(one.back(), " saved 1 payment     5.43");
}

TEST(TableDates, FollowThePeriodAndStopAtTheLastDate)
{
    const auto dated = RunCalc({"--schedule", "--first-payment", "2024-01-31", "1000", "12", "1", "monthly"});
    EXPECT_EQ(dated.status, 0) << dated.err;
    const auto lines = LinesOf(dated.out);
    ASSERT_EQ(lines.size(), 14u);
    // With --first-payment, a date column joins the header.
    EXPECT_EQ(lines[0], "number       date payment interest principal balance");
    // A month after 2024-01-31 has no 31st, so payment 2 takes the last day of the leap February;
    // its 9.21 is 1% of the 921.15 left once payment 1 paid 78.85 of principal, and 88.85 - 9.21 =
    // 79.64 leaves 841.51.
    EXPECT_EQ(lines[2], "     2 2024-02-29   88.85     9.21     79.64  841.51");
    EXPECT_EQ(lines[13], " total            1066.19    66.19   1000.00");
    // dated the same with --payment
    EXPECT_EQ(RunCalc({"--schedule", "--payment", "88.85", "--first-payment", "2024-01-31", "1000", "12", "12"}).out,
              dated.out);

    const auto twice = LinesOf(RunCalc({"--schedule", "--first-payment", "2023-01-31", "1000", "12", "1",
                                        "twice monthly"}).out);
    ASSERT_GT(twice.size(), 5u);
    EXPECT_NE(twice[2].find(" 2023-02-16 "), std::string::npos) << twice[2];
    // The third row falls on the last day of a February without a 29th.
    EXPECT_NE(twice[3].find(" 2023-02-28 "), std::string::npos) << twice[3];
}

// Status 1 means no table could be made, and status 2 a usage error ending in the hint to try
// --help; no case writes to standard output.
TEST(TableQuestions, ImpossibleOnesAndBadAmountsSayWhyAndPrintNothing)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string usage = "\nTry 'vermada-calc --help' for more information.\n";
    const std::string advice = ": type the amount as digits, with at most two decimals, for example 1500 or 1500.00 "
                               "(no thousands separators or currency signs)";
    // At 12 with 12 payments a year, 1000 earns 1000 × 12% / 12 = 10.00 each instalment, so a
    // payment of 10 never lowers the balance, and 1001 at rate 0 and 0.01 a payment would take
    // 100100 payments.
    const Case cases[] = {
        {{"--schedule", "--payment", "10", "1000", "12", "12"}, 1,
         "no repayment table: a payment of 10.00 never clears the loan: the interest alone is 10.00 per "
         "instalment\n"},
        {{"--schedule", "--payment", "0.01", "1001", "0", "12"}, 1, "no repayment table: more than 100000 payments\n"},
        {{"--schedule", "--payment", "100000000000000", "200000000000000000", "6", "monthly"}, 1,
         "no repayment table: the principal lies beyond the 64-bit range of cents\n"},
        {{"--schedule", "--payment", "100", "abc", "6", "monthly"}, 1,
         "Principal is invalid (enter digital value please).\nno repayment table: an entry has a message\n"},
        {{"--schedule", "--first-payment", "9999-06-30", "1000", "12", "1", "monthly"}, 1,
         "no repayment table: payment 12 would fall after 9999-12-31\n"},
        {{"--schedule", "--payment", "1.234", "1000", "12", "12"}, 2,
         "vermada-calc: invalid amount '1.234' for --payment" + advice + usage},
        {{"--schedule", "--extra", "-5", "1000", "12", "1", "12"}, 2,
         "vermada-calc: invalid amount '-5' for --extra" + advice + usage},
        {{"--decimal-separator=,", "--schedule", "--payment", "1.234", "1000", "12", "12"}, 2,
         "vermada-calc: invalid amount '1.234' for --payment: type the amount as digits, with at most two decimals, "
         "for example 1500, 1500.00 or 1500,00 (no thousands separators or currency signs)" + usage},
        {{"--schedule", "--payment", "1,5", "1000", "12", "12"}, 2,
         "vermada-calc: invalid amount '1,5' for --payment" + advice + usage},
        {{"--schedule", "--first-payment", "2023-02-29", "1000", "12", "1", "12"}, 2,
         "vermada-calc: invalid date '2023-02-29' for --first-payment: YYYY-MM-DD from 1900-01-01 to 9999-12-31" +
             usage},
        {{"--payment", "100", "1000", "12", "12"}, 2,
         "vermada-calc: --payment, --extra and --first-payment are questions of the table: they need --schedule" +
             usage},
        {{"--schedule", "--payment", "100", "--extra", "1", "1000", "12", "12"}, 2,
         "vermada-calc: --payment and --extra cannot be combined" + usage},
        {{"--schedule", "--payment", "100", "1000", "12", "1", "12"}, 2,
         "vermada-calc: --payment expects PRINCIPAL RATE PERIOD, got 4 arguments" + usage},
    };
    for (const auto& c : cases) {
        const auto r = RunCalc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[2];
        EXPECT_EQ(r.err, c.err) << c.args[2];
        EXPECT_EQ(r.out, "") << c.args[2];
    }
    // the entries' separator is the amount's
    const auto comma = RunCalc({"--decimal-separator=,", "--schedule", "--payment", "505,5", "1000", "12", "12"});
    EXPECT_EQ(comma.status, 0) << comma.err;
    EXPECT_EQ(LinesOf(comma.out)[1], "     1  505.50    10.00    495.50  504.50");
}

// Every result is written with "."; pasted back where the entries take
// ",", it reads as the same amount.
TEST(TableQuestions, AmountsAsResultsAreWrittenWithEitherSeparator)
{
    // Each pair gives the amount first as the table writes it, with ".", then as typed with ",".
    const std::vector<std::vector<std::string>> pairs[] = {
        {{"--decimal-separator=,", "--schedule", "--payment", "1945.42", "350000", "4,5", "monthly"},
         {"--decimal-separator=,", "--schedule", "--payment", "1945,42", "350000", "4,5", "monthly"}},
        {{"--decimal-separator=,", "--schedule", "--extra", "200.5", "350000", "4,5", "25", "monthly"},
         {"--decimal-separator=,", "--schedule", "--extra", "200,50", "350000", "4,5", "25", "monthly"}},
    };
    for (const auto& pair : pairs) {
        const auto pasted = RunCalc(pair[0]), typed = RunCalc(pair[1]);
        EXPECT_EQ(pasted.status, 0) << pasted.err;
        EXPECT_EQ(pasted.out, typed.out);
        // Guards against two outputs that match only because both failed.
        EXPECT_GT(pasted.out.size(), 1000u);
    }
}

} // namespace
