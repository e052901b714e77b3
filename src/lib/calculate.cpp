// The instalment: from the entries' texts, as the window's Calculate, and
// from numbers, as the entries would hold them.

#include "entry_point.h"

#include "calc/entry_values.h"
#include "calc/errors.h"
#include "calc/integer_text.h"
#include "calc/text_to_number.h"
#include "runs/calculate_run.h"
#include "runs/loan_run.h"
#include "runs/text_entries.h"

#include <cmath>
#include <cstring>
#include <string>

namespace vermada::lib {
namespace {

// The interface's entry numbers are cast straight to runs::Entry and back, for instance in
// vermada_entry_value and as focus values, so the two numberings must agree.
static_assert(static_cast<int>(runs::Entry::Principal) == VERMADA_PRINCIPAL &&
              static_cast<int>(runs::Entry::Rate) == VERMADA_RATE && static_cast<int>(runs::Entry::Term) == VERMADA_TERM);

// The instalment of entries read, the messages into the outcome.
int Answer(vermada_outcome& outcome, runs::TextsRead&& read, int periodsPerYear, long long* cents)
{
    // The instalment is taken before Report moves the focus moves out of `read.values`.
    const auto instalment = runs::InstalmentOf(read.values, periodsPerYear);
    Report(outcome, std::move(read.messages), std::move(read.values.focusMoves));
    if (!instalment) {
        // Entry messages alone set no reason here; with no error report the fixed no-result reason
        // stands.
        outcome.reason = outcome.errorReport ? *outcome.errorReport : std::string(runs::kNoResultReason);
        return VERMADA_NO_RESULT;
    }
    *cents = *instalment;
    return VERMADA_OK;
}

int CalculateTexts(vermada_outcome& outcome, const char* principal, std::size_t principalSize, const char* rate,
                   std::size_t rateSize, const char* term, std::size_t termSize, int periodsPerYear,
                   char decimalSeparator, long long* cents)
{
    // Checks run in a fixed order: texts, then separator, then period, and the first failure's
    // status and reason are returned.
    if (const int status = CheckLoanArguments(outcome, decimalSeparator, periodsPerYear, {principal, rate, term}))
        return status;
    if (!cents)
        return Invalid(outcome, "cents is NULL");
    // The separator was already checked above, so dereferencing SeparatorOf's result here cannot
    // find it empty.
    return Answer(outcome,
                  runs::ReadTextEntries({std::string_view(principal, principalSize), std::string_view(rate, rateSize),
                                         std::string_view(term, termSize)},
                                        *SeparatorOf(decimalSeparator)),
                  periodsPerYear, cents);
}

// No text reads as NaN: it has no place in the window's arithmetic.
std::optional<std::string> NumbersWrong(double principal, double ratePercent, double termYears, int periodsPerYear)
{
    // Only NaN is refused; infinities and negative numbers pass on to the run.
    if (std::isnan(principal) || std::isnan(ratePercent) || std::isnan(termYears))
        return std::string("a number is NaN");
    return PeriodWrong(periodsPerYear);
}

} // namespace
} // namespace vermada::lib

using namespace vermada;
using namespace vermada::lib;

extern "C" {

int vermada_calculate(const char* principal, const char* rate, const char* term, int periods_per_year,
                      char decimal_separator, long long* cents, int* messages)
{
    // The call keeps its own outcome so that it can count the messages even though the caller is
    // given none.
    vermada_outcome outcome;
    const int status = Call(&outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!principal || !rate || !term)
            return Invalid(out, "a text is NULL");
        return CalculateTexts(out, principal, std::strlen(principal), rate, std::strlen(rate), term,
                              std::strlen(term), periods_per_year, decimal_separator, cents);
    });
    // Written for every status; after an invalid argument the cleared outcome gives 0, and the
    // error report is never among those counted.
    if (messages)
        *messages = static_cast<int>(outcome.messages.size());
    return status;
}

// Sized texts need not end in a NUL; a NULL text is caught by CheckLoanArguments inside
// CalculateTexts.
int vermada_calculate_n(const char* principal, size_t principal_size, const char* rate, size_t rate_size,
                        const char* term, size_t term_size, int periods_per_year, char decimal_separator,
                        long long* cents, vermada_outcome* outcome)
{
    return Call(outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        return CalculateTexts(out, principal, principal_size, rate, rate_size, term, term_size, periods_per_year,
                              decimal_separator, cents);
    });
}

