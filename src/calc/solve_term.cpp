/*
 * SolveTerm walks the repayment table row by row, starting from the principal in cents. Each row
 * adds the interest to the balance and stops when what is owed fits in one payment; otherwise it
 * carries the remainder into the next row. For 10000 cents at 1% per instalment with a payment of
 * 5000: the rows owe 10100, then 5151, then 153, giving {3, 153}.
 */
#include "solve_term.h"

#include "instalment.h"
#include "integer_text.h"
#include "money_text.h"
#include "schedule.h"

namespace vermada {

std::variant<PaymentTerm, Refusal> SolveTerm(std::int64_t paymentCents, std::int64_t principalUnits,
                                             const RatePerInstalment& rate)
{
    if (principalUnits <= 0)
        return Refusal{"the principal is not positive"};
    if (rate.IsNegative())
        return Refusal{"the rate is negative"};
    const auto principalCents = CentsOfUnits(principalUnits);
    if (!principalCents)
        return BeyondCentsRange("the principal");

    std::int64_t balance = *principalCents;
    for (std::int64_t row = 1; row <= kMaxScheduleRows; ++row) {
        const auto interest = rate.InterestCents(balance);
        std::int64_t owed = 0;
        if (!interest || __builtin_add_overflow(balance, *interest, &owed))
            return BeyondCentsRange("the interest");
        // The interest falls with the balance: if the first payment does
        // not reduce it, none does.
        if (row == 1 && *interest >= paymentCents && owed > paymentCents)
            return Refusal{"a payment of " + FormatInstalment(paymentCents) +
                           " never clears the loan: the interest alone is " + FormatInstalment(*interest) +
                           " per instalment"};
        // The last row pays exactly what is owed, so lastCents never exceeds the payment.
        if (owed <= paymentCents)
            return PaymentTerm{row, owed};
        balance = owed - paymentCents;
    }
    return Refusal{"more than " + IntegerText(kMaxScheduleRows) + " payments"};
}

} // namespace vermada
