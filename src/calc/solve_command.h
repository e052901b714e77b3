#pragma once
// The three questions over entry fields: each entry read and checked as
// the Calculate command reads it, with the same messages, then answered.
// No answer when an entry got a message; FloatingPointError from reading
// an entry leaves the run, as it does there.

#include "entry_values.h"
#include "solve_principal.h"
#include "solve_rate.h"
#include "solve_term.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace vermada {

using PrincipalAnswer = std::variant<std::int64_t, Unanswerable>;
using TermAnswer = std::variant<PaymentTerm, Unanswerable>;

// instalment in cents; the entries Rate and Term of Loan.
std::optional<PrincipalAnswer> SolvePrincipalCommand(std::int64_t instalment, EntryField& rate, EntryField& term,
                                                     int periodsPerYear, MessageSink& messages,
                                                     std::string_view decimalSeparator);

// instalment in cents; the entries Principal and Term of Loan.
std::optional<RateAnswer> SolveRateCommand(std::int64_t instalment, EntryField& principal, EntryField& term,
                                           int periodsPerYear, MessageSink& messages,
                                           std::string_view decimalSeparator);

// payment in cents; the entries Principal and Rate, the rate also as typed.
std::optional<TermAnswer> SolveTermCommand(std::int64_t payment, EntryField& principal, EntryField& rate,
                                           int periodsPerYear, MessageSink& messages,
                                           std::string_view decimalSeparator);

} // namespace vermada
