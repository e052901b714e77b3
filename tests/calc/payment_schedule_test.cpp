/*
 * Tests RowsAtPayment, which takes a principal in cents, a rate per instalment and a fixed
 * payment, and returns either schedule rows or a Refusal. Rates are built from typed percent text
 * through TextToDecimal. Outcome turns either result into one string, so a case can be compared as
 * text. Fixed cases cover refusals, the row limit and the short last payment. Further tests check
 * that paying exactly the term's instalment reproduces WalkSchedule's table, and that seeded
 * random loans match a row-by-row rebuild with ModelInterest from the decimal model.
 */
#include "calc/payment_schedule.h"

#include "calc/decimal_model.h"
#include "calc/random_rates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace vermada {
namespace {

RatePerInstalment Rate(std::string_view percent, int perYear)
{
    const auto typed = TextToDecimal(percent, ".");
    // A failed parse marks the test failed but still passes an empty DecimalNumber on, so the
    // remaining cases run.
    EXPECT_TRUE(typed) << percent;
    return RatePerInstalment(typed.value_or(DecimalNumber{false, "", 0}), perYear);
}

// The number of rows and the last payment, or the refusal's reason.
std::string Outcome(const std::variant<std::vector<ScheduleRow>, Refusal>& rows)
{
    if (const auto* refusal = std::get_if<Refusal>(&rows))
        return refusal->reason;
    const auto& all = std::get<std::vector<ScheduleRow>>(rows);
    // For 1000.00 at 12 % monthly with a payment of 10.01 this gives "703 rows, last 370 balance
    // 0".
    return std::to_string(all.size()) + " rows, last " + std::to_string(all.back().paymentCents) + " balance " +
           std::to_string(all.back().balanceCents);
}

TEST(RowsAtPayment, EndsWithThePaymentThatClearsTheLoanOrSaysWhyNone)
{
    struct Case {
        std::int64_t principalCents;
        std::string_view percent;
        int perYear;
        std::int64_t payment;
        std::string outcome;
    };
    // 1000.00 at 12 % monthly: the interest on the whole is 10.00.
    const Case cases[] = {
        {100000, "12", 12, 1000, "a payment of 10.00 never clears the loan: the interest alone is 10.00 per instalment"},
        {100000, "12", 12, 999, "a payment of 9.99 never clears the loan: the interest alone is 10.00 per instalment"},
        {100000, "12", 12, 1001, "703 rows, last 370 balance 0"},
        {100000, "12", 12, 101000, "1 rows, last 101000 balance 0"},
        {100000, "12", 12, 200000, "1 rows, last 101000 balance 0"},
        {100000, "12", 12, 100999, "2 rows, last 1 balance 0"},
        // no interest: a cent a payment, up to the largest table there is
        {100000, "0", 12, 1, "100000 rows, last 1 balance 0"},
        {100001, "0", 12, 1, "more than 100000 payments"},
        {100001, "0", 12, 2, "50001 rows, last 1 balance 0"},
        // a payment that clears the loan, but only after too many rows
        {10000000000, "0.012", 12, 100001, "more than 100000 payments"},
        {1, "12", 12, 1, "1 rows, last 1 balance 0"}, // the least loan there is
        {0, "12", 12, 1000, "the principal is not positive"},
        {100000, "12", 12, 0, "the payment is not positive"},
        {100000, "-1", 12, 1000, "the rate is negative"},
        {INT64_MAX / 2, "300", 1, INT64_MAX, "the interest in row 1 lies beyond the 64-bit range of cents"},
        {INT64_MAX / 2, "150", 1, INT64_MAX, "the balance plus interest in row 1 lies beyond the 64-bit range of cents"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(RowsAtPayment(c.principalCents, Rate(c.percent, c.perYear), c.payment)), c.outcome)
            << c.principalCents << " " << c.percent << " " << c.payment;
}

TEST(RowsAtPayment, AtTheInstalmentIsTheTableOfTheTerm)
{
    // 100000 at 6 % over 30 years monthly: the instalment 599.56.
    const auto rate = Rate("6", 12);
    // 100000.00 is 10000000 cents, and 59956 is the instalment for 360 months, so the rows must
    // equal WalkSchedule over the term.
    const auto rows = RowsAtPayment(10000000, rate, 59956);
    ASSERT_TRUE(std::holds_alternative<std::vector<ScheduleRow>>(rows)) << Outcome(rows);
    std::vector<ScheduleRow> term;
    WalkSchedule({10000000, rate, 360, 59956}, [&term](const ScheduleRow& row) { term.push_back(row); });
    EXPECT_EQ(std::get<std::vector<ScheduleRow>>(rows), term);
    EXPECT_EQ(term.size(), 360u);
    // The last payment, 590.13, is below the instalment because it only clears what remains.
    EXPECT_EQ(term.back().paymentCents, 59013);
}

TEST(RowsAtPayment, RandomLoansAgreeWithAnExactDecimalModel)
{
    // A fixed seed makes any failing loan repeat on every run.
    std::mt19937_64 random(21);
    for (int i = 0; i < 300; ++i) {
        // Up to 8 significant digits, with the leading one between 10^-2 and 10^1 percent; the
        // digits never begin with 0, so the rate is positive.
        const auto rate = testing_support::RandomRate(random, 8, -2, 1);
        const auto perYear = testing_support::RandomPerYear(random);
        const auto typed = TextToDecimal(rate.text, rate.separator);
        ASSERT_TRUE(typed) << rate.text;
        const std::int64_t principal = std::uniform_int_distribution<std::int64_t>(1, 100000000)(random);
        const auto first = testing_support::ModelInterest(static_cast<std::uint64_t>(principal), rate.digits,
                                                          rate.exponent, static_cast<std::uint64_t>(perYear));
        ASSERT_TRUE(first);
        // from a cent above the interest to more than the whole owed
        const std::int64_t payment =
            *first + std::uniform_int_distribution<std::int64_t>(1, principal + principal / 8)(random);
        const auto rows = RowsAtPayment(principal, RatePerInstalment(*typed, static_cast<int>(perYear)), payment);

        std::vector<ScheduleRow> model;
        // The loop stops one row past kMaxScheduleRows, which is enough to tell an overlong
        // schedule apart without walking it to the end.
        for (std::int64_t balance = principal, k = 1; balance != 0 && k <= kMaxScheduleRows + 1; ++k) {
            const auto interest = *testing_support::ModelInterest(static_cast<std::uint64_t>(balance), rate.digits,
                                                                  rate.exponent, static_cast<std::uint64_t>(perYear));
            // The last row pays only the balance plus its interest, which leaves the balance at
            // exactly 0.
            const std::int64_t paid = std::min(payment, balance + interest);
            balance -= paid - interest;
            model.push_back({k, paid, interest, paid - interest, balance});
        }
        // Any model longer than the limit must be refused by RowsAtPayment, with no rows.
        if (model.size() > static_cast<std::size_t>(kMaxScheduleRows)) {
            EXPECT_EQ(Outcome(rows), "more than 100000 payments");
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<std::vector<ScheduleRow>>(rows)) << Outcome(rows);
        EXPECT_EQ(std::get<std::vector<ScheduleRow>>(rows), model) << principal << " at " << payment;
    }
}

} // namespace
} // namespace vermada
