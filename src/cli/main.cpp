// vermada-calc: the loan repayment calculator's engine for scripts and
// batches.

#include "batch.h"
#include "command_line.h"
#include "escape.h"
#include "fd_stream.h"
#include "calc/money_text.h"
#include "calc/payment_dates.h"
#include "calc/periods.h"
#include "os/decimal_separator.h"
#include "program_io.h"
#include "runs/loan_run.h"
#include "runs/schedule_text.h"
#include "runs/solve_run.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

constexpr int kClean = 0;
constexpr int kNotClean = 1;
constexpr int kUsageError = 2;

constexpr int kStdin = 0, kStdout = 1, kStderr = 2;

constexpr std::string_view kUsage =
    "Usage: vermada-calc [--decimal-separator=C] PRINCIPAL RATE TERM PERIOD\n"
    "       vermada-calc [--decimal-separator=C] --schedule [--csv[=rfc4180]]\n"
    "                    PRINCIPAL RATE TERM PERIOD\n"
    "       vermada-calc [--decimal-separator=C] --schedule --payment AMOUNT\n"
    "                    [--first-payment YYYY-MM-DD] PRINCIPAL RATE PERIOD\n"
    "       vermada-calc [--decimal-separator=C] --schedule [--extra AMOUNT]\n"
    "                    [--first-payment YYYY-MM-DD] PRINCIPAL RATE TERM PERIOD\n"
    "       vermada-calc [--decimal-separator=C] --batch\n"
    "       vermada-calc [--decimal-separator=C] --solve principal|rate|term\n"
    "                    --instalment AMOUNT ENTRY ENTRY PERIOD\n"
    "       vermada-calc --help | --version\n"
    "\n"
    "Prints the level instalment of an annuity loan, rounded up to a whole cent.\n"
    "  PRINCIPAL  amount borrowed, in whole currency units\n"
    "  RATE       nominal annual interest rate, in percent\n"
    "  TERM       term of the loan, in years\n"
    "  PERIOD     yearly, six monthly, four monthly, quarterly, bimonthly, monthly,\n"
    "             twice monthly, fortnightly, weekly, daily (any letter case), or\n"
    "             its number of instalments per year: 1, 2, 3, 4, 6, 12, 24, 26,\n"
    "             52, 365\n"
    "\n"
    "  --batch    read PRINCIPAL<TAB>RATE<TAB>TERM<TAB>PERIOD lines from standard\n"
    "             input; write one line per input line as soon as it is read:\n"
    "             the result (empty when there is none), then a TAB before each\n"
    "             message, or before the reason when there is neither; the end\n"
#ifdef _WIN32
    "             of input or a line of Ctrl+Z ends it (Ctrl+Z then Enter in a\n"
    "             console)\n"
#else
    "             of input ends it (Ctrl+D on a terminal)\n"
#endif
    "  --schedule print the repayment table instead: a header line, one row per\n"
    "             instalment (number, payment, interest, principal, balance),\n"
    "             then the totals. Each interest is the balance times RATE as\n"
    "             typed, divided by 100 and by the instalments per year, exactly,\n"
    "             rounded to the nearest cent (halves away from zero); the last\n"
    "             row pays what is owed, ending at 0.00. A loan without a table\n"
    "             (a message, no instalment, a number of instalments that is not\n"
    "             whole or above 100000, amounts beyond 64 bits of cents) gets a\n"
    "             reason on standard error and no rows\n"
    "  --csv      with --schedule: the same table as CSV for spreadsheets: the\n"
    "             same cells, CRLF line ends, an empty balance in the total\n"
    "             line; where the decimal separator of the entries is \",\",\n"
    "             \";\" between cells and \",\" in amounts, as spreadsheets read\n"
    "             CSV there, otherwise RFC 4180: \",\" between cells, \".\" in\n"
    "             amounts\n"
    "  --csv=rfc4180\n"
    "             the same, RFC 4180 whatever the separator\n"
    "  --payment AMOUNT\n"
    "             with --schedule: the table at a payment of AMOUNT, no TERM:\n"
    "             each row pays AMOUNT until what is owed is no more, the last\n"
    "             pays that; refused when AMOUNT is no more than the interest or\n"
    "             it takes more than 100000 payments\n"
    "  --extra AMOUNT\n"
    "             with --schedule: each payment is the instalment plus AMOUNT,\n"
    "             the table ends with the one that clears the balance, and a\n"
    "             last line says what that saves: instalments, payments and\n"
    "             interest of the table without it minus these\n"
    "             AMOUNT: whole units, optionally the entries' decimal separator\n"
    "             and one or two digits\n"
    "  --first-payment YYYY-MM-DD\n"
    "             with --schedule: a date column after the number, from this\n"
    "             date (1900-01-01 to 9999-12-31): whole months apart keeping\n"
    "             the day (or the month's last), 7, 14 or 1 days apart, twice\n"
    "             monthly on day d and d+15 (d-15 and d when d is above 15)\n"
    "  --solve principal --instalment AMOUNT RATE TERM PERIOD\n"
    "             the largest whole principal whose instalment is at most AMOUNT\n"
    "  --solve rate --instalment AMOUNT PRINCIPAL TERM PERIOD\n"
    "             the rate in percent with the fewest decimals, then the\n"
    "             smallest, whose instalment is exactly AMOUNT, written with the\n"
    "             entries' separator; where none is, the nearest rate on either\n"
    "             side and its instalment on standard error\n"
    "  --solve term --instalment AMOUNT PRINCIPAL RATE PERIOD\n"
    "             how many payments of AMOUNT clear the loan, by the rule of\n"
    "             --schedule, and the last one: COUNT<TAB>LAST\n"
    "             AMOUNT: whole units, optionally the entries' separator and one\n"
    "             or two digits. A question without an answer gets the reason on\n"
    "             standard error and nothing on standard output\n"
    "  --decimal-separator=C\n"
