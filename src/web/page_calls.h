#pragma once
// What the page asks of the engine: texts in, JSON text out.  The page
// computes nothing with money; every figure it shows comes from here.

#include <string>

namespace vermada::web {

// The form: the window and its controls in creation order, as every
// window renders them.
std::string FormJson();

// The entries' separator for the one the browser's language writes.
std::string DecimalSeparatorFor(const std::string& candidate);

// One press of Calculate Instalment: the entry messages with the field each
// moves the focus to, then "result", "clear" or "error" with its text.
std::string CalculateJson(const std::string& principal, const std::string& rate, const std::string& term,
                          int periodsPerYear, const std::string& decimalSeparator);

// The greyed text colour: `foreground` where it is legible on `background`,
// else the first on its way to black or white that is; each "#rrggbb".  An
// unreadable colour gives "".
std::string GreyedTextColour(const std::string& foreground, const std::string& background);

// The repayment table, as vermada-calc --schedule writes it, with its CSV
// and its chart's scales (chart_scales.h); `extra` (an amount) and
// `firstPayment` (YYYY-MM-DD) empty for none.
// `asked`, "extra" or "firstPayment", names the option the table is asked
// for, which must then be given; "" for neither.  A refused table names in
// "refused" the parameter whose text it is refused for, null where it is
// the loan's.
std::string ScheduleJson(const std::string& principal, const std::string& rate, const std::string& term,
                         int periodsPerYear, const std::string& decimalSeparator, const std::string& extra,
                         const std::string& firstPayment, const std::string& asked);

// The table at a payment: how many payments clear the loan.  "refused"
// as ScheduleJson's.
std::string PaymentScheduleJson(const std::string& principal, const std::string& rate, int periodsPerYear,
                                const std::string& decimalSeparator, const std::string& payment,
                                const std::string& firstPayment);

// "principal", "rate" or "term" from the amount and the other two entries,
// in the loan's order.
std::string SolveJson(const std::string& question, const std::string& amount, const std::string& first,
                      const std::string& second, int periodsPerYear, const std::string& decimalSeparator);

} // namespace vermada::web
