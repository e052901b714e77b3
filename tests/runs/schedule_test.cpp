#include "runs/loan_run.h"
#include "calc/schedule.h"
#include "runs/schedule_text.h"

#include "calc/decimal_model.h"
#include "calc/instalment.h"
#include "calc/random_rates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vermada {

void PrintTo(const ScheduleRow& row, std::ostream* os)
{
    *os << '{' << row.number << ", " << row.paymentCents << ", " << row.interestCents << ", " << row.principalCents
        << ", " << row.balanceCents << '}';
}

} // namespace vermada

namespace vermada::runs {
namespace {

using namespace std::chrono;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

std::vector<ScheduleRow> Rows(const ScheduleLoan& loan, std::optional<Refusal>* refusal = nullptr)
{
    std::vector<ScheduleRow> rows;
    const auto r = WalkSchedule(loan, [&rows](const ScheduleRow& row) { rows.push_back(row); });
    if (refusal)
        *refusal = r;
    return rows;
}

RatePerInstalment Rate(std::string_view percent, int perYear)
{
    const auto typed = TextToDecimal(percent, ".");
    EXPECT_TRUE(typed) << percent;
    return RatePerInstalment(typed.value_or(DecimalNumber{false, "", 0}), perYear);
}

ScheduleLoan LoanOf(std::int64_t principal, const RatePerInstalment& r, double n, std::int64_t instalment)
{
    const auto loan = ScheduleLoanOf(principal, r, n, instalment);
    EXPECT_TRUE(std::holds_alternative<ScheduleLoan>(loan))
        << std::get<Refusal>(loan).reason;
    return std::get<ScheduleLoan>(loan);
}

std::string Written(const std::variant<Schedule, Refusal>& table, ScheduleFormat format = ScheduleFormat::Text)
{
    if (const auto* refusal = std::get_if<Refusal>(&table))
        return "refused: " + refusal->reason;
    return ScheduleText(std::get<Schedule>(table), format);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(Schedule, SmallTablesCheckedByHand)
{
    // 1000 at 12 % for one year, yearly: one row that clears the loan
    EXPECT_EQ(Rows(LoanOf(1000, Rate("12", 1), 1, 112000)),
              (std::vector<ScheduleRow>{{1, 112000, 12000, 100000, 0}}));

    // 1 at 12.5 % yearly: the interest is exactly 12.5 cents and rounds up
    EXPECT_EQ(Rows(LoanOf(1, Rate("12.5", 1), 1, 113)), (std::vector<ScheduleRow>{{1, 113, 13, 100, 0}}));
    // 3 at 12.5 % over 2 years: 37.5 cents of interest in the first row
    EXPECT_EQ(Rows(LoanOf(3, Rate("12.5", 1), 2, 179)),
              (std::vector<ScheduleRow>{{1, 179, 38, 141, 159}, {2, 179, 20, 159, 0}}));

    // 1 at 1 % fortnightly for a year: the instalment rounded up to 4 cents
    // repays the loan in 25 of the 26 instalments
    const auto tiny = Rows(LoanOf(1, Rate("1", 26), 26, 4));
    ASSERT_EQ(tiny.size(), 25u);
    for (std::int64_t k = 1; k <= 25; ++k)
        EXPECT_EQ(tiny[k - 1], (ScheduleRow{k, 4, 0, 4, 100 - 4 * k}));

    // 358943 at 3 % six monthly: 5384.145 of interest, away from zero
    const auto outcome = RunSchedule("358943", "3", "8", 2, ".");
    ASSERT_TRUE(std::holds_alternative<Schedule>(outcome.table));
    EXPECT_EQ(Rows(std::get<Schedule>(outcome.table).loan).front(),
              (ScheduleRow{1, 2540063, 538415, 2001648, 33892652}));

    // An instalment below the interest: the balance grows until row n clears it
    EXPECT_EQ(Rows(LoanOf(100, Rate("50", 1), 3, 1000)),
              (std::vector<ScheduleRow>{{1, 1000, 5000, -4000, 14000},
                                        {2, 1000, 7000, -6000, 20000},
                                        {3, 30000, 10000, 20000, 0}}));
}

TEST(Schedule, WritesRightAlignedColumnsAndTotals)
{
    EXPECT_EQ(Written(MakeSchedule(100, Rate("50", 1), 3, 1000)),
              "number payment interest principal balance\n"
              "     1   10.00    50.00    -40.00  140.00\n"
              "     2   10.00    70.00    -60.00  200.00\n"
              "     3  300.00   100.00    200.00    0.00\n"
              " total  320.00   220.00    100.00\n");
}

TEST(Schedule, ThirtyYearsMonthlyFromTheEntries)
{
    const auto outcome = RunSchedule("100000", "6", "30", 12, ".");
    EXPECT_TRUE(outcome.messages.empty());
    const auto lines = Lines(Written(outcome.table));
    ASSERT_EQ(lines.size(), 362u);
    EXPECT_EQ(lines[0], "number   payment  interest principal  balance");
    EXPECT_EQ(lines[1], "     1    599.56    500.00     99.56 99900.44");
    EXPECT_EQ(lines[360], "   360    590.13      2.94    587.19     0.00");
    EXPECT_EQ(lines[361], " total 215832.17 115832.17 100000.00");
}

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
        // the payments' total before the interest's: it includes it
        {"50000000000000000", "12", "30", 12, 0,
         "the total of the payments lies beyond the 64-bit range of cents"},
    };
    for (const auto& c : cases) {
        const auto outcome = RunSchedule(c.principal, c.rate, c.term, c.perYear, ".");
        EXPECT_EQ(outcome.messages.size(), c.messages) << c.principal;
        EXPECT_EQ(Written(outcome.table), "refused: " + c.reason) << c.principal << ' ' << c.term;
    }
}

TEST(Schedule, EdgesOfTheLoanAndOverflowInARow)
{
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::int64_t principal;
        std::string percent;
        double n;
        std::int64_t instalment;
        std::string reason;
    } refused[] = {
        {1000, "12", 12, 0, "the instalment is not positive"},
        {1000, "-12", 12, 8885, "the rate is negative"},
        {1000, "-1e-4999", 12, 8885, "the rate is negative"},
        {1000, "12", 0, 8885, "the number of instalments is not positive"},
        {1000, "12", kNaN, 8885, "the number of instalments is not a whole number"},
        {1000, "12", 100000.5, 8885, "the number of instalments is not a whole number"},
        {1000, "12", 100001, 8885, "more than 100000 instalments"},
        {kMax / 100 + 1, "12", 12, 8885, "the principal lies beyond the 64-bit range of cents"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(Written(MakeSchedule(c.principal, Rate(c.percent, 12), c.n, c.instalment)), "refused: " + c.reason)
            << c.reason;

    // the largest principal and number of instalments still have a table,
    // and a rate of -0 is 0
    EXPECT_EQ(Rows(LoanOf(kMax / 100, Rate("0", 1), 1, 1)).back().paymentCents, kMax / 100 * 100);
    EXPECT_EQ(Rows(LoanOf(1000, Rate("-0", 1), 100000, 1)).size(), 100000u);

    std::optional<Refusal> refusal;
    EXPECT_EQ(Rows({100, Rate("1e19", 1), 2, 1}, &refusal).size(), 0u);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason, "the interest in row 1 lies beyond the 64-bit range of cents");

    // the balance grows while payments are made: the total of the interest
    // leaves the range (in row 1017) before that of the payments
    EXPECT_EQ(Written(MakeSchedule(90000000000000000, Rate("1.2", 12), 1100, 8900000000000000)),
              "refused: the total of the interest lies beyond the 64-bit range of cents");

    // the balance doubles each row until it no longer fits
    const auto rows = Rows({kMax / 4, Rate("100", 1), 100, 1}, &refusal);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].balanceCents, kMax - 6);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason, "the balance plus interest in row 3 lies beyond the 64-bit range of cents");
    // and a table whose row leaves it is none, though its totals so far fit
    EXPECT_EQ(Written(MakeSchedule(kMax / 400, Rate("100", 1), 100, 1)),
              "refused: the balance plus interest in row 3 lies beyond the 64-bit range of cents");
}