#ifdef _WIN32
    "             decimal separator of the entries; by default the one of the\n"
    "             regional settings, or \".\" when it is not one character\n"
    "             that this option takes\n"
#else
    "             decimal separator of the entries; by default \",\" when the\n"
    "             locale (LC_ALL, LC_NUMERIC, LANG) writes a decimal comma,\n"
    "             otherwise \".\"\n"
#endif
    "  -h, --help show this text\n"
    "  --version  show the version\n"
    "  --         end of options: what follows are entries\n"
    "\n"
    "Exit status: 0 when every loan has a result and no message, 1 otherwise\n"
    "or when input or output fails, 2 for a usage error.\n"
    "\n"
    "Example: vermada-calc --schedule 100000 6 30 monthly\n"
    "  360 rows, the last payment 590.13, total interest 115832.17.\n"
    "Example: vermada-calc --schedule --payment 1000 100000 6 monthly\n"
    "  139 rows, the last payment 975.73, total interest 38975.73.\n"
    "Example: vermada-calc --schedule --extra 100 100000 6 30 monthly\n"
    "  252 rows, the last payment 346.04; saved: 108 instalments, 39896.57.\n"
    "Example: vermada-calc --schedule --first-payment 2024-01-31 1000 12 1 monthly\n"
    "  row 2 falls on 2024-02-29, row 4 on 2024-04-30.\n"
    "Example: vermada-calc --solve principal --instalment 599.56 6 30 monthly\n"
    "  100001 (its instalment is 599.56, that of 100002 is 599.57).\n"
    "Example: vermada-calc --solve rate --instalment 599.56 100000 30 monthly\n"
    "  6\n"
    "Example: vermada-calc --solve term --instalment 700 100000 6 monthly\n"
    "  252<TAB>125.15: 251 payments of 700.00, then 125.15.\n";

void Print(int fd, std::string_view text)
{
    vermada::cli::FdSink sink(fd);
    vermada::cli::TextSink(sink).Write(text);
}

int ReportUsageError(std::string_view problem)
{
    Print(kStderr, "vermada-calc: " + std::string(problem) +
                             "\nTry 'vermada-calc --help' for more information.\n");
    return kUsageError;
}

// Each message on a line of its own.
std::string Lines(const std::vector<std::string>& messages)
{
    std::string text;
    for (const auto& message : messages)
        text += message + '\n';
    return text;
}

int RunSingle(const std::vector<std::string>& entries, int periodsPerYear, const std::string& separator)
{
    const auto outcome = vermada::runs::RunLoan(entries[0], entries[1], entries[2], periodsPerYear, separator);
    std::string messages = Lines(outcome.messages);
    if (!outcome.result && outcome.messages.empty())
        messages += "vermada-calc: " + std::string(vermada::runs::kNoResultReason) + '\n';
    Print(kStderr, messages);
    if (outcome.result)
        Print(kStdout, *outcome.result + '\n');
    return outcome.Clean() ? kClean : kNotClean;
}

