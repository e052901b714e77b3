/*
 * Runs the loan over plain texts rather than window fields. Each entry point reads the texts with
 * ReadTextEntries under the FPU guard. RunLoan then formats the instalment, while RunSchedule and
 * RunPaymentSchedule build a repayment table. A table is refused, with a reason and the reading's
 * messages and focus moves, when any entry has a message or a figure cannot be had. A table that
 * is built comes back with no messages or focus moves.
 */
#include "loan_run.h"

#include "calculate_run.h"
#include "text_entries.h"

#include "calc/extended.h"
#include "calc/instalment.h"
#include "calc/money_text.h"
#include "calc/payment_schedule.h"

namespace vermada::runs {
namespace {

// The table of a checked loan, with the extra payment and the dates asked
// for, or why the loan has none.
std::variant<Schedule, Refusal> TableAsAsked(const std::variant<ScheduleLoan, Refusal>& loan,
                                             const TableOptions& options, int periodsPerYear)
{
    if (const auto* refusal = std::get_if<Refusal>(&loan))
        return *refusal;
    std::optional<PaymentDates> dates;
    // Dates are added only where a first payment is given, and they step by the same number of
    // periods a year.
    if (options.firstPayment)
        dates = PaymentDates{*options.firstPayment, periodsPerYear};
    return options.extraCents ? TableWithExtra(std::get<ScheduleLoan>(loan), *options.extraCents, dates)
                              : TableOf(std::get<ScheduleLoan>(loan), dates);
}

// The reading's messages and focus moves go with the refusal, moved out of the reading.
ScheduleOutcome Refused(TextsRead&& read, std::string reason)
{
    return {std::move(read.messages), std::move(read.values.focusMoves), Refusal{std::move(reason)}};
}

constexpr std::string_view kEntryHasMessage = "an entry has a message";

} // namespace

LoanOutcome RunLoan(std::string_view principal, std::string_view rate, std::string_view term,
                    int periodsPerYear, std::string_view decimalSeparator)
{
    const FpuModeGuard fpu;
    auto read = ReadTextEntries({principal, rate, term}, decimalSeparator);
    const auto cents = InstalmentOf(read.values, periodsPerYear);
    // No instalment gives no result, while the messages and focus moves are still returned.
    return {cents ? std::optional(FormatInstalment(*cents)) : std::nullopt, std::move(read.messages),
            std::move(read.values.focusMoves)};
}

ScheduleOutcome RunSchedule(std::string_view principal, std::string_view rate, std::string_view term,
                            int periodsPerYear, std::string_view decimalSeparator, const TableOptions& options)
{
    const FpuModeGuard fpu;
    auto read = ReadTextEntries({principal, rate, term}, decimalSeparator);
    // Any message stops the table before the arithmetic, even where the values read would
    // calculate.
    if (read.HasMessage())
        return Refused(std::move(read), std::string(kEntryHasMessage));
    const auto& values = read.values;
    const auto instalment = InstalmentOf(values, periodsPerYear);
    // Both the instalment and its basis, which supplies the count of instalments the table uses,
    // must exist.
    const auto basis = BasisOfInstalment(values.rateFraction, values.termYears, periodsPerYear);
    if (!instalment || !basis)
        return Refused(std::move(read), "the loan has no instalment");
    // The interest takes the rate as typed, not its double: the entry has
    // read this text already, so it follows the syntax.
    const auto typedRate = RateAsTyped(rate, decimalSeparator, periodsPerYear);
    if (!typedRate)
        return Refused(std::move(read), std::string(kRateNotTyped));
    return {{}, {},
            TableAsAsked(ScheduleLoanOf(values.principalUnits, *typedRate, basis->instalments, *instalment),
                         options, periodsPerYear)};
}

ScheduleOutcome RunPaymentSchedule(std::string_view principal, std::string_view rate, int periodsPerYear,
                                   std::string_view decimalSeparator, std::int64_t paymentCents,
                                   std::optional<std::chrono::year_month_day> firstPayment)
{
    const FpuModeGuard fpu;
    // No term is read; the table runs at paymentCents instead.
    auto read = ReadTextEntries({principal, rate, std::nullopt}, decimalSeparator);
    if (read.HasMessage())
        return Refused(std::move(read), std::string(kEntryHasMessage));
    const auto typedRate = RateAsTyped(rate, decimalSeparator, periodsPerYear);
    if (!typedRate)
        return Refused(std::move(read), std::string(kRateNotTyped));
    // The principal, read in whole units, must also fit in cents.
    const auto principalCents = CentsOfUnits(read.values.principalUnits);
    if (!principalCents)
        return Refused(std::move(read), BeyondCentsRange("the principal").reason);
    return {{}, {},
            TableAsAsked(LoanAtPayment(*principalCents, *typedRate, paymentCents),
                         {std::nullopt, firstPayment}, periodsPerYear)};
}

} // namespace vermada::runs