// 1000 at 12 % monthly over 3 months, instalment 340.02: by hand, the rows
// pay 340.02, 340.02 and 340.03 with interest 10.00, 6.70 and 3.37.
TEST(TableWithExtra, SavesAgainstTheTableWithoutOrSaysWhyNot)
{
    const struct {
        std::int64_t extra;
        std::string outcome;
    } cases[] = {
        {0, "3 rows, 1020.07 paid, 20.07 interest; saved 0 rows, 0.00, 0.00"},
        // 540.02 a row: 10.00 and then 4.70 of interest
        {20000, "2 rows, 1014.70 paid, 14.70 interest; saved 1 rows, 5.37, 5.37"},
        // exactly what is owed after the first row's interest
        {66998, "1 rows, 1010.00 paid, 10.00 interest; saved 2 rows, 10.07, 10.07"},
        {-1, "refused: the extra payment is negative"},
        {kMax, "refused: the instalment plus the extra payment lies beyond the 64-bit range of cents"},
    };
    const ScheduleLoan loan = LoanOf(1000, Rate("12", 12), 3, 34002);
    for (const auto& c : cases) {
        const auto table = TableWithExtra(loan, c.extra, std::nullopt);
        std::string outcome;
        if (const auto* refusal = std::get_if<Refusal>(&table)) {
            outcome = "refused: " + refusal->reason;
        } else {
            const auto& schedule = std::get<Schedule>(table);
            ASSERT_TRUE(schedule.saved) << c.extra;
            const auto& t = schedule.totals;
            const auto& saved = *schedule.saved;
            outcome = std::to_string(t.rows) + " rows, " + FormatInstalment(t.paymentCents) + " paid, " +
                      FormatInstalment(t.interestCents) + " interest; saved " + std::to_string(saved.rows) +
                      " rows, " + FormatInstalment(saved.paymentCents) + ", " + FormatInstalment(saved.interestCents);
        }
        EXPECT_EQ(outcome, c.outcome) << c.extra;
    }
}

