/*
 * RunSolve picks the two given entries for the question and wraps the plain texts in TextFields.
 * It collects the messages and focus moves into the outcome and runs the matching command. Record
 * then turns the command's answer into text through the Say overload chosen by the answer's type.
 * A FloatingPointError thrown while reading ends the run and adds its report text after any entry
 * messages.
 */
#include "solve_run.h"

#include "errors.h"
#include "instalment.h"
#include "solve_command.h"
#include "text_entries.h"

#include <charconv>
#include <utility>

namespace vermada::cli {
namespace {

std::string Number(std::int64_t n)
{
    // Any int64 takes at most 20 characters with its sign, so 24 bytes always hold it and ptr
    // marks the end of the digits.
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// The answer's line, or why there is none.
struct Said {
    // Each Say branch sets exactly one of answer and reason; value is set only alongside answer.
    std::optional<std::string> answer, reason;
    std::optional<SolveAnswer> value;
};

// The unused instalment and separator keep all three overloads callable the same way from Record.
Said Say(const PrincipalAnswer& answer, std::int64_t, std::string_view)
{
    if (const auto* none = std::get_if<Unanswerable>(&answer))
        return {std::nullopt, none->reason, std::nullopt};
    const std::int64_t principal = std::get<std::int64_t>(answer);
    return {Number(principal), std::nullopt, principal};
}

Said Say(const RateAnswer& answer, std::int64_t instalment, std::string_view separator)
{
    if (const auto* none = std::get_if<Unanswerable>(&answer))
        return {std::nullopt, none->reason, std::nullopt};
    // A near miss is written as a reason, not an answer, so value stays empty and Clean() is
    // false.
    if (const auto* nearest = std::get_if<NearestRates>(&answer))
        return {std::nullopt, "no rate gives an instalment of " + FormatInstalment(instalment) + " exactly: " +
                                  FormatRate(nearest->below, separator) + " gives " +
                                  FormatInstalment(nearest->belowInstalment) + " and " +
                                  FormatRate(nearest->above, separator) + " gives " +
                                  FormatInstalment(nearest->aboveInstalment),
                std::nullopt};
    const auto rate = std::get<DecimalRate>(answer);
    return {FormatRate(rate, separator), std::nullopt, rate};
}

Said Say(const TermAnswer& answer, std::int64_t, std::string_view)
{
    if (const auto* none = std::get_if<Unanswerable>(&answer))
        return {std::nullopt, none->reason, std::nullopt};
    const auto& term = std::get<PaymentTerm>(answer);
    // The number of payments, a tab, then the last payment.
    return {Number(term.payments) + '\t' + FormatInstalment(term.last), std::nullopt, term};
}

template <class Answer>
void Record(SolveOutcome& outcome, const std::optional<Answer>& answer, std::int64_t instalment,
            std::string_view separator)
{
    // With no answer, answer, reason and value all keep their empty defaults.
    if (!answer)
        return; // the messages say why
    const Said said = Say(*answer, instalment, separator);
    outcome.answer = said.answer;
    outcome.reason = said.reason;
    outcome.value = said.value;
}

// The entries other than the one asked for, in the loan's order.
std::pair<Entry, Entry> EntriesGiven(Question question)
{
    switch (question) {
    case Question::Principal:
        return {Entry::Rate, Entry::Term};
    case Question::Rate:
        return {Entry::Principal, Entry::Term};
    case Question::Term:
        // Term breaks out of the switch so that every path returns; any other value also gets
        // principal and rate.
        break;
    }
    return {Entry::Principal, Entry::Rate};
}

} // namespace

SolveOutcome RunSolve(Question question, std::int64_t instalment, std::string_view first,
                      std::string_view second, int periodsPerYear, std::string_view decimalSeparator)
{
    SolveOutcome outcome;
    const auto [firstEntry, secondEntry] = EntriesGiven(question);
    // Both fields push into the same vector, so focus moves stay in the order the messages caused
    // them.
    TextField firstField(first, firstEntry, outcome.focusMoves), secondField(second, secondEntry, outcome.focusMoves);
    CollectedMessages messages(outcome.messages);
    try {
        switch (question) {
        case Question::Principal:
            Record(outcome,
                   SolvePrincipalCommand(instalment, firstField, secondField, periodsPerYear, messages,
                                         decimalSeparator),
                   instalment, decimalSeparator);
            break;
        case Question::Rate:
            Record(outcome,
                   SolveRateCommand(instalment, firstField, secondField, periodsPerYear, messages,
                                    decimalSeparator),
                   instalment, decimalSeparator);
            break;
        case Question::Term:
            Record(outcome,
                   SolveTermCommand(instalment, firstField, secondField, periodsPerYear, messages,
                                    decimalSeparator),
                   instalment, decimalSeparator);
            break;
        }
    } catch (const FloatingPointError& e) {
        // The throw comes before Record, so answer and value stay empty and only the messages
        // explain the run.
        outcome.messages.push_back(ErrorReportText(e.what()));
    }
    return outcome;
}

} // namespace vermada::cli
