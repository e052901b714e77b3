#pragma once
// What the command line calls the loan's entries, in its usage text and
// its usage errors.

#include "runs/entries.h"

#include <span>
#include <string>
#include <string_view>

namespace vermada::cli {

// "PRINCIPAL", "RATE" or "TERM".
std::string_view EntryName(runs::Entry entry);

// The entries' names and PERIOD, a space between: "PRINCIPAL TERM PERIOD".
std::string EntriesAndPeriod(std::span<const runs::Entry> entries);

} // namespace vermada::cli
