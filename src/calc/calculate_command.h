#pragma once
// One run of the Calculate command, shared by the window and the command
// line: read and check the three entries, then calculate.

#include "entry_values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vermada {

struct LoanEntries {
    EntryField& principal;
    EntryField& rate;
    EntryField& term;
};

// What one run read, after the checks and their messages, and the
// instalment in cents, or no instalment when the arithmetic faults.
struct LoanReading {
    std::int64_t principal; // whole units
    double rate;            // fraction per year
    double term;            // years
    std::optional<std::int64_t> instalment;
};

// Reads the entries and calculates as CalculateCommand does, and throws as
// it does.
LoanReading ReadAndCalculate(LoanEntries entries, int periodsPerYear, MessageSink& messages,
                             std::string_view decimalSeparator);

// The result text, or no result when the arithmetic faults (the caller
// then shows no figure).  Entry messages go to `messages` in the order
// Principal, Rate, Term of Loan.  FloatingPointError from reading an entry
// leaves the run: later entries are not read.
std::optional<std::string> CalculateCommand(LoanEntries entries, int periodsPerYear,
                                            MessageSink& messages,
                                            std::string_view decimalSeparator);

} // namespace vermada
