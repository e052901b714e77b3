/*
 * Picks round tick values for the page's chart and writes them out as JSON. RoundStepOfAtLeast
 * finds the least 1, 2 or 5 step not below a minimum, and MultiplesUpTo lays out 0 and that step's
 * multiples up to a top; RoundAmountsUpTo and TimeAxisOf both build on the pair. ChartJson
 * combines the balance scale from the principal, the payment scale from the largest payment and
 * the time axis marks.
 */
#include "chart_scales.h"

#include "json_text.h"

#include "calc/instalment.h"
#include "calc/integer_text.h"

#include <limits>

namespace vermada::web {
namespace {

// The least of 1, 2 or 5 times a power of ten that is at least `least`
// (>= 1), or the largest such step that int64 holds.
std::int64_t RoundStepOfAtLeast(std::int64_t least)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Tries 1, 2, 5, 10, 20, 50 and so on: for least 23 it returns 50.
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            // Stops before the product would pass int64's maximum and returns the current power.
            if (power > kMax / factor)
                return power;
            if (factor * power >= least)
                return factor * power;
        }
        if (power > kMax / 10)
            return power;
    }
}

// ceil(a / b) for a >= 0, b >= 1, without overflow.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a / b + (a % b != 0 ? 1 : 0); }

std::vector<std::int64_t> MultiplesUpTo(std::int64_t step, std::int64_t top)
{
    std::vector<std::int64_t> values{0};
    // k stops at top / step, so the last value is the largest multiple not above top and k * step
    // never overflows.
    for (std::int64_t k = 1; k <= top / step; ++k)
        values.push_back(k * step);
    return values;
}

std::string AmountsJson(const std::vector<std::int64_t>& cents)
{
    std::vector<std::string> texts;
    for (const auto c : cents)
        texts.push_back(FormatInstalment(c));
    return JsonStrings(texts);
}

} // namespace

std::vector<std::int64_t> RoundAmountsUpTo(std::int64_t topCents)
{
    if (topCents <= 0)
        return {0};
    // The step is at least a quarter of the top, so at most four steps reach it: for 10,000 cents
    // a quarter is 2,500, the step 5,000 and the values 0, 5,000 and 10,000.
    return MultiplesUpTo(RoundStepOfAtLeast(CeilDiv(topCents, 4)), topCents);
}

TimeAxis TimeAxisOf(std::int64_t payments, int perYear)
{
    TimeAxis axis;
    if (payments <= 0 || perYear <= 0)
        return {"payments", {{0, "0"}}};
    // Under two years the axis counts payments: 18 payments give ceil(18 / 5) = 4, step 5 and
    // marks 0, 5, 10 and 15.
    if (payments < 2 * static_cast<std::int64_t>(perYear)) {
        axis.unit = "payments";
        const auto step = RoundStepOfAtLeast(CeilDiv(payments, 5));
        for (const auto at : MultiplesUpTo(step, payments))
            axis.marks.push_back({at, IntegerText(at)});
        return axis;
    }
    axis.unit = "years";
    // Whole years, truncated: 300 payments at 12 a year give 25 years, step 5, marks at payments
    // 0, 60 up to 300, labelled 0 to 25.
    const std::int64_t years = payments / perYear;
    const auto step = RoundStepOfAtLeast(CeilDiv(years, 5));
    for (const auto at : MultiplesUpTo(step, years))
        axis.marks.push_back({at * perYear, IntegerText(at)});
    return axis;
}

std::string ChartJson(const Schedule& schedule, int perYear)
{
    const auto axis = TimeAxisOf(schedule.totals.rows, perYear);
    std::string marks = "[";
    for (const auto& mark : axis.marks) {
        // marks starts as "[", so a size above 1 means a mark is already written and needs a comma
        // before the next.
        if (marks.size() > 1)
            marks += ',';
        marks += JsonObject().AddNumber("payments", mark.payments).AddString("text", mark.text).Text();
    }
    return JsonObject()
        .AddString("start", FormatInstalment(schedule.loan.principalCents))
        .Add("balanceScale", AmountsJson(RoundAmountsUpTo(schedule.loan.principalCents)))
        .Add("paymentScale", AmountsJson(RoundAmountsUpTo(schedule.ranges.payment.greatest)))
        .AddString("timeUnit", axis.unit)
        .Add("timeScale", marks + ']')
        .Text();
}

} // namespace vermada::web