int WriteTable(const vermada::runs::ScheduleOutcome& outcome, vermada::runs::ScheduleFormat format)
{
    const std::string messages = Lines(outcome.messages);
    if (const auto* refusal = std::get_if<vermada::Refusal>(&outcome.table)) {
        Print(kStderr, messages + "no repayment table: " + refusal->reason + '\n');
        return kNotClean;
    }
    Print(kStderr, messages);
    vermada::cli::FdSink sink(kStdout);
    vermada::cli::TextSink out(sink);
    vermada::runs::WriteSchedule(std::get<vermada::Schedule>(outcome.table), format,
                                [&out](std::string_view piece) { out.Write(piece); });
    return kClean;
}

int RunSchedule(const std::vector<std::string>& entries, int periodsPerYear, const std::string& separator,
                vermada::runs::ScheduleFormat format)
{
    return WriteTable(vermada::runs::RunSchedule(entries[0], entries[1], entries[2], periodsPerYear, separator),
                      format);
}

// What --payment, --extra and --first-payment ask of the table, read.
struct TableQuestion {
    std::optional<std::int64_t> payment; // cents
    std::optional<std::int64_t> extra;   // cents
    std::optional<std::chrono::year_month_day> first;
};

std::variant<TableQuestion, std::string> ReadTableQuestion(const vermada::cli::Invocation& invocation,
                                                           const std::string& separator)
{
    TableQuestion question;
    const auto money = [&separator](const std::optional<std::string>& text, std::string_view option,
                                    std::optional<std::int64_t>& into) -> std::optional<std::string> {
        if (!text)
            return std::nullopt;
        into = vermada::ParseMoney(*text, separator);
        if (!into)
            return "invalid amount '" + vermada::cli::Escaped(*text) + "' for " + std::string(option) +
                   ": whole units, optionally '" + separator + "' and one or two digits";
        return std::nullopt;
    };
    if (auto problem = money(invocation.payment, "--payment", question.payment))
        return *problem;
    if (auto problem = money(invocation.extra, "--extra", question.extra))
        return *problem;
    if (invocation.firstPayment) {
        question.first = vermada::ParseIsoDate(*invocation.firstPayment);
        if (!question.first)
            return "invalid date '" + vermada::cli::Escaped(*invocation.firstPayment) +
                   "' for --first-payment: YYYY-MM-DD from 1900-01-01 to 9999-12-31";
    }
    return question;
}

// What the entries other than PERIOD are called in a usage error.
std::string_view SolveEntryNames(vermada::runs::Question question)
{
    switch (question) {
    case vermada::runs::Question::Principal:
        return "RATE TERM";
    case vermada::runs::Question::Rate:
        return "PRINCIPAL TERM";
    case vermada::runs::Question::Term:
        break;
    }
    return "PRINCIPAL RATE";
}

int RunSolve(const vermada::cli::Invocation& invocation, const std::string& separator)
{
    if (!invocation.solve)
        return ReportUsageError("--instalment is the amount of a question: it needs --solve");
    if (!invocation.instalment)
        return ReportUsageError("--solve needs --instalment AMOUNT");
    if (invocation.batch || invocation.schedule)
        return ReportUsageError("--solve cannot be combined with --batch or --schedule");
    if (invocation.payment || invocation.extra || invocation.firstPayment)
        return ReportUsageError("--payment, --extra and --first-payment are questions of the table: they need "
                                "--schedule, not --solve");
    const auto amount = vermada::ParseMoney(*invocation.instalment, separator);
    if (!amount)
        return ReportUsageError("invalid amount '" + vermada::cli::Escaped(*invocation.instalment) +
                                "': whole units, optionally '" + vermada::cli::Escaped(separator) +
                                "' and one or two digits");
    const auto& entries = invocation.entries;
    if (entries.size() != 3)
        return ReportUsageError("expected " + std::string(SolveEntryNames(*invocation.solve)) +
                                " PERIOD, got " + std::to_string(entries.size()) + " argument" +
                                (entries.size() == 1 ? "" : "s"));
    const auto periodsPerYear = vermada::ParsePeriod(entries[2]);
    if (!periodsPerYear)
        return ReportUsageError("unknown period '" + vermada::cli::Escaped(entries[2]) + "'");
    const auto outcome =
        vermada::runs::RunSolve(*invocation.solve, *amount, entries[0], entries[1], *periodsPerYear, separator);
    std::string messages = Lines(outcome.messages);
    if (outcome.reason)
        messages += "vermada-calc: " + *outcome.reason + '\n';
    Print(kStderr, messages);
    if (outcome.Clean()) {
        Print(kStdout, vermada::runs::AnswerLine(*outcome.answer, separator) + '\n');
        return kClean;
    }
    return kNotClean;
}

