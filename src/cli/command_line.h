#pragma once
// vermada-calc's arguments: its options, from one table, and the entries.

#include "runs/solve_run.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vermada::cli {

struct Invocation {
    enum class Show { Nothing, Help, Version };
    Show show = Show::Nothing; // set: the rest of the line was not read
    bool batch = false;
    bool schedule = false;
    // The table as CSV: --csv, the one that the entries' separator calls
    // for, or --csv=rfc4180.
    enum class Csv { No, OfTheSeparator, Rfc4180 };
    Csv csv = Csv::No;
    std::optional<std::string> decimalSeparator;
    // With --schedule, as typed: the table at a payment, with an extra
    // payment, with dates from the first payment's.
    std::optional<std::string> payment;
    std::optional<std::string> extra;
    std::optional<std::string> firstPayment;
    // --solve: the entry to find from the others and --instalment's amount,
    // as typed (its separator may come later on the line).
    std::optional<runs::Question> solve;
    std::optional<std::string> instalment;
    std::vector<std::string> entries;
};

struct UsageError {
    std::string problem; // user text in it escaped
};

// Options may stand anywhere before "--".  An argument of "-" or "--" and
// a letter is an option, or a usage error when no option has that name;
// every other one ("-5", "-.5", "--5") is an entry.
std::variant<Invocation, UsageError> ParseCommandLine(const std::vector<std::string_view>& args);

} // namespace vermada::cli
