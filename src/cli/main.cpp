// vermada-calc: the loan repayment calculator's engine for scripts and
// batches.

#include "batch.h"
#include "command_line.h"
#include "fd_stream.h"
#include "mode.h"
#include "os/decimal_separator.h"
#include "program_io.h"
#include "usage_text.h"

#include <exception>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// Exit statuses: 0 when the run gave its result with no message, 1 when it did not or an exception
// ended it, and 2 for a command line that cannot be used.
constexpr int kClean = 0;
constexpr int kNotClean = 1;
constexpr int kUsageError = 2;

constexpr int kStdin = 0, kStdout = 1, kStderr = 2;

// Builds a fresh sink for the descriptor on each call, so nothing is held between calls.
void Print(int fd, std::string_view text)
{
    vermada::cli::FdSink sink(fd);
    vermada::cli::TextSink(sink).Write(text);
}

// Rejections from both the parser and ModeOf end here, with status 2 and a pointer to --help on
// standard error.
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

// Messages go to standard error before the result goes to standard output. The status is 0 only
// when there is a result and no message.
int Run(const vermada::cli::Single& single, const std::string& separator)
{
    const auto& entries = single.entries;
    const auto outcome =
        vermada::runs::RunLoan(entries.principal, entries.rate, entries.term, single.periodsPerYear, separator);
    std::string messages = Lines(outcome.messages);
    // Without this line, a run that gave neither a result nor a message would print nothing at
    // all.
    if (!outcome.result && outcome.messages.empty())
        messages += "vermada-calc: " + std::string(vermada::runs::kNoResultReason) + '\n';
    Print(kStderr, messages);
    if (outcome.result)
        Print(kStdout, *outcome.result + '\n');
    return outcome.Clean() ? kClean : kNotClean;
}

// Used by both table modes. A refusal puts its reason on standard error, writes nothing to
// standard output and returns status 1.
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
    // The table reaches standard output piece by piece, as WriteSchedule hands the pieces over.
    vermada::runs::WriteSchedule(std::get<vermada::Schedule>(outcome.table), format,
                                [&out](std::string_view piece) { out.Write(piece); });
    // Once a table has been written, the status is 0 whatever messages came before it.
    return kClean;
}

int Run(const vermada::cli::Table& table, const std::string& separator)
{
    const auto& entries = table.entries;
    return WriteTable(vermada::runs::RunSchedule(entries.principal, entries.rate, entries.term,
                                                 table.periodsPerYear, separator, table.options),
                      table.format);
}

int Run(const vermada::cli::PaymentTable& table, const std::string& separator)
{
    return WriteTable(vermada::runs::RunPaymentSchedule(table.principal, table.rate, table.periodsPerYear,
                                                        separator, table.paymentCents, table.first),
                      table.format);
}

// The batch reads its loans from standard input itself, and its status follows the bool that
// RunBatch returns.
int Run(const vermada::cli::Batch&, const std::string& separator)
{
    vermada::cli::FdSource in(kStdin);
    vermada::cli::FdSink sink(kStdout);
    vermada::cli::TextSink out(sink);
    return vermada::cli::RunBatch(in, out, separator) ? kClean : kNotClean;
}

int Run(const vermada::cli::Solve& solve, const std::string& separator)
{
    const auto outcome = vermada::runs::RunSolve(solve.question, solve.amountCents, solve.first, solve.second,
                                                 solve.periodsPerYear, separator);
    std::string messages = Lines(outcome.messages);
    if (outcome.reason)
        messages += "vermada-calc: " + *outcome.reason + '\n';
    Print(kStderr, messages);
    // Reasons and messages are printed either way, but the answer line is printed only for a clean
    // outcome.
    if (!outcome.Clean())
        return kNotClean;
    Print(kStdout, vermada::runs::AnswerLine(*outcome.answer, separator) + '\n');
    return kClean;
}

int Run(const vermada::cli::Help&, const std::string&)
{
    Print(kStdout, vermada::cli::UsageText());
    return kClean;
}

int Run(const vermada::cli::Version&, const std::string&)
{
    // VERMADA_VERSION must expand to a string literal, which the compiler joins with its
    // neighbours.
    Print(kStdout, "vermada-calc " VERMADA_VERSION "\n");
    return kClean;
}

int Main(const std::vector<std::string>& arguments)
{
    using vermada::cli::UsageError;
    const auto parsed =
        vermada::cli::ParseCommandLine(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return ReportUsageError(error->problem);
    const auto& invocation = std::get<vermada::cli::Invocation>(parsed);
    // A separator given on the command line takes precedence over the locale's. value_or still
    // evaluates the locale lookup in both cases.
    const std::string separator = invocation.decimalSeparator.value_or(vermada::locale::DecimalSeparator());
    // Parsing only reads the options; how they combine is checked here, as a second source of
    // usage errors.
    const auto mode = vermada::cli::ModeOf(invocation, separator);
    if (const auto* error = std::get_if<UsageError>(&mode))
        return ReportUsageError(error->problem);
    // Runs the overload of Run that matches the mode's type, passing the same separator that
    // ModeOf read amounts with.
    return std::visit([&separator](const auto& asked) { return Run(asked, separator); },
                      std::get<vermada::cli::Mode>(mode));
}

} // namespace

int main(int argc, char** argv)
{
    try {
        // Any exception from preparing the streams, parsing or running, such as a failed write, is
        // caught below.
        vermada::cli::PrepareStandardStreams();
        return Main(vermada::cli::ProgramArguments(argc, argv));
    } catch (const std::exception& e) {
        // Writing the report can itself throw when standard error is closed, hence the second try.
        try {
            Print(kStderr, std::string("vermada-calc: ") + e.what() + '\n');
        } catch (const std::exception&) {
            // standard error is gone too: the status alone tells
        }
        return kNotClean;
    }
}