// The dates run out on 9999-12-31: a table whose last row falls after it
// is none, one whose last row falls on it is whole.
TEST(Schedule, DatesUpToTheLastDayThereIs)
{
    // 1000 at 12 % monthly for a year: 12 rows
    const auto onTheLastDay =
        RunSchedule("1000", "12", "1", 12, ".", {std::nullopt, year_month_day{year{9999}, January, day{31}}});
    const auto lines = Lines(Written(onTheLastDay.table));
    ASSERT_EQ(lines.size(), 14u) << lines.front();
    EXPECT_EQ(lines[0], "number       date payment interest principal balance"); // the heading over the dates
    EXPECT_EQ(lines[1].substr(0, 17), "     1 9999-01-31");
    EXPECT_EQ(lines[12].substr(0, 17), "    12 9999-12-31");

    const auto oneDayLater =
        RunSchedule("1000", "12", "1", 12, ".", {std::nullopt, year_month_day{year{9999}, February, day{1}}});
    EXPECT_EQ(Written(oneDayLater.table), "refused: payment 12 would fall after 9999-12-31");
    // the table at a payment the same
    EXPECT_EQ(Written(RunPaymentSchedule("1000", "12", 12, ".", 8885, year_month_day{year{9999}, February, day{1}})
                          .table),
              "refused: payment 12 would fall after 9999-12-31");
}

