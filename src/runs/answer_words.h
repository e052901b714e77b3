#pragma once
// The answers in words, from the engine's figures: what a table comes to,
// what paying more saves, how long a number of payments lasts.

#include "calc/schedule.h"
#include "calc/solve_term.h"

#include <cstdint>
#include <string>

namespace vermada::runs {

// How long `payments` payments of `perYear` a year last: "16 years 7
// months", "2 years 10 days" (daily), "3 years 12 weeks" (weekly and
// fortnightly), "8 years 3 months and a half" (twice monthly); parts that
// are 0 are left out.  "" for a period that is not one of the ten.
std::string DurationText(std::int64_t payments, int perYear);

// "300 payments of 1945.42, the last 1942.02 · total paid 583622.60 · total
// interest 233622.60", then "· from 2027-01-31 to 2051-12-31" with dates.
std::string TableSummary(const Schedule& schedule);

// For a table made with `extraCents` more in each payment: "With 200.00
// more in each payment: 253 payments, the last on 2048-01-31: 47 fewer
// payments and 41302.10 less interest" (the last payment's amount where
// the table has no dates).
std::string ExtraSummary(const Schedule& schedule, std::int64_t extraCents);

// "199 payments (16 years 7 months), the last 2224.02".
std::string TermAnswerWords(const PaymentTerm& term, int perYear);

} // namespace vermada::runs
