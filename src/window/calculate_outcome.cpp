#include "calculate_outcome.h"

#include "calc/errors.h"

#include <exception>

namespace vermada::window {

CalculateOutcome CalculateInWindow(LoanEntries entries, int periodsPerYear, MessageSink& messages,
                                   std::string_view decimalSeparator)
{
    try {
        if (auto result = CalculateCommand(entries, periodsPerYear, messages, decimalSeparator))
            return ShowResult{std::move(*result)};
        return ClearResult{};
    } catch (const std::exception& error) {
        // Reported by the window, so that no exception unwinds through the
        // toolkit's frames.
        return ReportError{ErrorReportText(error.what())};
    }
}

} // namespace vermada::window
