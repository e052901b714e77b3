#include "calculate_run.h"

#include "calc/extended.h"
#include "calc/instalment.h"

namespace vermada::runs {

CalculateResult CalculateCommand(const LoanFields& fields, int periodsPerYear, MessageSink& messages,
                                 std::string_view decimalSeparator)
{
    const FpuModeGuard fpu;
    CalculateResult result{ReadEntries({&fields.principal, &fields.rate, &fields.term}, messages, decimalSeparator),
                           std::nullopt};
    const auto& read = result.entries;
    if (!read.errorReport)
        result.instalmentCents =
            CalculateInstalment(read.principalUnits, read.rateFraction, read.termYears, periodsPerYear);
    return result;
}

} // namespace vermada::runs
