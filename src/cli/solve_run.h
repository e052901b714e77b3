#pragma once
// vermada-calc --solve: a question about a loan over plain texts.

#include "calc/money_text.h" // the amount, as ParseMoney reads it
#include "command_line.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermada::cli {

struct SolveOutcome {
    // Entry messages in the order shown, then the error report text if an
    // error left the run.
    std::vector<std::string> messages;
    std::optional<std::string> answer; // the line for standard output, no line end
    std::optional<std::string> reason; // why there is no answer, when no message says it

    bool Clean() const { return answer && messages.empty(); }
};

// The two entries the question takes, in the order of the loan's entries
// (principal, rate, term) without the one asked for; instalment in cents.
SolveOutcome RunSolve(Invocation::Solve question, std::int64_t instalment, std::string_view first,
                      std::string_view second, int periodsPerYear, std::string_view decimalSeparator);

// What the entries other than PERIOD are called in a usage error.
std::string_view SolveEntryNames(Invocation::Solve question);

} // namespace vermada::cli
