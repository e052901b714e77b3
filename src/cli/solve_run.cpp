/*
 * Runs one --solve question over two entry texts and turns the engine's answer into a line for
 * standard output or a reason. RunSolve wraps the texts as fields and points the message sink at
 * the outcome, so entry messages gather there in the order they are shown. The matching command
 * runs, and Record converts its optional answer through the Say overload for that answer's type. A
 * floating-point error ends the run, and its report text follows the messages collected so far.
 */
#include "solve_run.h"

#include "calc/errors.h"
#include "calc/instalment.h"
#include "calc/solve_command.h"
#include "text_entries.h"

#include <charconv>

namespace vermada::cli {
namespace {

// 24 bytes hold any int64 in decimal, the sign included.
std::string Number(std::int64_t n)
{
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// The answer's line, or why there is none.
struct Said {
    // Each Say overload sets exactly one of the two.
    std::optional<std::string> answer, reason;
};

// All the Say overloads share one parameter list so that Record can call whichever fits; this one
// uses neither the instalment nor the separator.
Said Say(const PrincipalAnswer& answer, std::int64_t, std::string_view)
{
    if (const auto* none = std::get_if<Unanswerable>(&answer))
        return {std::nullopt, none->reason};
    return {Number(std::get<std::int64_t>(answer)), std::nullopt};
}

Said Say(const RateAnswer& answer, std::int64_t instalment, std::string_view separator)
{
    if (const auto* none = std::get_if<Unanswerable>(&answer))
        return {std::nullopt, none->reason};
    // With no exact rate, the reason quotes the rate on either side with its instalment, and the
    // rates are written with the entries' separator.
    if (const auto* nearest = std::get_if<NearestRates>(&answer))
        return {std::nullopt, "no rate gives an instalment of " + FormatInstalment(instalment) + " exactly: " +
                                  FormatRate(nearest->below, separator) + " gives " +
                                  FormatInstalment(nearest->belowInstalment) + " and " +
                                  FormatRate(nearest->above, separator) + " gives " +
                                  FormatInstalment(nearest->aboveInstalment)};
    return {FormatRate(std::get<DecimalRate>(answer), separator), std::nullopt};
}

Said Say(const TermAnswer& answer, std::int64_t, std::string_view)
{
    if (const auto* none = std::get_if<Unanswerable>(&answer))
        return {std::nullopt, none->reason};
    const auto& term = std::get<PaymentTerm>(answer);
    // The count of payments, a TAB, then the amount of the last payment.
    return {Number(term.payments) + '\t' + FormatInstalment(term.last), std::nullopt};
}

template <class Answer>
void Record(SolveOutcome& outcome, const std::optional<Answer>& answer, std::int64_t instalment,
            std::string_view separator)
{
    if (!answer)
        return; // the messages say why
    const Said said = Say(*answer, instalment, separator);
    outcome.answer = said.answer;
    outcome.reason = said.reason;
}

} // namespace

SolveOutcome RunSolve(Invocation::Solve question, std::int64_t instalment, std::string_view first,
                      std::string_view second, int periodsPerYear, std::string_view decimalSeparator)
{
    SolveOutcome outcome;
    // The fields view first and second, which must stay alive until the command returns; the sink
    // appends to outcome.messages.
    TextField firstField(first), secondField(second);
    CollectedMessages messages(outcome.messages);
    try {
        switch (question) {
        case Invocation::Solve::Principal:
            Record(outcome,
                   SolvePrincipalCommand(instalment, firstField, secondField, periodsPerYear, messages,
                                         decimalSeparator),
                   instalment, decimalSeparator);
            break;
        case Invocation::Solve::Rate:
            Record(outcome,
                   SolveRateCommand(instalment, firstField, secondField, periodsPerYear, messages,
                                    decimalSeparator),
                   instalment, decimalSeparator);
            break;
        case Invocation::Solve::Term:
            Record(outcome,
                   SolveTermCommand(instalment, firstField, secondField, periodsPerYear, messages,
                                    decimalSeparator),
                   instalment, decimalSeparator);
            break;
        // Leaves the answer, the reason and the messages empty, so Clean() is false.
        case Invocation::Solve::Nothing:
            break;
        }
    } catch (const FloatingPointError& e) {
        // Messages gathered before the error stay ahead of its report.
        outcome.messages.push_back(ErrorReportText(e.what()));
    }
    return outcome;
}

std::string_view SolveEntryNames(Invocation::Solve question)
{
    // The names are listed in the order RunSolve takes its two entries; Nothing, or any other
    // value, yields an empty text.
    switch (question) {
    case Invocation::Solve::Principal:
        return "RATE TERM";
    case Invocation::Solve::Rate:
        return "PRINCIPAL TERM";
    case Invocation::Solve::Term:
        return "PRINCIPAL RATE";
    case Invocation::Solve::Nothing:
        break;
    }
    return "";
}

} // namespace vermada::cli
