/*
 * Builds the --help text as one string. Most lines are fixed literals laid out by hand within 78
 * columns. Other parts come from other modules: the question names and their entries, the periods,
 * the amount syntax, the payment date range and the row limit. The long lists among them are
 * filled to width by Wrapped. Platform branches change the paragraphs on how batch input ends and
 * on the default decimal separator. The examples' figures are literal text and are not computed.
 */
#include "usage_text.h"

#include "entry_names.h"
#include "wrapped_text.h"

#include "calc/integer_text.h"
#include "calc/money_text.h"
#include "calc/payment_dates.h"
#include "calc/periods.h"
#include "calc/schedule.h"
#include "runs/solve_run.h"

#include <array>
#include <string_view>

namespace vermada::cli {
namespace {

// Where each option's description begins.
constexpr std::size_t kIndent = 13;

// "principal|rate|term".
std::string QuestionChoice()
{
    // The names follow the order of kQuestionNames, so the usage line matches that table.
    std::string choice;
    // A bar goes before every name except the first.
    for (const auto& named : runs::kQuestionNames)
        choice += (choice.empty() ? "" : "|") + std::string(named.name);
    return choice;
}

// Each text starts at the kIndent column, ends with LF and was wrapped by hand to fit the help
// text's width.
std::string_view WhatItFinds(runs::Question question)
{
    switch (question) {
    case runs::Question::Principal:
        return "             the largest whole principal whose instalment is at most AMOUNT\n";
    case runs::Question::Rate:
        return "             the rate in percent with the fewest decimals, then the\n"
               "             smallest, whose instalment is exactly AMOUNT, written with the\n"
               "             entries' separator; where none is, the nearest rate on either\n"
               "             side and its instalment on standard error\n";
    // Term, and any value outside the enumeration, falls through to the text after the switch.
    case runs::Question::Term:
        break;
    }
    return "             how many payments of AMOUNT clear the loan, by the rule of\n"
           "             --schedule, and the last one: COUNT<TAB>LAST\n";
}

// Two parts per question in table order: a --solve line with the two entries the question takes,
// then the text of what it finds.
std::string Questions()
{
    std::string text;
    for (const auto& named : runs::kQuestionNames) {
        const auto [first, second] = runs::EntriesGiven(named.question);
        text += "  --solve " + std::string(named.name) + " --instalment AMOUNT " +
                EntriesAndPeriod(std::array{first, second}) + "\n" + std::string(WhatItFinds(named.question));
    }
    // Every part ends with LF, so the next option's line follows directly.
    return text;
}

} // namespace

// The first literal is joined to the std::string from QuestionChoice, so each later + works on a
// std::string; a + between two bare literals would not compile. The Wrapped paragraphs start at
// kIndent and are filled to 78 columns, except the question paragraph, which is filled to 77.
std::string UsageText()
{
    // Computed once and used in both the --schedule and the --payment paragraphs, so both show
    // kMaxScheduleRows the same way.
    const std::string rows = IntegerText(kMaxScheduleRows);
    // The paragraphs filled here keep the widths they were laid out at.
    return "Usage: vermada-calc [--decimal-separator=C] PRINCIPAL RATE TERM PERIOD\n"
           "       vermada-calc [--decimal-separator=C] --schedule [--csv[=rfc4180]]\n"
           "                    PRINCIPAL RATE TERM PERIOD\n"
           "       vermada-calc [--decimal-separator=C] --schedule --payment AMOUNT\n"
           "                    [--first-payment YYYY-MM-DD] PRINCIPAL RATE PERIOD\n"
           "       vermada-calc [--decimal-separator=C] --schedule [--extra AMOUNT]\n"
           "                    [--first-payment YYYY-MM-DD] PRINCIPAL RATE TERM PERIOD\n"
           "       vermada-calc [--decimal-separator=C] --batch\n"
           "       vermada-calc [--decimal-separator=C] --solve " +
           QuestionChoice() +
           "\n"
           "                    --instalment AMOUNT ENTRY ENTRY PERIOD\n"
           "       vermada-calc --help | --version\n"
           "\n"
           "Prints the level instalment of an annuity loan, rounded up to a whole cent.\n"
           "  PRINCIPAL  amount borrowed, in whole currency units\n"
           "  RATE       nominal annual interest rate, in percent\n"
           "  TERM       term of the loan, in years\n" +
           Wrapped("  PERIOD     ",
                   PeriodCaptionList() + " (any letter case), or its number of instalments per year: " +
                       PeriodNumberList(),
                   kIndent, 78) +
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
           "             whole or above " +
           rows +
           ", amounts beyond 64 bits of cents) gets a\n"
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
           "             it takes more than " +
           rows +
           " payments\n"
           "  --extra AMOUNT\n"
           "             with --schedule: each payment is the instalment plus AMOUNT,\n"
           "             the table ends with the one that clears the balance, and a\n"
           "             last line, 'saved', says what that saves against the table\n"
           "             without it: 'N payments' fewer, and the interest\n" +
           Wrapped("             AMOUNT: ", AmountSyntaxText(), kIndent, 78) +
           "  --first-payment YYYY-MM-DD\n"
           "             with --schedule: a date column after the number, from this\n"
           "             date (" +
           PaymentDateRangeText() +
           "): whole months apart keeping\n"
           "             the day (or the month's last), 7, 14 or 1 days apart, twice\n"
           "             monthly on day d and d+15 (d-15 and d when d is above 15)\n" +
           Questions() +
           Wrapped("             AMOUNT: ",
                   AmountSyntaxText() +
                       ". A question without an answer gets the reason on standard error and nothing on standard "
                       "output",
                   kIndent, 77) +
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
           "  252 rows, the last payment 346.04; saved: 108 payments, 39896.57 interest.\n"
           "Example: vermada-calc --schedule --first-payment 2024-01-31 1000 12 1 monthly\n"
           "  row 2 falls on 2024-02-29, row 4 on 2024-04-30.\n"
           "Example: vermada-calc --solve principal --instalment 599.56 6 30 monthly\n"
           "  100001 (its instalment is 599.56, that of 100002 is 599.57).\n"
           "Example: vermada-calc --solve rate --instalment 599.56 100000 30 monthly\n"
           "  6\n"
           "Example: vermada-calc --solve term --instalment 700 100000 6 monthly\n"
           "  252<TAB>125.15: 251 payments of 700.00, then 125.15.\n";
}

} // namespace vermada::cli
