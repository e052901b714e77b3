#pragma once
// What one press of Calculate leaves in a window: the windows only show it.

#include "calc/calculate_command.h"

#include <string>
#include <string_view>
#include <variant>

namespace vermada::window {

// The result, for edResult.
struct ShowResult {
    std::string text;
    friend bool operator==(const ShowResult&, const ShowResult&) = default;
};

// No result: edResult empty, since an earlier figure would belong to other
// entries.
struct ClearResult {
    friend bool operator==(const ClearResult&, const ClearResult&) = default;
};

// An error left the run (an entry beyond the range of numbers): edResult
// empty and the application's error report, its text ready to show.
struct ReportError {
    std::string text;
    friend bool operator==(const ReportError&, const ReportError&) = default;
};

using CalculateOutcome = std::variant<ShowResult, ClearResult, ReportError>;

// Runs CalculateCommand; its entry messages go to `messages` on the way.
CalculateOutcome CalculateInWindow(LoanEntries entries, int periodsPerYear, MessageSink& messages,
                                   std::string_view decimalSeparator);

} // namespace vermada::window
