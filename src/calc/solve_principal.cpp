#include "solve_principal.h"

#include "extended.h"
#include "instalment.h"
#include "integer_text.h"

namespace vermada {

std::variant<std::int64_t, Refusal> SolvePrincipal(std::int64_t amountCents, double rateFraction, double termYears,
                                                   int periodsPerYear)
{
    const FpuModeGuard fpu;
    // The instalment is q × principal rounded up, q the same for every
    // principal, so it never falls as the principal grows.  No result for a
    // large principal is cents beyond the range: more than any amount.
    const auto fits = [&](std::int64_t principal) {
        const auto cents = CalculateInstalment(principal, rateFraction, termYears, periodsPerYear);
        return cents && *cents <= amountCents;
    };
    if (!CalculateInstalment(1, rateFraction, termYears, periodsPerYear))
        return Refusal{"the rate and term give no instalment"};
    if (fits(kMaxSolvedPrincipal))
        return Refusal{"the principal would be more than " + IntegerText(kMaxSolvedPrincipal)};

    // fits(low) and !fits(high) throughout: 53 halvings at most.
    std::int64_t low = 0, high = kMaxSolvedPrincipal;
    if (!fits(low))
        return Refusal{"no principal has an instalment that low"}; // a negative amount
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

} // namespace vermada