int vermada_instalment(double principal, double rate_percent, double term_years, int periods_per_year,
                       long long* cents, vermada_outcome* outcome)
{
    return Call(outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!cents)
            return Invalid(out, "cents is NULL");
        if (auto wrong = NumbersWrong(principal, rate_percent, term_years, periods_per_year))
            return Invalid(out, std::move(*wrong));
        // The numbers take the same route as texts read, so messages and focus moves reach the
        // outcome alike.
        return Answer(out, runs::ReadNumberEntries({principal, rate_percent, term_years}), periods_per_year, cents);
    });
}

int vermada_instalments(size_t count, const double* principal, const double* rate_percent,
                        const double* term_years, const int* periods_per_year, long long* cents,
                        unsigned char* has_result, vermada_outcome* outcome)
{
    return Call(outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        // With `count` zero, NULL arrays are accepted and nothing is touched.
        if (count > 0 && (!principal || !rate_percent || !term_years || !periods_per_year || !cents || !has_result))
            return Invalid(out, "an array is NULL");
        int status = VERMADA_OK;
        for (std::size_t i = 0; i < count; ++i) {
            // Each slot is reset first, so a loan skipped or without an instalment reads as 0 with
            // has_result 0.
            cents[i] = 0;
            has_result[i] = 0;
            if (auto wrong = NumbersWrong(principal[i], rate_percent[i], term_years[i], periods_per_year[i])) {
                // Only the first invalid loan sets the status and reason: with NaN in loans 0 and
                // 2, the reason is "loan 0: a number is NaN", and loan 1 is still computed.
                if (status == VERMADA_OK)
                    status = Invalid(out, "loan " + IntegerText(static_cast<std::int64_t>(i)) + ": " + *wrong);
                continue;
            }
            // Each loan's messages are dropped; has_result alone tells whether it gave an
            // instalment.
            const auto read = runs::ReadNumberEntries({principal[i], rate_percent[i], term_years[i]});
            if (const auto instalment = runs::InstalmentOf(read.values, periods_per_year[i])) {
                cents[i] = *instalment;
                has_result[i] = 1;
            }
        }
        // A loan without a result leaves the status alone, so VERMADA_OK can come back with every
        // has_result at 0.
        return status;
    });
}

int vermada_entry_value(int entry, const char* text, size_t size, char decimal_separator, double* value,
                        vermada_outcome* outcome)
{
    return Call(outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        // The entry number is checked before the cast to runs::Entry below.
        if (entry < VERMADA_PRINCIPAL || entry > VERMADA_TERM)
            return Invalid(out, "entry is " + IntegerText(entry) + ", not one of the three");
        if (!text || !value)
            return Invalid(out, "text or value is NULL");
        const auto separator = SeparatorOf(decimal_separator);
        if (!separator)
            return Invalid(out, "the decimal separator is neither '.' nor ','");
        const auto named = static_cast<runs::Entry>(entry);
        // Messages raised while reading go straight into the outcome's list.
        runs::CollectedMessages sink(out.messages);
        runs::TextField field(std::string_view(text, size));
        TFloatVal record(sink, *separator);
        try {
            // A floating-point error during the read becomes the error report rather than an
            // exception leaving the call.
            record.ReadField(runs::LabelOf(named), field);
        } catch (const FloatingPointError& error) {
            out.errorReport = ErrorReportText(error.what());
        }
        // Each message collected moves the focus to this same entry.
        out.focus.assign(out.messages.size(), named); // each message moves the focus to the entry
        if (out.errorReport) {
            out.reason = *out.errorReport;
            return VERMADA_NO_RESULT;
        }
        *value = record.Value;
        // A number read has no message unless it is negative.
        if (!out.messages.empty() && !(record.Value < 0)) {
            // The value has already been written out, so the caller gets it even with this
            // no-result status.
            out.reason = out.messages.front();
            return VERMADA_NO_RESULT;
        }
        return VERMADA_OK;
    });
}

} // extern "C"
