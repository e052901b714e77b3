#pragma once
// What a vermada-calc command line asks for, once its options are read:
// the one check of how they combine, and the figures each run takes, read.

#include "command_line.h"

#include "runs/loan_run.h"
#include "runs/schedule_text.h"
#include "runs/solve_run.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace vermada::cli {

// The three entries as typed.
struct LoanEntries {
    std::string principal, rate, term;
};

// The instalment of one loan.
struct Single {
    LoanEntries entries;
    int periodsPerYear;
};

// The repayment table over the term, with what else it is asked for.
struct Table {
    LoanEntries entries;
    int periodsPerYear;
    runs::ScheduleFormat format;
    runs::TableOptions options;
};

// The repayment table at a payment: no term.
struct PaymentTable {
    std::string principal, rate;
    int periodsPerYear;
    runs::ScheduleFormat format;
    std::int64_t paymentCents;
    std::optional<std::chrono::year_month_day> first;
};

// Loans from standard input, a line each.
struct Batch {};

// A question: the entries given are the two it takes, in the loan's order.
struct Solve {
    runs::Question question;
    std::int64_t amountCents;
    std::string first, second;
    int periodsPerYear;
};

struct Help {};
struct Version {};

using Mode = std::variant<Single, Table, PaymentTable, Batch, Solve, Help, Version>;

// The first rule of the combinations that the invocation breaks, or the
// mode it asks for; amounts are read with `decimalSeparator`.
std::variant<Mode, UsageError> ModeOf(const Invocation& invocation, const std::string& decimalSeparator);

} // namespace vermada::cli
