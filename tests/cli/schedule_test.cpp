/*
 * Tests the loan schedule: InterestCents for one row's interest in cents, the rows WalkSchedule
 * passes to a callback, the text WriteSchedule writes, and the refusals from ScheduleLoanOf,
 * MakeSchedule and RunSchedule. Rows collects the walked rows together with the walk's refusal.
 * LoanOf builds a loan the test expects to be accepted. Written turns either a schedule or a
 * refusal into one string, so each expectation is a single string comparison.
 */
#include "loan_run.h"
#include "schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace vermada::cli {
namespace {

// The largest count of cents; anything that would exceed it is refused rather than wrapped.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// NaN fails every comparison, so it shows which check a rate or count reaches first.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// GoogleTest calls PrintTo to show a row in a failed comparison, in field order {number, payment,
// interest, principal, balance}.
void PrintTo(const ScheduleRow& row, std::ostream* os)
{
    *os << '{' << row.number << ", " << row.payment << ", " << row.interest << ", " << row.principal
        << ", " << row.balance << '}';
}

namespace {

// Keeps every row the walk hands over, in order, including those before a refusal; `refusal`, when
// given, receives the walk's own result.
std::vector<ScheduleRow> Rows(const ScheduleLoan& loan, std::optional<Refusal>* refusal = nullptr)
{
    std::vector<ScheduleRow> rows;
    const auto r = WalkSchedule(loan, [&rows](const ScheduleRow& row) { rows.push_back(row); });
    if (refusal)
        *refusal = r;
    return rows;
}

ScheduleLoan LoanOf(std::int64_t principal, double r, double n, std::int64_t instalment)
{
    // ScheduleLoanOf checks the loan and gives either a ScheduleLoan or a Refusal.
    const auto loan = ScheduleLoanOf(principal, r, n, instalment);
    // The streamed reason is evaluated only when the check fails, so std::get<Refusal> runs only
    // on a refusal.
    EXPECT_TRUE(std::holds_alternative<ScheduleLoan>(loan))
        << std::get<Refusal>(loan).reason;
    return std::get<ScheduleLoan>(loan);
}

// A refusal becomes "refused: " plus its reason, so refused and written tables compare the same
// way.
std::string Written(const std::variant<Schedule, Refusal>& table)
{
    if (const auto* refusal = std::get_if<Refusal>(&table))
        return "refused: " + refusal->reason;
    // Collects every byte WriteSchedule writes.
    struct StringSink final : ByteSink {
        std::string text;
        void Write(std::string_view bytes) override { text += bytes; }
    } out;
    WriteSchedule(std::get<Schedule>(table), out);
    return out.text;
}

// Splits on '\n' without the line ends; text ending in '\n' gives no empty last line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The balance in cents times the rate, rounded to a whole cent with halves away from zero, and
// nullopt once the result exceeds the 64-bit range. For example, 2047 × 2^52 still fits, but 2048
// × 2^52 is 2^63 and does not. A zero balance gives 0 even at a rate of 1e300.
TEST(InterestCents, ExactProductRoundedHalfAwayFromZero)
{
    const struct {
        std::int64_t balance;
        double r;
        std::optional<std::int64_t> interest;
    } cases[] = {
        {0, 0.05, 0},
        {100000, 0, 0},
        {100, 0.125, 13},  // 12.5: away from zero, not to even
        {500, 0.005, 3},   // 2.5 and a little, the double 0.005 lies above it
        {100, 0.015, 1},   // 1.4999..: the double 0.015 lies below; a double product gives 1.5
        // 9011702854368361496.49999...: an extended product rounds to .5
        {9011702854368362497, 1 - 0x1p-53, 9011702854368361496},
        {kMax, 1, kMax},
        {kMax, 1 + 0x1p-52, std::nullopt},
        {kMax, 0x1p-64, 0},          // just below half a cent
        {kMax, 0x1p-63, 1},          // just below one cent
        {kMax, 0x1p-200, 0},
        {kMax, 5e-324, 0},           // the smallest denormal
        {2047, 0x1p52, 2047 * (std::int64_t{1} << 52)},
        {2048, 0x1p52, std::nullopt}, // 2^63
        {1, 1e300, std::nullopt},
        {0, 1e300, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InterestCents(c.balance, c.r), c.interest) << c.balance << " × " << c.r;
}

// In each row, payment = interest + principal, and the balance drops by the principal. For 3 at
// 12.5 %: 300 cents give 37.5 → 38 interest and a balance of 159; then 159 × 0.125 = 19.875 → 20,
// and 179 pays 20 + 159.
TEST(Schedule, SmallTablesCheckedByHand)
{
    // 1000 at 12 % for one year, yearly: one row that clears the loan
    EXPECT_EQ(Rows(LoanOf(1000, 0.12, 1, 112000)),
              (std::vector<ScheduleRow>{{1, 112000, 12000, 100000, 0}}));

    // 1 at 12.5 % yearly: the interest is exactly 12.5 cents and rounds up
    EXPECT_EQ(Rows(LoanOf(1, 0.125, 1, 113)), (std::vector<ScheduleRow>{{1, 113, 13, 100, 0}}));
    // 3 at 12.5 % over 2 years: 37.5 cents of interest in the first row
    EXPECT_EQ(Rows(LoanOf(3, 0.125, 2, 179)),
              (std::vector<ScheduleRow>{{1, 179, 38, 141, 159}, {2, 179, 20, 159, 0}}));

    // 1 at 1 % fortnightly for a year: the instalment rounded up to 4 cents
    // repays the loan in 25 of the 26 instalments
    const auto tiny = Rows(LoanOf(1, 0.01 / 26, 26, 4));
    // The interest is 0 each row, so 25 × 4 = 100 cents clears the loan and no row 26 follows.
    ASSERT_EQ(tiny.size(), 25u);
    for (std::int64_t k = 1; k <= 25; ++k)
        EXPECT_EQ(tiny[k - 1], (ScheduleRow{k, 4, 0, 4, 100 - 4 * k}));

    // An instalment below the interest: the balance grows until row n clears it
    EXPECT_EQ(Rows(LoanOf(100, 0.5, 3, 1000)),
              (std::vector<ScheduleRow>{{1, 1000, 5000, -4000, 14000},
                                        {2, 1000, 7000, -6000, 20000},
                                        {3, 30000, 10000, 20000, 0}}));
}

// Amounts print in units with two decimals, each column right-aligned to its header or widest
// value. The total row sums payment, interest and principal (−40 − 60 + 200 = 100), with no
// balance.
TEST(Schedule, WritesRightAlignedColumnsAndTotals)
{
    EXPECT_EQ(Written(MakeSchedule(100, 0.5, 3, 1000)),
              "number payment interest principal balance\n"
              "     1   10.00    50.00    -40.00  140.00\n"
              "     2   10.00    70.00    -60.00  200.00\n"
              "     3  300.00   100.00    200.00    0.00\n"
              " total  320.00   220.00    100.00\n");
}

TEST(Schedule, ThirtyYearsMonthlyFromTheEntries)
{
    // Entries as text: principal, percent rate, years, 12 instalments a year, and "." as the
    // separator.
    const auto outcome = RunSchedule("100000", "6", "30", 12, ".");
    EXPECT_TRUE(outcome.messages.empty());
    const auto lines = Lines(Written(outcome.table));
    // A header, 360 rows and the total row.
    ASSERT_EQ(lines.size(), 362u);
    EXPECT_EQ(lines[0], "number   payment  interest principal  balance");
    EXPECT_EQ(lines[1], "     1    599.56    500.00     99.56 99900.44");
    EXPECT_EQ(lines[360], "   360    590.13      2.94    587.19     0.00");
    EXPECT_EQ(lines[361], " total 215832.17 115832.17 100000.00");
}

// Entries that carry messages are refused with one reason; `messages` counts only the entry
// messages. 274 years × 365 = 100010 instalments, over the limit. 92233720368547759 is kMax / 100
// + 1.
TEST(Schedule, LoansWithoutATable)
{
    const struct {
        const char *principal, *rate, *term;
        int perYear;
        std::size_t messages;
        std::string reason;
    } cases[] = {
        {"", "12", "1", 12, 1, "an entry has a message"},    // has an instalment, 0.00
        {"-5", "12", "1", 1, 1, "an entry has a message"},
        {"1e400", "12", "1", 1, 1, "an entry has a message"}, // error report
        {"1000", "0", "1", 1, 0, "the loan has no instalment"},
        {"1000", "12", "0", 12, 0, "the loan has no instalment"},
        {"1e17", "1", "1", 1, 0, "the loan has no instalment"}, // beyond 2^63 cents
        {"0.4", "12", "1", 1, 0, "the principal is not positive"},
        {"1000", "12", "0.3", 1, 0, "the number of instalments is not a whole number"},
        {"1000", "12", "2.5", 1, 0, "the number of instalments is not a whole number"},
        {"1000", "5", "274", 365, 0, "more than 100000 instalments"},
        {"92233720368547759", "0.0001", "30", 12, 0,
         "the principal lies beyond the 64-bit range of cents"},
        {"90000000000000000", "1", "30", 12, 0,
         "the total of the payments lies beyond the 64-bit range of cents"},
    };
    for (const auto& c : cases) {
        const auto outcome = RunSchedule(c.principal, c.rate, c.term, c.perYear, ".");
        EXPECT_EQ(outcome.messages.size(), c.messages) << c.principal;
        EXPECT_EQ(Written(outcome.table), "refused: " + c.reason) << c.principal << ' ' << c.term;
    }
}

// MakeSchedule's own checks. A NaN count passes the positive check and fails the whole-number one.
TEST(Schedule, EdgesOfTheLoanAndOverflowInARow)
{
    const struct {
        std::int64_t principal;
        double r, n;
        std::int64_t instalment;
        std::string reason;
    } refused[] = {
        {1000, 0.01, 12, 0, "the instalment is not positive"},
        {1000, -0.01, 12, 8885, "the rate per instalment is not a finite number of 0 or more"},
        {1000, kNaN, 12, 8885, "the rate per instalment is not a finite number of 0 or more"},
        {1000, 0.01, 0, 8885, "the number of instalments is not positive"},
        {1000, 0.01, kNaN, 8885, "the number of instalments is not a whole number"},
        {1000, 0.01, 100000.5, 8885, "the number of instalments is not a whole number"},
        {1000, 0.01, 100001, 8885, "more than 100000 instalments"},
        {kMax / 100 + 1, 0.01, 12, 8885, "the principal lies beyond the 64-bit range of cents"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(Written(MakeSchedule(c.principal, c.r, c.n, c.instalment)), "refused: " + c.reason)
            << c.reason;

    // the largest principal and number of instalments still have a table
    EXPECT_EQ(Rows(LoanOf(kMax / 100, 0, 1, 1)).back().payment, kMax / 100 * 100);
    // 100000 cents repaid one cent at a time take exactly the 100000 rows the limit allows.
    EXPECT_EQ(Rows(LoanOf(1000, 0, 100000, 1)).size(), 100000u);

    std::optional<Refusal> refusal;
    // Braced initialisation builds the loan without ScheduleLoanOf's checks; row 1's interest
    // already overflows, so no row is handed over.
    EXPECT_EQ(Rows({100, 1e17, 2, 1}, &refusal).size(), 0u);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason, "the interest in row 1 lies beyond the 64-bit range of cents");

    // the balance doubles each row until it no longer fits
    const auto rows = Rows({kMax / 4, 1, 100, 1}, &refusal);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].balance, kMax - 6);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason, "the balance plus interest in row 3 lies beyond the 64-bit range of cents");
}

} // namespace
} // namespace vermada::cli
