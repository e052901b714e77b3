/*
 * Turns a parsed invocation into one mode to run, or into the first usage error it breaks. ModeOf
 * checks how the options combine in a fixed order, then hands over to SolveOf, PaymentTableOf or
 * LoanOf. These check the entry count and period through PeriodAfter, and read amounts and dates
 * through AmountOf and TableQuestionOf. Each reader returns either a value or a UsageError, and
 * callers pass the first error on unchanged.
 */
#include "mode.h"

#include "entry_names.h"
#include "escape.h"

#include "calc/integer_text.h"
#include "calc/money_text.h"
#include "calc/payment_dates.h"
#include "calc/periods.h"

#include <array>
#include <span>
#include <utility>

namespace vermada::cli {
namespace {

template <class Value>
using Read = std::variant<Value, UsageError>;

// ModeOf uses this text as it stands; SolveOf adds ", not --solve".
constexpr std::string_view kTableQuestions =
    "--payment, --extra and --first-payment are questions of the table: they need --schedule";

bool AsksOfTheTable(const Invocation& invocation)
{
    return invocation.payment || invocation.extra || invocation.firstPayment;
}

// The period after the entries `named`, no more and no fewer; `expects`
// leads the usage error that names them.
Read<int> PeriodAfter(const std::vector<std::string>& entries, std::span<const runs::Entry> named,
                      std::string_view expects)
{
    // The period must be the one argument after the named entries. With PRINCIPAL and RATE named
    // and two arguments given, the message is "--payment expects PRINCIPAL RATE PERIOD, got 2
    // arguments".
    if (entries.size() != named.size() + 1)
        return UsageError{std::string(expects) + " " + EntriesAndPeriod(named) + ", got " +
                          IntegerText(static_cast<std::int64_t>(entries.size())) + " argument" +
                          (entries.size() == 1 ? "" : "s")};
    // The last argument is tried as a period only once the count is right, so callers may index
    // the named entries directly.
    if (const auto periodsPerYear = ParsePeriod(entries.back()))
        return *periodsPerYear;
    return UsageError{"unknown period '" + Escaped(entries.back()) + "'"};
}

// `option` names where the amount was given, as the message says it.
Read<std::int64_t> AmountOf(const std::string& text, std::string_view option, const std::string& separator)
{
    if (const auto cents = ParseMoney(text, separator))
        return *cents;
    // With option " for --extra", the message reads "invalid amount '...' for --extra: " followed
    // by the advice. The instalment passes an empty option, so its message has no "for" clause.
    return UsageError{"invalid amount '" + Escaped(text) + "'" + std::string(option) + ": " +
                      AmountAdvice(Escaped(separator))};
}

// What --payment, --extra and --first-payment ask of the table, each read
// if given.
struct TableQuestion {
    std::optional<std::int64_t> paymentCents, extraCents;
    std::optional<std::chrono::year_month_day> first;
};

// Leaves cents untouched when the option was not given; otherwise it fills cents or returns the
// error.
std::optional<UsageError> ReadTableAmount(const std::optional<std::string>& text, std::string_view option,
                                          const std::string& separator, std::optional<std::int64_t>& cents)
{
    if (!text)
        return std::nullopt;
    auto amount = AmountOf(*text, " for " + std::string(option), separator);
    if (auto* error = std::get_if<UsageError>(&amount))
        return std::move(*error);
    cents = std::get<std::int64_t>(amount);
    return std::nullopt;
}

// Reads --payment, then --extra, then --first-payment, so when several are bad only the first is
// reported.
Read<TableQuestion> TableQuestionOf(const Invocation& invocation, const std::string& separator)
{
    TableQuestion question;
    if (auto error = ReadTableAmount(invocation.payment, "--payment", separator, question.paymentCents))
        return *std::move(error);
    if (auto error = ReadTableAmount(invocation.extra, "--extra", separator, question.extraCents))
        return *std::move(error);
    if (invocation.firstPayment) {
        // ParseIsoDate gives no value for a text it rejects, and the message then states the
        // accepted form and range.
        question.first = ParseIsoDate(*invocation.firstPayment);
        if (!question.first)
            return UsageError{"invalid date '" + Escaped(*invocation.firstPayment) +
                              "' for --first-payment: YYYY-MM-DD from " + PaymentDateRangeText()};
    }
    return question;
}

runs::ScheduleFormat FormatOf(Invocation::Csv csv, std::string_view separator)
{
    // Only Csv::OfTheSeparator depends on the separator. No, and any value outside the enum, fall
    // through to text.
    switch (csv) {
    case Invocation::Csv::No:
        break;
    case Invocation::Csv::OfTheSeparator:
        return runs::CsvFormatFor(separator);
    case Invocation::Csv::Rfc4180:
        return runs::ScheduleFormat::Csv;
    }
    return runs::ScheduleFormat::Text;
}

Read<Mode> SolveOf(const Invocation& invocation, const std::string& separator)
{
    // ModeOf comes here when either --solve or --instalment is set, so each one is checked for the
    // other.
    if (!invocation.solve)
        return UsageError{"--instalment is the amount of a question: it needs --solve"};
    if (!invocation.instalment)
        return UsageError{"--solve needs --instalment AMOUNT"};
    if (invocation.batch || invocation.schedule)
        return UsageError{"--solve cannot be combined with --batch or --schedule"};
    if (AsksOfTheTable(invocation))
        return UsageError{std::string(kTableQuestions) + ", not --solve"};
    const auto amount = AmountOf(*invocation.instalment, "", separator);
    if (const auto* error = std::get_if<UsageError>(&amount))
        return *error;
    // EntriesGiven names the two entries the question takes, and PeriodAfter then requires exactly
    // three arguments, so entries[0] and entries[1] exist.
    const auto [first, second] = runs::EntriesGiven(*invocation.solve);
    const auto& entries = invocation.entries;
    const auto period = PeriodAfter(entries, std::array{first, second}, "expected");
    if (const auto* error = std::get_if<UsageError>(&period))
        return *error;
    return Solve{*invocation.solve, std::get<std::int64_t>(amount), entries[0], entries[1], std::get<int>(period)};
}

Read<Mode> PaymentTableOf(const Invocation& invocation, const std::string& separator)
{
    const auto& entries = invocation.entries;
    const auto period =
        PeriodAfter(entries, std::array{runs::Entry::Principal, runs::Entry::Rate}, "--payment expects");
    if (const auto* error = std::get_if<UsageError>(&period))
        return *error;
    const auto question = TableQuestionOf(invocation, separator);
    if (const auto* error = std::get_if<UsageError>(&question))
        return *error;
    const auto& asked = std::get<TableQuestion>(question);
    // paymentCents is dereferenced only here. ModeOf reaches this function only when --payment is
    // given, and TableQuestionOf has filled the amount by then.
    return PaymentTable{entries[0], entries[1], std::get<int>(period), FormatOf(invocation.csv, separator),
                        *asked.paymentCents, asked.first};
}

// The instalment, or with --schedule the table over the term.
Read<Mode> LoanOf(const Invocation& invocation, const std::string& separator)
{
    const auto& entries = invocation.entries;
    // The indexing into entries below relies on PeriodAfter having matched the count to
    // runs::kEntries plus one period.
    const auto period = PeriodAfter(entries, runs::kEntries, "expected");
    if (const auto* error = std::get_if<UsageError>(&period))
        return *error;
    const LoanEntries loan{entries[0], entries[1], entries[2]};
    // Without --schedule, ModeOf has already rejected the table questions, so they are not read.
    if (!invocation.schedule)
        return Single{loan, std::get<int>(period)};
    const auto question = TableQuestionOf(invocation, separator);
    if (const auto* error = std::get_if<UsageError>(&question))
        return *error;
    const auto& asked = std::get<TableQuestion>(question);
    // --payment cannot reach this line, so only the extra amount and the first date go into the
    // table options.
    return Table{loan, std::get<int>(period), FormatOf(invocation.csv, separator), {asked.extraCents, asked.first}};
}

} // namespace

std::variant<Mode, UsageError> ModeOf(const Invocation& invocation, const std::string& decimalSeparator)
{
    // Help and version take precedence over every other option, and no combination is checked for
    // them.
    switch (invocation.show) {
    case Invocation::Show::Help:
        return Help{};
    case Invocation::Show::Version:
        return Version{};
    case Invocation::Show::Nothing:
        break;
    }
    // Checks run in this order and the first broken one is reported. For example, --batch
    // --schedule --csv gives the --batch error, not the --csv one.
    if (invocation.batch && invocation.schedule)
        return UsageError{"--schedule and --batch cannot be combined"};
    if (invocation.csv != Invocation::Csv::No && !invocation.schedule)
        return UsageError{"--csv is a format of the table: it needs --schedule"};
    // Questions are routed before the batch and table checks, so SolveOf reports their clashes
    // with --batch, --schedule and the table options.
    if (invocation.solve || invocation.instalment)
        return SolveOf(invocation, decimalSeparator);
    // Before the batch's: a batch has no tables to ask them of.
    if (AsksOfTheTable(invocation) && !invocation.schedule)
        return UsageError{std::string(kTableQuestions)};
    if (invocation.batch) {
        if (!invocation.entries.empty())
            return UsageError{"--batch reads its loans from standard input and takes no entries"};
        return Batch{};
    }
    // Both options need --schedule by this point, because table questions without it were rejected
    // above.
    if (invocation.payment && invocation.extra)
        return UsageError{"--payment and --extra cannot be combined"};
    if (invocation.payment)
        return PaymentTableOf(invocation, decimalSeparator);
    return LoanOf(invocation, decimalSeparator);
}

} // namespace vermada::cli
