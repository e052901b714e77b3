// vermada.hpp as a C++ program uses it.

#include "vermada/vermada.hpp"

// Beside the engine's and the runs' own headers: a program that links the
// static library links their code too, so no name of the header may be
// one of theirs.
#include "calc/entry_values.h"
#include "calc/errors.h"
#include "calc/instalment.h"
#include "calc/integer_text.h"
#include "calc/money_text.h"
#include "calc/payment_dates.h"
#include "calc/payment_schedule.h"
#include "calc/periods.h"
#include "calc/power_of_ten.h"
#include "calc/rate_per_instalment.h"
#include "calc/refusal.h"
#include "calc/schedule.h"
#include "calc/solve_principal.h"
#include "calc/solve_rate.h"
#include "calc/solve_term.h"
#include "calc/text_to_number.h"
#include "runs/calculate_run.h"
#include "runs/entries.h"
#include "runs/loan_run.h"
#include "runs/schedule_lines.h"
#include "runs/schedule_text.h"
#include "runs/solve_run.h"
#include "runs/text_entries.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(CppHeader, CalculateGivesAnAnswerOrWhyNot)
{
    // The answer is true only with a value, and its instalment formats as text.
    const auto answer = vermada::Calculate("100000", "6", "30", 12);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Text(), "599.56");
    EXPECT_TRUE(answer.Messages().empty());

    // A result alongside a message: Value() gives 0 cents, and the message records the entry it
    // belongs to.
    const auto afterMessage = vermada::Calculate("", "12", "1", 12);
    EXPECT_EQ(afterMessage.Value().cents, 0);
    ASSERT_EQ(afterMessage.Messages().size(), 1u);
    EXPECT_EQ(afterMessage.Messages()[0].text, "Enter please nonzero value for Principal");
    EXPECT_EQ(afterMessage.Messages()[0].entry, vermada::Entry::Principal);

    // Without a result, HasValue is false. Status and Reason carry the refusal.
    const auto none = vermada::Calculate("1000", "0", "1", 12);
    EXPECT_FALSE(none.HasValue());
    EXPECT_EQ(none.Status(), VERMADA_NO_RESULT);
    EXPECT_EQ(none.Reason(), "no result: the instalment cannot be calculated from these entries");
    // Value() on that answer throws Refused, holding the same status, with what() equal to
    // Reason().
    try {
        (void)none.Value();
        ADD_FAILURE() << "no exception";
    } catch (const vermada::Refused& refused) {
        EXPECT_EQ(refused.Status(), VERMADA_NO_RESULT);
        EXPECT_EQ(std::string(refused.what()), none.Reason());
    }
    // An overflowing entry's error report is reachable from C++, and 7 periods per year keeps the
    // C status INVALID_ARGUMENT.
    EXPECT_EQ(vermada::Calculate("1e400", "6", "1", 12).ErrorReport(), "Floating point overflow.");
    EXPECT_EQ(vermada::Calculate("1", "6", "1", 7).Status(), VERMADA_INVALID_ARGUMENT);

    EXPECT_EQ(vermada::Instalment(1000, 5, 1, 1)->Text(), "1050.01");
    // ParseAmount takes the caller's separator. Three decimals are refused.
    EXPECT_EQ(vermada::ParseAmount("599,56", ',')->cents, 59956);
    EXPECT_FALSE(vermada::ParseAmount("5.999"));
    EXPECT_EQ(vermada::Version(), VERMADA_VERSION_STRING);
}

TEST(CppHeader, TheQuestions)
{
    // The questions take the instalment as an Amount in cents, built from braces.
    EXPECT_EQ(vermada::SolvePrincipal({59956}, "6", "30", 12).Value(), 100001);
    EXPECT_EQ(vermada::SolveRate({59956}, "100000", "30", 12).Value(), "6");
    const auto term = vermada::SolveTerm({70000}, "100000", "6", 12).Value();
    EXPECT_EQ(term.payments, 252);
    EXPECT_EQ(term.last.Text(), "125.15");
    EXPECT_EQ(vermada::SolveRate({20000}, "100000", "30", 12).Reason(),
              "360 instalments of 200.00 pay back only 72000.00 of 100000");
}

TEST(CppHeader, ATableToIterateOver)
{
    const auto table = vermada::MakeTable("100000", "6", "30", 12).Value();
    long long paid = 0, number = 0;
    // Row numbers count up from 1, and the payments add up to the table's totals.
    for (const vermada::Row& row : table) {
        EXPECT_EQ(row.number, ++number);
        paid += row.payment_cents;
    }
    EXPECT_EQ(table.size(), 360u);
    EXPECT_EQ(paid, table.TotalsOf().payment_cents);
    // The last row clears the balance. Without an extra payment there is no saving.
    EXPECT_EQ(table[359].balance_cents, 0);
    EXPECT_FALSE(table.SavingOf());
    EXPECT_EQ(table.Text().substr(0, 46), "number   payment  interest principal  balance\n");
    EXPECT_EQ(table.Text(vermada::Format::Csv).substr(0, 43), "number,payment,interest,principal,balance\r\n");

    // Options add 100.00 to each payment and date the rows from 2024-01-31.
    vermada::TableOptions options;
    options.extra = vermada::Amount{10000};
    options.firstPayment = "2024-01-31";
    const auto extra = vermada::MakeTable("100000", "6", "30", 12, '.', options).Value();
    EXPECT_TRUE(extra.HasDates());
    // The second payment falls on day 29, the last day of February 2024.
    EXPECT_EQ(extra[1].day, 29);
    // The extra payment shortens the table by 108 rows, from 360 to 252.
    EXPECT_EQ(extra.SavingOf()->rows, 108);

    EXPECT_EQ(vermada::TableAtPayment({100000}, "100000", "6", 12).Value().size(), 139u);
    EXPECT_EQ(vermada::MakeTable("1000", "", "1", 12).Reason(),
              "an entry has a message: Enter please nonzero value for Rate");
}

// What the caller's writer throws is the caller's: it comes out of Write,
// the walk stopped.
TEST(CppHeader, AWritersExceptionComesOut)
{
    // At 365 periods a year the table is long enough to be written in more than one piece.
    const auto table = vermada::MakeTable("100000", "6", "30", 365).Value();
    int pieces = 0;
    try {
        table.Write(vermada::Format::Text, [&pieces](std::string_view) {
            ++pieces;
            // The writer throws on its first piece. Write lets that exception out and does not ask
            // for a second piece.
            throw std::invalid_argument("disk full");
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& thrown) {
        EXPECT_STREQ(thrown.what(), "disk full");
    }
    EXPECT_EQ(pieces, 1);
}

} // namespace
