/*
 * Checks the words the runs give back for a loan. DurationText turns a payment count at a number
 * of periods per year into years plus a remainder in the period's own unit. TableSummary and
 * ExtraSummary describe tables built by RunSchedule, and TermAnswerWords joins a count, its
 * duration and the last payment. TableOf takes the schedule out of an outcome, so a run that gave
 * no table fails before any words are compared.
 */
#include "runs/answer_words.h"
#include "runs/loan_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace vermada::runs {
namespace {

using namespace std::chrono;

TEST(DurationText, YearsAndWhatIsLeftInThePeriodsOwnUnit)
{
    // Months are used at 12, 4, 3, 2, 6 and 1 periods a year, half months at 24, weeks at 26 and
    // 52, and days at 365. For example, 199 at 24 is 8 years (192 periods) with 7 half months
    // left, which is 3 months and a half. 38 at 26 is 1 year with 12 fortnights left, written as
    // 24 weeks.
    const struct {
        std::int64_t payments;
        int perYear;
        const char* text;
    } cases[] = {
        {199, 12, "16 years 7 months"}, {360, 12, "30 years"},        {1, 12, "1 month"},
        {13, 12, "1 year 1 month"},     {7, 4, "1 year 9 months"},    {3, 1, "3 years"},
        {5, 2, "2 years 6 months"},     {4, 3, "1 year 4 months"},    {7, 6, "1 year 2 months"},
        {199, 24, "8 years 3 months and a half"}, {24, 24, "1 year"}, {25, 24, "1 year and a half month"},
        {1, 24, "half a month"},        {38, 26, "1 year 24 weeks"},  {26, 26, "1 year"},
        {1, 26, "2 weeks"},             {64, 52, "1 year 12 weeks"},  {1, 52, "1 week"},
        {740, 365, "2 years 10 days"},  {1, 365, "1 day"},            {365, 365, "1 year"},
        {10, 5, ""}, // no such period
    };
    for (const auto& c : cases)
        EXPECT_EQ(DurationText(c.payments, c.perYear), c.text) << c.payments << " at " << c.perYear;
}

// EXPECT_TRUE only records a failure, so std::get still runs after it. If the outcome holds no
// Schedule, std::get throws std::bad_variant_access, which gtest reports as a failure of the test.
const Schedule& TableOf(const ScheduleOutcome& outcome)
{
    EXPECT_TRUE(std::holds_alternative<Schedule>(outcome.table));
    return std::get<Schedule>(outcome.table);
}

TEST(TableSummary, PaymentsTheLastAndTheTotals)
{
    const year_month_day first{year{2027}, January, day{31}};
    // The second case adds a first payment date, which appends the span of payment dates. The
    // third has a single payment, so its last amount equals the rest and is not given separately.
    const struct {
        ScheduleOutcome outcome;
        const char* words;
    } cases[] = {
        {RunSchedule("350000", "4.5", "25", 12, "."),
         "300 payments of 1945.42, the last 1942.02 \u00b7 total paid 583622.60 \u00b7 total interest 233622.60"},
        {RunSchedule("350000", "4.5", "25", 12, ".", {std::nullopt, first}),
         "300 payments of 1945.42, the last 1942.02 \u00b7 total paid 583622.60 \u00b7 total interest 233622.60 "
         "\u00b7 from 2027-01-31 to 2051-12-31"},
        // the last payment the same as the others: not said twice
        {RunSchedule("1000", "12", "1", 1, "."), "1 payment of 1120.00 \u00b7 total paid 1120.00 \u00b7 total "
                                                 "interest 120.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TableSummary(TableOf(c.outcome)), c.words);
}

TEST(ExtraSummary, WhatPayingMoreSaves)
{
    const year_month_day first{year{2027}, January, day{31}};
    // The extra is passed in cents, so 20000 means 200.00 more in each payment. With a first date
    // the last payment is named by its date; without one it is named by its amount.
    EXPECT_EQ(ExtraSummary(TableOf(RunSchedule("350000", "4.5", "25", 12, ".", {20000, first})), 20000),
              "With 200.00 more in each payment: 253 payments, the last on 2048-01-31: 47 fewer payments and "
              "41302.10 less interest");
    EXPECT_EQ(ExtraSummary(TableOf(RunSchedule("100000", "6", "30", 12, ".", {10000, std::nullopt})), 10000),
              "With 100.00 more in each payment: 252 payments, the last 346.04: 108 fewer payments and 39896.57 "
              "less interest");
    EXPECT_EQ(ExtraSummary(TableOf(RunSchedule("1000", "12", "1", 12, ".", {800, std::nullopt})), 800),
              "With 8.00 more in each payment: 11 payments, the last 92.26: 1 fewer payment and 5.43 less interest");
}

TEST(TermAnswerWords, CountDurationAndLastPayment)
{
    // The last payment is given in cents, so 222402 is written 2224.02.
    EXPECT_EQ(TermAnswerWords({199, 222402}, 12), "199 payments (16 years 7 months), the last 2224.02");
    EXPECT_EQ(TermAnswerWords({1, 5000}, 365), "1 payment (1 day), the last 50.00");
}

} // namespace
} // namespace vermada::runs
