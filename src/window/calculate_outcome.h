#pragma once
// What one press of Calculate leaves in a window: the windows only show it.

#include "runs/calculate_run.h"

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

// What the window shows after a run of the Calculate command.
CalculateOutcome OutcomeOf(const runs::CalculateResult& run);

// Runs the Calculate command; its entry messages go to `messages` on the way.
CalculateOutcome CalculateInWindow(const runs::LoanFields& fields, int periodsPerYear, MessageSink& messages,
                                   std::string_view decimalSeparator);

} // namespace vermada::window
