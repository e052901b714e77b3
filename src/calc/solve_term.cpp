#include "solve_term.h"

#include "instalment.h"
#include "schedule.h"

#include <limits>
#include <string>

namespace vermada {

std::variant<PaymentTerm, Unanswerable> SolveTerm(std::int64_t payment, std::int64_t principal,
                                                  const cli::RatePerInstalment& rate)
{
    if (principal <= 0)
        return Unanswerable{"the principal is not positive"};
    if (rate.IsNegative())
        return Unanswerable{"the rate is negative"};
    if (principal > std::numeric_limits<std::int64_t>::max() / 100)
        return Unanswerable{"the principal lies beyond the 64-bit range of cents"};

    std::int64_t balance = principal * 100;
    for (std::int64_t row = 1; row <= cli::kMaxScheduleRows; ++row) {
        const auto interest = rate.InterestCents(balance);
        std::int64_t owed = 0;
        if (!interest || __builtin_add_overflow(balance, *interest, &owed))
            return Unanswerable{"the interest lies beyond the 64-bit range of cents"};
        // The interest falls with the balance: if the first payment does
        // not reduce it, none does.
        if (row == 1 && *interest >= payment && owed > payment)
            return Unanswerable{"a payment of " + FormatInstalment(payment) +
                                " never clears the loan: the interest alone is " +
                                FormatInstalment(*interest) + " per instalment"};
        if (owed <= payment)
            return PaymentTerm{row, owed};
        balance = owed - payment;
    }
    return Unanswerable{"more than " + std::to_string(cli::kMaxScheduleRows) + " payments"};
}

} // namespace vermada
