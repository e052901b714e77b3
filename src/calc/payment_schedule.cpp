#include "payment_schedule.h"

#include "instalment.h"
#include "integer_text.h"
#include "money_text.h"

namespace vermada {

std::variant<ScheduleLoan, Refusal> LoanAtPayment(std::int64_t principalCents, const RatePerInstalment& rate,
                                                  std::int64_t paymentCents)
{
    if (principalCents <= 0)
        return Refusal{"the principal is not positive"};
    if (paymentCents <= 0)
        return Refusal{"the payment is not positive"};
    if (rate.IsNegative())
        return Refusal{"the rate is negative"};
    const auto firstInterest = rate.InterestCents(principalCents);
    if (!firstInterest)
        return BeyondCentsRange("the interest in row 1");
    // Paying no more than the interest leaves the balance where it is, and
    // with it the interest: no number of payments would clear the loan.
    if (paymentCents <= *firstInterest)
        return Refusal{"a payment of " + FormatInstalment(paymentCents) +
                       " never clears the loan: the interest alone is " + FormatInstalment(*firstInterest) +
                       " per instalment"};

    // The table walked as far as it may go: its last row pays what is owed,
    // which is the payment or less only where the payment clears the loan.
    const ScheduleLoan longest{principalCents, rate, kMaxScheduleRows, paymentCents};
    ScheduleRow last{};
    if (auto refusal = WalkSchedule(longest, [&last](const ScheduleRow& row) { last = row; }))
        return *std::move(refusal);
    if (last.paymentCents > paymentCents)
        return Refusal{"more than " + IntegerText(kMaxScheduleRows) + " payments"};
    return ScheduleLoan{principalCents, rate, last.number, paymentCents};
}

std::variant<std::vector<ScheduleRow>, Refusal> RowsAtPayment(std::int64_t principalCents,
                                                              const RatePerInstalment& rate,
                                                              std::int64_t paymentCents)
{
    const auto loan = LoanAtPayment(principalCents, rate, paymentCents);
    if (const auto* refusal = std::get_if<Refusal>(&loan))
        return *refusal;
    std::vector<ScheduleRow> rows;
    WalkSchedule(std::get<ScheduleLoan>(loan), [&rows](const ScheduleRow& row) { rows.push_back(row); });
    return rows;
}

} // namespace vermada
