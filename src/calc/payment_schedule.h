#pragma once
// The repayment table at a given payment: each row pays the payment until
// what is owed (the balance plus its interest) is at most that, and the
// last row pays what is owed, by the table's own interest rule.

#include "schedule.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace vermada {

// The loan whose table is the one at `paymentCents`: its instalments are
// the number of payments that clear it.  Refused when the payment never
// clears it, when that takes more than kMaxScheduleRows payments, or when a
// row leaves the int64 range.
std::variant<ScheduleLoan, Refusal> LoanAtPayment(std::int64_t principalCents, const RatePerInstalment& rate,
                                                  std::int64_t paymentCents);

// The rows of that table, the last one with balance 0.
std::variant<std::vector<ScheduleRow>, Refusal> RowsAtPayment(std::int64_t principalCents,
                                                              const RatePerInstalment& rate,
                                                              std::int64_t paymentCents);

} // namespace vermada
