/*
 * Turns the engine's counts and cents into English phrases. Counted picks singular or plural, and
 * Parts joins whole years with a remainder in a smaller unit. The public functions build the
 * summaries from a schedule's totals, its optional dates and saved figures, or from a solved term.
 */
#include "answer_words.h"

#include "calc/instalment.h"
#include "calc/integer_text.h"
#include "calc/payment_dates.h"

#include <string_view>

namespace vermada::runs {
namespace {

// "1 payment", "2 payments".
std::string Counted(std::int64_t count, std::string_view one, std::string_view many)
{
    return IntegerText(count) + ' ' + std::string(count == 1 ? one : many);
}

// The parts that are not 0, a space between.
std::string Parts(std::int64_t years, std::int64_t rest, std::string_view one, std::string_view many)
{
    std::string text;
    if (years != 0)
        text = Counted(years, "year", "years");
    if (rest != 0)
        text += (text.empty() ? "" : " ") + Counted(rest, one, many);
    // With both parts 0 the text is "0 years" rather than empty.
    return text.empty() ? Counted(0, "year", "years") : text;
}

std::string DateOf(const Schedule& schedule, std::int64_t payment)
{
    // every row's date was found in range when the table was made
    return IsoDate(*PaymentDate(*schedule.dates, payment));
}

} // namespace

std::string DurationText(std::int64_t payments, int perYear)
{
    switch (perYear) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 12: {
        // Each of these periods is a whole number of months: quarterly, 4 a year, gives 3 months a
        // payment, so 10 payments are 30 months, "2 years 6 months".
        const std::int64_t months = payments * (12 / perYear);
        return Parts(months / 12, months % 12, "month", "months");
    }
    case 24: {
        // two payments a month
        const std::int64_t months = payments / 2;
        std::string text = Parts(months / 12, months % 12, "month", "months");
        // An odd count leaves a half month: 25 payments give 12 months, "1 year", then " and a
        // half month"; 27 give "1 year 1 month and a half"; a single payment gives "half a month".
        if (payments % 2 == 0)
            return text;
        if (months == 0)
            return "half a month";
        return text + (months % 12 == 0 ? " and a half month" : " and a half");
    }
    case 26:
        // Fortnightly: 26 payments make a year, and each remaining payment counts as two weeks, so
        // 30 payments give "1 year 8 weeks".
        return Parts(payments / 26, payments % 26 * 2, "week", "weeks");
    case 52:
        return Parts(payments / 52, payments % 52, "week", "weeks");
    case 365:
        return Parts(payments / 365, payments % 365, "day", "days");
    default:
        return "";
    }
}

std::string TableSummary(const Schedule& schedule)
{
    const auto& totals = schedule.totals;
    std::string text = Counted(totals.rows, "payment", "payments") + " of " +
                       FormatInstalment(schedule.loan.instalmentCents);
    // The last payment is named only where it differs from the others.
    if (totals.lastPaymentCents != schedule.loan.instalmentCents)
        text += ", the last " + FormatInstalment(totals.lastPaymentCents);
    text += " \u00b7 total paid " + FormatInstalment(totals.paymentCents) + " \u00b7 total interest " +
            FormatInstalment(totals.interestCents);
    // The dates span the first row to the last; without dates none are named.
    if (schedule.dates)
        text += " \u00b7 from " + DateOf(schedule, 1) + " to " + DateOf(schedule, totals.rows);
    return text;
}

std::string ExtraSummary(const Schedule& schedule, std::int64_t extraCents)
{
    const auto& totals = schedule.totals;
    std::string text = "With " + FormatInstalment(extraCents) + " more in each payment: " +
                       Counted(totals.rows, "payment", "payments") + ", the last ";
    text += schedule.dates ? "on " + DateOf(schedule, totals.rows) : FormatInstalment(totals.lastPaymentCents);
    if (const auto& saved = schedule.saved)
        text += ": " + Counted(saved->rows, "fewer payment", "fewer payments") + " and " +
                FormatInstalment(saved->interestCents) + " less interest";
    return text;
}

std::string TermAnswerWords(const PaymentTerm& term, int perYear)
{
    std::string text = Counted(term.payments, "payment", "payments");
    if (const std::string duration = DurationText(term.payments, perYear); !duration.empty())
        text += " (" + duration + ")";
    return text + ", the last " + FormatInstalment(term.lastCents);
}

} // namespace vermada::runs