vermada::runs::ScheduleFormat FormatOf(vermada::cli::Invocation::Csv csv, std::string_view separator)
{
    using vermada::cli::Invocation;
    using vermada::runs::ScheduleFormat;
    switch (csv) {
    case Invocation::Csv::No:
        break;
    case Invocation::Csv::OfTheSeparator:
        return vermada::runs::CsvFormatFor(separator);
    case Invocation::Csv::Rfc4180:
        return ScheduleFormat::Csv;
    }
    return ScheduleFormat::Text;
}

int Main(const std::vector<std::string>& arguments)
{
    using vermada::cli::Invocation;
    const auto parsed =
        vermada::cli::ParseCommandLine(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    if (const auto* error = std::get_if<vermada::cli::UsageError>(&parsed))
        return ReportUsageError(error->problem);
    const Invocation& invocation = std::get<Invocation>(parsed);
    switch (invocation.show) {
    case Invocation::Show::Help:
        Print(kStdout, kUsage);
        return kClean;
    case Invocation::Show::Version:
        Print(kStdout, "vermada-calc " VERMADA_VERSION "\n");
        return kClean;
    case Invocation::Show::Nothing:
        break;
    }

    const std::string separator = invocation.decimalSeparator.value_or(vermada::locale::DecimalSeparator());
    const auto& entries = invocation.entries;
    if (invocation.batch && invocation.schedule)
        return ReportUsageError("--schedule and --batch cannot be combined");
    if (invocation.csv != Invocation::Csv::No && !invocation.schedule)
        return ReportUsageError("--csv is a format of the table: it needs --schedule");
    if (invocation.solve || invocation.instalment)
        return RunSolve(invocation, separator);
    if (invocation.batch) {
        if (!entries.empty())
            return ReportUsageError("--batch reads its loans from standard input and takes no entries");
        vermada::cli::FdSource in(kStdin);
        vermada::cli::FdSink sink(kStdout);
        vermada::cli::TextSink out(sink);
        return vermada::cli::RunBatch(in, out, separator) ? kClean : kNotClean;
    }
    const bool asksOfTheTable = invocation.payment || invocation.extra || invocation.firstPayment;
    if (asksOfTheTable && !invocation.schedule)
        return ReportUsageError("--payment, --extra and --first-payment are questions of the table: they need "
                                "--schedule");
    if (invocation.payment && invocation.extra)
        return ReportUsageError("--payment and --extra cannot be combined");
    if (invocation.payment) {
        if (entries.size() != 3)
            return ReportUsageError("--payment expects PRINCIPAL RATE PERIOD, got " + std::to_string(entries.size()) +
                                    " argument" + (entries.size() == 1 ? "" : "s"));
    } else if (entries.size() != 4) {
        return ReportUsageError("expected PRINCIPAL RATE TERM PERIOD, got " + std::to_string(entries.size()) +
                                " argument" + (entries.size() == 1 ? "" : "s"));
    }
    const auto periodsPerYear = vermada::ParsePeriod(entries.back());
    if (!periodsPerYear)
        return ReportUsageError("unknown period '" + vermada::cli::Escaped(entries.back()) + "'");
    if (asksOfTheTable) {
        const auto read = ReadTableQuestion(invocation, separator);
        if (const auto* problem = std::get_if<std::string>(&read))
            return ReportUsageError(*problem);
        const auto& question = std::get<TableQuestion>(read);
        const auto format = FormatOf(invocation.csv, separator);
        if (question.payment)
            return WriteTable(vermada::runs::RunPaymentSchedule(entries[0], entries[1], *periodsPerYear, separator,
                                                               *question.payment, question.first),
                              format);
        return WriteTable(vermada::runs::RunSchedule(entries[0], entries[1], entries[2], *periodsPerYear,
                                                     separator, {question.extra, question.first}),
                          format);
    }
    return invocation.schedule ? RunSchedule(entries, *periodsPerYear, separator, FormatOf(invocation.csv, separator))
                               : RunSingle(entries, *periodsPerYear, separator);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        vermada::cli::PrepareStandardStreams();
        return Main(vermada::cli::ProgramArguments(argc, argv));
    } catch (const std::exception& e) {
        try {
            Print(kStderr, std::string("vermada-calc: ") + e.what() + '\n');
        } catch (const std::exception&) {
            // standard error is gone too: the status alone tells
        }
        return kNotClean;
    }
}
