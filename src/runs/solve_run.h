#pragma once
// A question about a loan over plain texts, as the command line and the
// page ask it.

#include "entries.h"

#include "calc/solve_rate.h"
#include "calc/solve_term.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vermada::runs {

// What is asked for: the other two entries are given.
enum class Question { Principal, Rate, Term };

struct QuestionName {
    std::string_view name;
    Question question;
};

// The names a question is asked by, on the command line and the page.
inline constexpr std::array<QuestionName, 3> kQuestionNames{{
    {"principal", Question::Principal},
    {"rate", Question::Rate},
    {"term", Question::Term},
}};

// Exactly one of kQuestionNames; no result for anything else.
std::optional<Question> QuestionNamed(std::string_view name);

// "principal, rate or term".
std::string QuestionNameList();

// The entries a question takes, in the loan's order.
std::pair<Entry, Entry> EntriesGiven(Question question);

// The largest principal whose instalment is at most the amount.
struct BorrowableUnits {
    std::int64_t units;
    bool operator==(const BorrowableUnits&) const = default;
};

using SolveAnswer = std::variant<BorrowableUnits, DecimalRate, PaymentTerm>;

struct SolveOutcome {
    // Entry messages in the order shown, then the error report text if an
    // error left the run.
    std::vector<std::string> messages;
    std::vector<Entry> focusMoves;       // the entry each entry message moved the focus to
    std::optional<SolveAnswer> answer;
    std::optional<std::string> reason;   // why there is no answer, when no message says it

    bool Clean() const { return answer && messages.empty(); }
};

// The two entries the question takes, in the loan's order (principal,
// rate, term) without the one asked for.
SolveOutcome RunSolve(Question question, std::int64_t amountCents, std::string_view first, std::string_view second,
                      int periodsPerYear, std::string_view decimalSeparator);

// The answer as vermada-calc prints it: the principal, the rate with the
// entries' separator, or the count and the last payment, TAB between.
std::string AnswerLine(const SolveAnswer& answer, std::string_view decimalSeparator);

} // namespace vermada::runs
