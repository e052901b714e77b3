#include "calculate_command.h"

#include "extended.h"
#include "instalment.h"

namespace vermada {

std::optional<std::string> CalculateCommand(LoanEntries entries, int periodsPerYear,
                                            MessageBox& messages,
                                            std::string_view decimalSeparator)
{
    const FpuModeGuard fpu;

    TIntVal principal(messages, decimalSeparator);
    principal.ReadField("Principal", entries.principal);

    TFloatVal rate(messages, decimalSeparator);
    rate.ReadField("Rate", entries.rate);
    rate.Value = (Extended(rate.Value) / 100).ToDouble(); // percent to fraction

    TFloatVal term(messages, decimalSeparator);
    term.ReadField("Term of Loan", entries.term);

    const auto cents = CalculateInstalment(principal.IntValue, rate.Value, term.Value, periodsPerYear);
    if (!cents)
        return std::nullopt;
    return FormatInstalment(*cents);
}

} // namespace vermada
