#pragma once
// How long at this payment: the number of payments of a given amount that
// clear a loan, by the repayment table's rule, and the last one, which is
// what is owed then.

#include "rate_per_instalment.h"
#include "refusal.h"

#include <cstdint>
#include <variant>

namespace vermada {

struct PaymentTerm {
    std::int64_t payments;
    std::int64_t lastCents; // at most the payment

    bool operator==(const PaymentTerm&) const = default;
};

// Each row's interest is the balance times the rate as typed, rounded to
// the cent, halves away from zero; a row pays the payment, or what is owed
// when that is no more.  No answer beyond the table's kMaxScheduleRows.
std::variant<PaymentTerm, Refusal> SolveTerm(std::int64_t paymentCents, std::int64_t principalUnits,
                                             const RatePerInstalment& rate);

} // namespace vermada
