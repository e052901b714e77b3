#pragma once
// A question about a loan over plain texts, as the command line and the
// page ask it.

#include "solve_rate.h"
#include "solve_term.h"
#include "text_entries.h"

#include <cstdint>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vermada::cli {

// What is asked for: the other two entries are given.
enum class Question { Principal, Rate, Term };

// An answer as found, before it is written: the principal in whole units,
// the rate, or the payments and the last one.
using SolveAnswer = std::variant<std::int64_t, DecimalRate, PaymentTerm>;

struct SolveOutcome {
    // Entry messages in the order shown, then the error report text if an
    // error left the run.
    std::vector<std::string> messages;
    std::vector<Entry> focusMoves; // the entry each entry message moved the focus to
    std::optional<std::string> answer; // the line for standard output, no line end
    std::optional<SolveAnswer> value;  // what that line writes
    std::optional<std::string> reason; // why there is no answer, when no message says it

    bool Clean() const { return answer && messages.empty(); }
};

// The two entries the question takes, in the order of the loan's entries
// (principal, rate, term) without the one asked for; instalment in cents.
SolveOutcome RunSolve(Question question, std::int64_t instalment, std::string_view first,
                      std::string_view second, int periodsPerYear, std::string_view decimalSeparator);

} // namespace vermada::cli
