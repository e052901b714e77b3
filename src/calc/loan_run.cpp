/*
 * Runs the Calculate command and the repayment tables over plain texts. Each TextField gets the
 * outcome's focusMoves, and CollectedMessages fills the outcome's messages. A floating-point error
 * that ends a reading becomes the last message. A table is built only when no entry has a message:
 * the checked reading supplies the principal, instalment and number of instalments, while the
 * interest rate is reread from the typed text as a decimal. ParsePeriod maps a caption or a number
 * to instalments per year through kPeriods.
 */
#include "loan_run.h"

#include "calculate_command.h"
#include "errors.h"
#include "extended.h"
#include "instalment.h"
#include "payment_schedule.h"
#include "periods.h"
#include "text_entries.h"
#include "text_to_number.h"

#include <charconv>
#include <cstdint>

namespace vermada::cli {
namespace {

// ASCII letters only: a caption has no others, and bytes beyond ASCII stay exact.
bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    // The mapping changes only ASCII letters and keeps lengths, so texts of different sizes can
    // never match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The table of a checked loan, with the extra payment and the dates asked
// for, or why the loan has none.
std::variant<Schedule, Refusal> Tabulated(const std::variant<ScheduleLoan, Refusal>& loan,
                                          std::optional<std::int64_t> extra,
                                          std::optional<std::chrono::year_month_day> first, int periodsPerYear)
{
    // A refusal passes through unchanged, and no table is attempted.
    if (const auto* refusal = std::get_if<Refusal>(&loan))
        return *refusal;
    std::optional<PaymentDates> dates;
    // Dates are formed only when a first date is given; the periods per year go with it.
    if (first)
        dates = PaymentDates{*first, periodsPerYear};
    return extra ? TableWithExtra(std::get<ScheduleLoan>(loan), *extra, dates)
                 : TableOf(std::get<ScheduleLoan>(loan), dates);
}

} // namespace

LoanOutcome RunLoan(std::string_view principal, std::string_view rate, std::string_view term,
                    int periodsPerYear, std::string_view decimalSeparator)
{
    LoanOutcome outcome;
    TextField principalField(principal, Entry::Principal, outcome.focusMoves),
        rateField(rate, Entry::Rate, outcome.focusMoves), termField(term, Entry::Term, outcome.focusMoves);
    CollectedMessages messages(outcome.messages);
    // An error thrown while reading stops the later entries; the messages already collected stay,
    // the error text follows them, and result stays empty.
    try {
        outcome.result = CalculateCommand({principalField, rateField, termField}, periodsPerYear,
                                          messages, decimalSeparator);
    } catch (const FloatingPointError& e) {
        outcome.messages.push_back(ErrorReportText(e.what()));
    }
    return outcome;
}

ScheduleOutcome RunSchedule(std::string_view principal, std::string_view rate, std::string_view term,
                            int periodsPerYear, std::string_view decimalSeparator)
{
    // No extra payment and no date column.
    return RunScheduleWith(principal, rate, term, periodsPerYear, decimalSeparator, std::nullopt, std::nullopt);
}

ScheduleOutcome RunScheduleWith(std::string_view principal, std::string_view rate, std::string_view term,
                                int periodsPerYear, std::string_view decimalSeparator,
                                std::optional<std::int64_t> extra,
                                std::optional<std::chrono::year_month_day> first)
{
    // The table starts as an empty Refusal, and every return path below replaces it.
    ScheduleOutcome outcome{{}, {}, Refusal{}};
    TextField principalField(principal, Entry::Principal, outcome.focusMoves),
        rateField(rate, Entry::Rate, outcome.focusMoves), termField(term, Entry::Term, outcome.focusMoves);
    CollectedMessages messages(outcome.messages);
    std::optional<LoanReading> reading;
    try {
        reading = ReadAndCalculate({principalField, rateField, termField}, periodsPerYear, messages,
                                   decimalSeparator);
    } catch (const FloatingPointError& e) {
        outcome.messages.push_back(ErrorReportText(e.what()));
    }
    // Any message refuses the table, including for a negative entry that did read a number.
    // reading is empty only when an error was caught, and that always added a message, so reading
    // holds a value past this point.
    if (!outcome.messages.empty()) {
        outcome.table = Refusal{"an entry has a message"};
        return outcome;
    }

    std::optional<InstalmentBasis> basis;
    {
        // ReadAndCalculate's own guard ended when it returned, so the basis gets one of its own.
        const FpuModeGuard fpu;
        basis = BasisOfInstalment(reading->rate, reading->term, periodsPerYear);
    }
    // Both are needed: the instalment in cents and, from the basis, the number of instalments the
    // table runs over.
    if (!reading->instalment || !basis) {
        outcome.table = Refusal{"the loan has no instalment"};
        return outcome;
    }
    // The interest takes the rate as typed, not its double: the entry has
    // read this text already, so it follows the syntax.
    const auto typedRate = TextToDecimal(rate, decimalSeparator);
    if (!typedRate) {
        outcome.table = Refusal{"the rate cannot be read as typed"};
        return outcome;
    }
    // The principal in whole units, the rate per instalment from the typed decimal, the instalment
    // count as a double, and the instalment in cents.
    outcome.table = Tabulated(ScheduleLoanOf(reading->principal, RatePerInstalment(*typedRate, periodsPerYear),
                                             basis->instalments, *reading->instalment),
                              extra, first, periodsPerYear);
    return outcome;
}

ScheduleOutcome RunPaymentSchedule(std::string_view principal, std::string_view rate, int periodsPerYear,
                                   std::string_view decimalSeparator, std::int64_t payment,
                                   std::optional<std::chrono::year_month_day> first)
{
    ScheduleOutcome outcome{{}, {}, Refusal{}};
    TextField principalField(principal, Entry::Principal, outcome.focusMoves),
        rateField(rate, Entry::Rate, outcome.focusMoves);
    CollectedMessages messages(outcome.messages);
    // the same reading, and the same messages, as the first two entries of a loan
    std::int64_t units = 0;
    try {
        // The separator is copied as ReadAndCalculate copies it, so both records read with one
        // separator for the whole block.
        const FpuModeGuard fpu;
        const std::string separator(decimalSeparator);
        TIntVal principalValue(messages, separator);
        principalValue.ReadField("Principal", principalField);
        TFloatVal rateValue(messages, separator);
        rateValue.ReadField("Rate", rateField);
        // units is set only after both reads succeed; if the rate read throws, the message added
        // in the handler refuses the table anyway.
        units = principalValue.IntValue;
    } catch (const FloatingPointError& e) {
        outcome.messages.push_back(ErrorReportText(e.what()));
    }
    if (!outcome.messages.empty()) {
        outcome.table = Refusal{"an entry has a message"};
        return outcome;
    }
    const auto typedRate = TextToDecimal(rate, decimalSeparator);
    if (!typedRate) {
        outcome.table = Refusal{"the rate cannot be read as typed"};
        return outcome;
    }
    // A negative principal has already been refused by its message, so only the top needs
    // checking: 92233720368547758 units is the most whose cents fit, and 9223372036854775800 still
    // fits.
    if (units > INT64_MAX / 100) {
        outcome.table = Refusal{"the principal lies beyond the 64-bit range of cents"};
        return outcome;
    }
    // LoanAtPayment takes the principal in cents, hence the factor of 100 checked above.
    outcome.table = Tabulated(LoanAtPayment(units * 100, RatePerInstalment(*typedRate, periodsPerYear), payment),
                              std::nullopt, first, periodsPerYear);
    return outcome;
}

std::optional<int> ParsePeriod(std::string_view text)
{
    // Only spaces are trimmed; a tab is kept and makes the text fail both forms.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    // For example, "  12 " becomes "12"; the text is not empty here, so front() is valid below.
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);

    // A leading digit selects the numeric form, and anything else is compared with the captions,
    // so "+12" and "-12" fail.
    if (text.front() >= '0' && text.front() <= '9') {
        int number = 0;
        // from_chars accepts no sign or spaces, and the checks below reject trailing characters
        // and "012".
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // exactly the plain decimal: no leading zeros, nothing after it
        if (error != std::errc{} || end != text.data() + text.size() || text.front() == '0')
            return std::nullopt;
        // The number must be one of the perYear values in kPeriods; any other whole number gives
        // no result.
        for (const auto& period : kPeriods)
            if (period.perYear == number)
                return number;
        return std::nullopt;
    }
    // Captions are compared ignoring ASCII letter case only.
    for (const auto& period : kPeriods)
        if (EqualIgnoringCase(text, period.caption))
            return period.perYear;
    return std::nullopt;
}

} // namespace vermada::cli
