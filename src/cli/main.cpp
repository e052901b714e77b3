// vermada-calc: the loan repayment calculator's engine for scripts and
// batches.

#include "batch.h"
#include "decimal_separator.h"
#include "loan_run.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

constexpr int kClean = 0;
constexpr int kNotClean = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: vermada-calc [--decimal-separator=C] PRINCIPAL RATE TERM PERIOD\n"
    "       vermada-calc [--decimal-separator=C] --schedule PRINCIPAL RATE TERM PERIOD\n"
    "       vermada-calc [--decimal-separator=C] --batch\n"
    "\n"
    "Prints the level instalment of an annuity loan, rounded up to a whole cent.\n"
    "  PRINCIPAL  amount borrowed, in whole currency units\n"
    "  RATE       nominal annual interest rate, in percent\n"
    "  TERM       term of the loan, in years\n"
    "  PERIOD     yearly, six monthly, four monthly, quarterly, bimonthly, monthly,\n"
    "             twice monthly, fortnightly, weekly, daily, or its number of\n"
    "             instalments per year: 1, 2, 3, 4, 6, 12, 24, 26, 52, 365\n"
    "\n"
    "  --batch    read PRINCIPAL<TAB>RATE<TAB>TERM<TAB>PERIOD lines from standard\n"
    "             input; write one line per input line: the result (empty when\n"
    "             there is none), then a TAB before each message\n"
    "  --schedule print the repayment table instead: a header line, one row per\n"
    "             instalment (number, payment, interest, principal, balance),\n"
    "             then the totals; exact to the cent, ending at 0.00. A loan\n"
    "             without a table (a message, no instalment, a number of\n"
    "             instalments that is not whole or above 100000) gets a reason\n"
    "             on standard error and no rows\n"
    "  --decimal-separator=C\n"
    "             decimal separator of the entries (default: the locale's)\n"
    "  --help     show this text\n"
    "\n"
    "Exit status: 0 when every loan has a result and no message, 1 otherwise,\n"
    "2 for a usage error.\n"
    "\n"
    "Example: vermada-calc --schedule 100000 6 30 monthly\n"
    "  360 rows, the last payment 590.13, total interest 115832.17.\n";

int UsageError(std::string_view problem)
{
    std::cerr << "vermada-calc: " << problem << "\n"
              << "Try 'vermada-calc --help' for more information.\n";
    return kUsageError;
}

int RunSingle(const std::vector<std::string>& args, const std::string& separator)
{
    const auto periodsPerYear = vermada::cli::ParsePeriod(args[3]);
    if (!periodsPerYear)
        return UsageError("unknown period '" + args[3] + "'");
    const auto outcome = vermada::cli::RunLoan(args[0], args[1], args[2], *periodsPerYear, separator);
    for (const auto& message : outcome.messages)
        std::cerr << message << '\n';
    if (outcome.result)
        std::cout << *outcome.result << '\n';
    std::cout.flush();
    if (!std::cout)
        throw std::runtime_error("cannot write output");
    return outcome.Clean() ? kClean : kNotClean;
}

int RunSchedule(const std::vector<std::string>& args, const std::string& separator)
{
    const auto periodsPerYear = vermada::cli::ParsePeriod(args[3]);
    if (!periodsPerYear)
        return UsageError("unknown period '" + args[3] + "'");
    const auto outcome = vermada::cli::RunSchedule(args[0], args[1], args[2], *periodsPerYear, separator);
    for (const auto& message : outcome.messages)
        std::cerr << message << '\n';
    if (const auto* refusal = std::get_if<vermada::cli::Refusal>(&outcome.table)) {
        std::cerr << "no repayment table: " << refusal->reason << '\n';
        return kNotClean;
    }
    vermada::cli::WriteSchedule(std::get<vermada::cli::Schedule>(outcome.table), std::cout);
    std::cout.flush();
    if (!std::cout)
        throw std::runtime_error("cannot write output");
    return kClean;
}

int Main(int argc, char** argv)
{
    bool batch = false;
    bool schedule = false;
    std::optional<std::string> separator;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        constexpr std::string_view kSeparatorOption = "--decimal-separator=";
        // Anything else, "-5" or "--5" too, is an entry: the engine judges it.
        if (optionsEnded) {
            positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            std::cout << kUsage;
            return kClean;
        } else if (arg == "--batch") {
            batch = true;
        } else if (arg == "--schedule") {
            schedule = true;
        } else if (arg.starts_with(kSeparatorOption)) {
            separator = arg.substr(kSeparatorOption.size());
            if (!vermada::cli::IsOneCharacter(*separator))
                return UsageError("--decimal-separator takes exactly one character");
        } else {
            positional.push_back(arg);
        }
    }
    const std::string decimalSeparator = separator ? *separator : vermada::cli::LocaleDecimalSeparator();

    if (batch && schedule)
        return UsageError("--schedule and --batch do not go together");
    if (batch) {
        if (!positional.empty())
            return UsageError("--batch reads its loans from standard input and takes no entries");
        return vermada::cli::RunBatch(stdin, stdout, decimalSeparator) ? kClean : kNotClean;
    }
    if (positional.size() != 4)
        return UsageError("expected PRINCIPAL RATE TERM PERIOD, got " + std::to_string(positional.size()) +
                          " argument" + (positional.size() == 1 ? "" : "s"));
    return schedule ? RunSchedule(positional, decimalSeparator) : RunSingle(positional, decimalSeparator);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "vermada-calc: " << e.what() << '\n';
        return kNotClean;
    }
}
