#pragma once
// One press of Calculate Instalment over a window's three fields.

#include "entries.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vermada::runs {

struct LoanFields {
    EntryField& principal;
    EntryField& rate;
    EntryField& term;
};

struct CalculateResult {
    EntriesRead entries;
    // None when an error left the reading or the arithmetic faults.
    std::optional<std::int64_t> instalmentCents;
};

// The instalment of entries read, in cents, as the command has it: none
// after an error report or where the arithmetic faults.
std::optional<std::int64_t> InstalmentOf(const EntriesRead& values, int periodsPerYear);

// The three fields read as ReadEntries reads them, messages and all; the
// calculation then runs with whatever they hold.
CalculateResult CalculateCommand(const LoanFields& fields, int periodsPerYear, MessageSink& messages,
                                 std::string_view decimalSeparator);

} // namespace vermada::runs
