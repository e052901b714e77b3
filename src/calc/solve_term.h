#pragma once
// How long at this payment: the number of payments of a given amount that
// clear a loan, by the repayment table's rule, and the last one, which is
// what is owed then.

#include "rate_per_instalment.h"
#include "unanswerable.h"

#include <cstdint>
#include <variant>

namespace vermada {

struct PaymentTerm {
    std::int64_t payments;
    std::int64_t last; // cents, at most the payment

    bool operator==(const PaymentTerm&) const = default;
};

// payment in cents, principal in whole units.  Each row's interest is the
// balance times the rate as typed, rounded to the cent, halves away from
// zero; a row pays the payment, or what is owed when that is no more.
// No answer beyond the table's 100000 rows.
std::variant<PaymentTerm, Unanswerable> SolveTerm(std::int64_t payment, std::int64_t principal,
                                                  const cli::RatePerInstalment& rate);

} // namespace vermada
