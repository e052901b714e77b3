/*
 * Reads the three fields and turns them into the instalment in cents. The instalment is skipped
 * after an error report, and both steps run under the FPU guard.
 */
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
    result.instalmentCents = InstalmentOf(result.entries, periodsPerYear);
    return result;
}

std::optional<std::int64_t> InstalmentOf(const EntriesRead& values, int periodsPerYear)
{
    // An error stopped the reading, so the later fields were never read and their values are not
    // worth calculating with.
    if (values.errorReport)
        return std::nullopt;
    const FpuModeGuard fpu;
    return CalculateInstalment(values.principalUnits, values.rateFraction, values.termYears, periodsPerYear);
}

} // namespace vermada::runs
