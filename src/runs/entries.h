#pragma once
// The loan's entries read once for every run: each field read and checked
// by its value record in the loan's order, its messages shown, the focus
// moved and recorded, a floating-point error turned into a value.

#include "calc/entry_values.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermada::runs {

enum class Entry { Principal, Rate, Term };

inline constexpr std::array<Entry, 3> kEntries{Entry::Principal, Entry::Rate, Entry::Term};

// What an entry is called in its messages: "Principal", "Rate", "Term of Loan".
std::string_view LabelOf(Entry entry);

// The fields a run takes; those it does not take are null and not read.
struct EntryFields {
    EntryField* principal = nullptr;
    EntryField* rate = nullptr;
    EntryField* term = nullptr;
};

// What the reading left: a value for each field read (0 where no number
// was stored, the negative number itself where one was typed).
struct EntriesRead {
    std::int64_t principalUnits = 0;
    double rateFraction = 0; // the percent typed, over 100
    double termYears = 0;
    // The entry each message moved the focus to, in the order shown.
    std::vector<Entry> focusMoves;
    // An error left the reading (a number beyond the range of a double, a
    // principal too large to round): the fields after it were not read.
    std::optional<std::string> errorReport;

    bool Clean() const { return focusMoves.empty() && !errorReport; }
};

// Each message goes to `messages` and moves the focus to its field before
// the next field is read.  Runs under the FPU guard; the separator is the
// one the run began with, whatever the caller's becomes meanwhile.
EntriesRead ReadEntries(const EntryFields& fields, MessageSink& messages, std::string_view decimalSeparator);

// Numbers in place of the fields' texts; those absent are not read.
struct EntryNumbers {
    std::optional<double> principal, rate, term;
};

// Each number as its entry stores a text that reads as that double: the
// same values, messages, focus moves and error report.  None is NaN.
EntriesRead ReadEntryNumbers(const EntryNumbers& numbers, MessageSink& messages);

} // namespace vermada::runs