#if defined(__x86_64__) || defined(__i386__)
// The amounts' text needs the x87 unit at its full precision: the table sets
// it itself, whatever its caller left.
TEST(Schedule, WrittenAlikeWhateverPrecisionTheCallerLeftTheUnitAt)
{
    std::uint16_t original;
    __asm__ volatile("fnstcw %0" : "=m"(original));
    const std::uint16_t single = original & ~0x0300; // 24-bit significands
    __asm__ volatile("fldcw %0" : : "m"(single));
    const auto outcome = RunSchedule("1000000000000", "7", "30", 12, ".");
    const std::string text = Written(outcome.table), csv = Written(outcome.table, ScheduleFormat::Csv);
    __asm__ volatile("fldcw %0" : : "m"(original));

    // 10^14 cents × 7 / 1200 = 583333333333.33..; the total as an exact
    // decimal walk of the 360 rows gives it
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 362u) << text.substr(0, 200);
    EXPECT_EQ(lines[1], "     1    6653024951.80    5833333333.33     819691618.47 999180308381.53");
    EXPECT_EQ(lines[361], " total 2395088982638.01 1395088982638.01 1000000000000.00");
    const auto records = Lines(csv);
    ASSERT_EQ(records.size(), 362u);
    EXPECT_EQ(records[1], "1,6653024951.80,5833333333.33,819691618.47,999180308381.53\r");
    EXPECT_EQ(records[361], "total,2395088982638.01,1395088982638.01,1000000000000.00,\r");
}
#endif

std::int64_t CentsOf(const std::string& amount)
{
    std::string digits = amount;
    digits.erase(digits.find('.'), 1);
    return std::stoll(digits);
}

// Random loans through the entries, every row against a walk of the exact
// decimal model from the engine's own instalment.
TEST(Schedule, RandomLoansAgreeWithAnExactDecimalModelRowForRow)
{
    std::mt19937_64 random(2026150);
    constexpr int kLoans = 4000;
    int compared = 0, differing = 0, refused = 0;
    std::int64_t rows = 0;
    for (int i = 0; i < kLoans; ++i) {
        // ordinary rates, and now and then one of many digits
        const auto rate = testing_support::RandomRate(random, i % 10 == 0 ? 60 : 8, -2, 1);
        const auto perYear = testing_support::RandomPerYear(random);
        const std::uint64_t scale = i % 20 == 0 ? 10000000000000 : 10000000;
        const std::string principal = std::to_string(1 + random() % scale);
        const std::string term = std::to_string(1 + random() % (perYear >= 52 ? 5 : 40));

        const auto outcome = RunSchedule(principal, rate.text, term, static_cast<int>(perYear), rate.separator);
        ASSERT_TRUE(outcome.messages.empty()) << rate.text << ": " << outcome.messages.front();
        const auto* schedule = std::get_if<Schedule>(&outcome.table);
        if (schedule == nullptr) {
            ++refused;
            continue;
        }
        const auto single = RunLoan(principal, rate.text, term, static_cast<int>(perYear), rate.separator);
        ASSERT_TRUE(single.result);
        const std::int64_t instalment = CentsOf(*single.result);
        const std::int64_t n = std::stoll(term) * static_cast<std::int64_t>(perYear);

        std::vector<ScheduleRow> want;
        std::int64_t balance = std::stoll(principal) * 100;
        for (std::int64_t k = 1; balance != 0; ++k) {
            const auto interest = testing_support::ModelInterest(static_cast<std::uint64_t>(balance), rate.digits,
                                                                 rate.exponent, perYear);
            ASSERT_TRUE(interest);
            const std::int64_t owed = balance + *interest;
            const std::int64_t payment = k == n || owed <= instalment ? owed : instalment;
            balance -= payment - *interest;
            want.push_back({k, payment, *interest, payment - *interest, balance});
        }
        ++compared;
        rows += static_cast<std::int64_t>(want.size());
        const auto got = Rows(schedule->loan);
        if (got != want && ++differing <= 10)
            ADD_FAILURE() << principal << " at \"" << rate.text << "\" for " << term << " years over " << perYear
                          << ": " << got.size() << " rows, the model " << want.size();
    }
    std::cout << compared << " random schedules (" << rows << " rows) against the model, " << refused
              << " refused\n";
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, kLoans * 9 / 10);
}

} // namespace
} // namespace vermada::runs
