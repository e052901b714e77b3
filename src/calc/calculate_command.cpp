#include "calculate_command.h"

#include "extended.h"
#include "instalment.h"

namespace vermada {

LoanReading ReadAndCalculate(LoanEntries entries, int periodsPerYear, MessageSink& messages,
                             std::string_view decimalSeparator)
{
    const FpuModeGuard fpu;
    // The caller's separator may change while a message is shown (a locale
    // change during the box's modal loop): the run keeps the one it began with.
    const std::string separator(decimalSeparator);
    decimalSeparator = separator;

    TIntVal principal(messages, decimalSeparator);
    principal.ReadField("Principal", entries.principal);

    TFloatVal rate(messages, decimalSeparator);
    rate.ReadField("Rate", entries.rate);
    rate.Value = (Extended(rate.Value) / 100).ToDouble(); // percent to fraction

    TFloatVal term(messages, decimalSeparator);
    term.ReadField("Term of Loan", entries.term);

    return {principal.IntValue, rate.Value, term.Value,
            CalculateInstalment(principal.IntValue, rate.Value, term.Value, periodsPerYear)};
}

std::optional<std::string> CalculateCommand(LoanEntries entries, int periodsPerYear,
                                            MessageSink& messages,
                                            std::string_view decimalSeparator)
{
    const auto reading = ReadAndCalculate(entries, periodsPerYear, messages, decimalSeparator);
    if (!reading.instalment)
        return std::nullopt;
    return FormatInstalment(*reading.instalment);
}

} // namespace vermada
