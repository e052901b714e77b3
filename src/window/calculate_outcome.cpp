#include "calculate_outcome.h"

#include "calc/errors.h"
#include "calc/instalment.h"

#include <exception>

namespace vermada::window {

CalculateOutcome OutcomeOf(const runs::CalculateResult& run)
{
    if (run.entries.errorReport)
        return ReportError{*run.entries.errorReport};
    if (run.instalmentCents)
        return ShowResult{FormatInstalment(*run.instalmentCents)};
    return ClearResult{};
}

CalculateOutcome CalculateInWindow(const runs::LoanFields& fields, int periodsPerYear, MessageSink& messages,
                                   std::string_view decimalSeparator)
{
    try {
        return OutcomeOf(runs::CalculateCommand(fields, periodsPerYear, messages, decimalSeparator));
    } catch (const std::exception& error) {
        // Any other error (memory, a field that fails): reported here, so
        // that no exception unwinds through the toolkit's frames.
        return ReportError{ErrorReportText(error.what())};
    }
}

} // namespace vermada::window
