// The three questions of a loan: how much, at what rate, for how long.

#include "entry_point.h"

#include "calc/integer_text.h"
#include "runs/solve_run.h"

#include <variant>

namespace vermada::lib {
namespace {

// The question over the two entries it takes, its answer for `take`.
template <class Take>
int Ask(vermada_outcome& outcome, runs::Question question, long long instalmentCents, const char* first,
        const char* second, int periodsPerYear, char decimalSeparator, Take take)
{
    // Only two texts are checked because the instalment comes as cents, not as a text.
    if (const int status = CheckLoanArguments(outcome, decimalSeparator, periodsPerYear, {first, second}))
        return status;
    // The separator is dereferenced safely because CheckLoanArguments has just checked it.
    auto solved =
        runs::RunSolve(question, instalmentCents, first, second, periodsPerYear, *SeparatorOf(decimalSeparator));
    Report(outcome, std::move(solved.messages), std::move(solved.focusMoves));
    // Any entry message or error report means no answer, even if the run found one.
    if (!outcome.messages.empty() || outcome.errorReport) {
        outcome.reason = ReasonOfMessages(outcome);
        return VERMADA_NO_RESULT;
    }
    // The run's own reason is used if it gave one, otherwise a generic one.
    if (!solved.answer) {
        outcome.reason = solved.reason.value_or("the question has no answer");
        return VERMADA_NO_RESULT;
    }
    // `take` writes the answer in the form each question needs and returns the final status.
    return take(*solved.answer);
}

} // namespace
} // namespace vermada::lib

using namespace vermada;
using namespace vermada::lib;

extern "C" {

int vermada_solve_principal(long long instalment_cents, const char* rate, const char* term, int periods_per_year,
                            char decimal_separator, long long* principal_units, vermada_outcome* outcome)
{
    return Call(outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        // The output pointer is checked before Ask, so a NULL here is reported ahead of any check
        // on the texts.
        if (!principal_units)
            return Invalid(out, "principal_units is NULL");
        return Ask(out, runs::Question::Principal, instalment_cents, rate, term, periods_per_year,
                   decimal_separator, [&](const runs::SolveAnswer& answer) -> int {
                       *principal_units = std::get<runs::BorrowableUnits>(answer).units;
                       return VERMADA_OK;
                   });
    });
}

int vermada_solve_rate(long long instalment_cents, const char* principal, const char* term, int periods_per_year,
                       char decimal_separator, char* rate, size_t rate_size, vermada_outcome* outcome)
{
    return Call(outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!rate)
            return Invalid(out, "rate is NULL");
        return Ask(out, runs::Question::Rate, instalment_cents, principal, term, periods_per_year,
                   decimal_separator, [&](const runs::SolveAnswer& answer) -> int {
                       // The rate is written with the caller's separator, the same one the entries
                       // were read with.
                       const auto text = runs::AnswerLine(answer, *SeparatorOf(decimal_separator));
                       const int status = CopyText(text, rate, rate_size);
                       // The specific reason replaces the generic one that Call would set for
                       // VERMADA_BUFFER_TOO_SMALL.
                       if (status != VERMADA_OK)
                           out.reason = "the rate " + text + " does not fit in " + IntegerText(static_cast<std::int64_t>(rate_size)) +
                                        " bytes";
                       return status;
                   });
    });
}

int vermada_solve_term(long long instalment_cents, const char* principal, const char* rate, int periods_per_year,
                       char decimal_separator, long long* payments, long long* last_cents, vermada_outcome* outcome)
{
    return Call(outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!payments || !last_cents)
            return Invalid(out, "payments or last_cents is NULL");
        return Ask(out, runs::Question::Term, instalment_cents, principal, rate, periods_per_year, decimal_separator,
                   [&](const runs::SolveAnswer& answer) -> int {
                       // std::get throws if the answer holds the other alternative, and Call would
                       // turn that into VERMADA_INTERNAL_ERROR.
                       const auto& term = std::get<PaymentTerm>(answer);
                       *payments = term.payments;
                       *last_cents = term.lastCents;
                       return VERMADA_OK;
                   });
    });
}

} // extern "C"
