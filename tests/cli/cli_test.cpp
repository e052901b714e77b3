// vermada-calc run as a process, as scripts run it.

#include "locale_cases.h"
#include "run_calc.h"
#include "run_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using vermada::testing_support::EnvironmentChanges;
using vermada::testing_support::Redirects;
using vermada::testing_support::RunCalc;

// Status 0 for a result, and 1 when an entry has a message or there is no result. A result line
// can come with a message: -5 at 12 % gives -5.59. After "--" an entry may begin with "-", and
// texts such as "-.5" or "-" are entries, not options. The separator option may come before or
// after the entries, with its value after "=" or as the next argument.
TEST(Single, ResultOnStdoutMessagesOnStderrAndExitStatus)
{
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"100000", "6", "30", "monthly"}, 0, "599.56\n", ""},
        {{"100000", "6", "30", "12"}, 0, "599.56\n", ""},
        {{"1000", "10", "1", "daily"}, 0, "2.88\n", ""},
        {{"300", "0.5", "0.5", "six monthly"}, 0, "300.76\n", ""},
        {{"", "12", "1", "monthly"}, 1, "0.00\n", "Enter please nonzero value for Principal\n"},
        {{"", "", "", "yearly"},
         1,
         "",
         "Enter please nonzero value for Principal\nEnter please nonzero value for Rate\n"
         "Enter please nonzero value for Term of Loan\n"},
        {{"-5", "12", "1", "1"}, 1, "-5.59\n", "Enter please positive value for Principal\n"},
        {{"--5", "12", "1", "1"}, 1, "0.00\n", "Principal is invalid (enter digital value please).\n"},
        {{"1000", "0", "1", "yearly"},
         1,
         "",
         "vermada-calc: no result: the instalment cannot be calculated from these entries\n"},
        {{"1e400", "", "", "yearly"}, 1, "", "Floating point overflow.\n"},
        {{"1e19", "12", "1", "yearly"}, 1, "", "Invalid floating point operation.\n"},
        {{"--decimal-separator=,", "1000", "1,5", "1", "yearly"}, 0, "1015.00\n", ""},
        {{"--", "-1", "12", "1", "yearly"}, 1, "-1.11\n", "Enter please positive value for Principal\n"},
        {{"-.5", "12", "1", "1"}, 1, "0.00\n", "Enter please positive value for Principal\n"},
        {{"-", "12", "1", "1"}, 1, "0.00\n", "Principal is invalid (enter digital value please).\n"},
        {{"--", "-x", "12", "1", "1"}, 1, "0.00\n", "Principal is invalid (enter digital value please).\n"},
        {{"--", "--", "12", "1", "1"}, 1, "0.00\n", "Principal is invalid (enter digital value please).\n"},
        {{"--decimal-separator", ",", "1000", "1,5", "1", "yearly"}, 0, "1015.00\n", ""},
        {{"1000", "1,5", "1", "yearly", "--decimal-separator=,"}, 0, "1015.00\n", ""},
    };
    for (const auto& c : cases) {
        const auto r = RunCalc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(r.out, c.out) << c.args[0];
        EXPECT_EQ(r.err, c.err) << c.args[0];
    }
}

TEST(Single, UsageErrors)
{
    // Each of these gives status 2, nothing on standard output and a pointer to --help. The cases
    // are a wrong number of entries, a misspelt period name, a period count that is not accepted,
    // a separator that is empty or two characters, and an entry after --batch.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"1", "2", "3"},
                                               {"1", "2", "3", "4", "5"},
                                               {"1000", "12", "1", "Monthy"},
                                               {"1000", "12", "1", "5"},
                                               {"--decimal-separator=", "1", "2", "3", "1"},
                                               {"--decimal-separator=ab", "1", "2", "3", "1"},
                                               {"--batch", "1"}}) {
        const auto r = RunCalc(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("vermada-calc --help"), std::string::npos) << r.err;
    }
    // --help itself is no error: it gives status 0 and the usage text on standard output.
    const auto help = RunCalc({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vermada-calc", 0), 0u);
}

// The problem is stated exactly, with "argument" in the singular for one. In "--" "--", the first
// ends the options and the second is counted as an entry; --schedule is not counted.
TEST(Single, UsageErrorsCountTheEntries)
{
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{}, "expected PRINCIPAL RATE TERM PERIOD, got 0 arguments"},
        {{"1000"}, "expected PRINCIPAL RATE TERM PERIOD, got 1 argument"},
        {{"1000", "12"}, "expected PRINCIPAL RATE TERM PERIOD, got 2 arguments"},
        {{"1", "2", "3", "4", "5"}, "expected PRINCIPAL RATE TERM PERIOD, got 5 arguments"},
        {{"--", "--"}, "expected PRINCIPAL RATE TERM PERIOD, got 1 argument"}, // the second is an entry
        {{"--schedule", "1", "2", "3"}, "expected PRINCIPAL RATE TERM PERIOD, got 3 arguments"},
    };
    for (const auto& c : cases) {
        const auto r = RunCalc(c.args);
        EXPECT_EQ(r.status, 2) << c.problem;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "vermada-calc: " + c.problem + "\nTry 'vermada-calc --help' for more information.\n");
    }
}

// Whether `text` could reach a terminal as anything but plain lines.
bool HasRawControls(const std::string& text)
{
    // Bytes below 0x20 other than LF, DEL, and every byte from 0x80 up all count. So any non-ASCII
    // byte in a message fails the check, not only control sequences.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || static_cast<unsigned char>(c) >= 0x7f)
            return true;
    return false;
}

// An unknown option is named as typed up to any "=". Control bytes, non-ASCII bytes and
// backslashes are written as \x and two lowercase hex digits, so ESC becomes \x1b and a backslash
// \x5c. A dash followed by a letter of either case starts an option, hence -e5 is one while -5 is
// an entry. Options with no value refuse "=value", and one that needs a value cannot end the list.
TEST(Options, UnknownOnesAreUsageErrorsThatNameThem)
{
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"--decimal-seperator=,", "1,5", "1", "yearly"}, "unknown option '--decimal-seperator'"},
        {{"1000", "12", "1", "yearly", "-x"}, "unknown option '-x'"},
        {{"--Batch"}, "unknown option '--Batch'"},
        {{"-help"}, "unknown option '-help'"},
        {{"-e5", "12", "1", "1"}, "unknown option '-e5'"},
        {{"--x\x1b]0;owned\a"}, "unknown option '--x\\x1b]0;owned\\x07'"},
        {{"--x", "1", "2", "3"}, "unknown option '--x'"}, // the shortest long option
        {{"-x", "1", "2", "3"}, "unknown option '-x'"},
        // the letters at the ends of both ranges start an option too
        {{"-A", "1", "2", "3"}, "unknown option '-A'"},
        {{"-Z", "1", "2", "3"}, "unknown option '-Z'"},
        {{"-a", "1", "2", "3"}, "unknown option '-a'"},
        {{"--z", "1", "2", "3"}, "unknown option '--z'"},
        // a backslash typed is escaped too: no text can pass for an escape
        {{"1000", "5", "1", "a\\x07"}, "unknown period 'a\\x5cx07'"},
        {{"--a\\"}, "unknown option '--a\\x5c'"},
        {{"--batch=yes"}, "option '--batch' takes no value"},
        {{"-h=1"}, "option '-h' takes no value"},
        {{"1", "2", "3", "4", "--decimal-separator"}, "option '--decimal-separator' needs a value"},
        {{"1000", "5", "1", "\x1b]0;x\a"}, "unknown period '\\x1b]0;x\\x07'"},
        {{"1000", "5", "1", "m\xc3\xb6nthly"}, "unknown period 'm\\xc3\\xb6nthly'"},
    };
    for (const auto& c : cases) {
        const auto r = RunCalc(c.args);
        EXPECT_EQ(r.status, 2) << c.named;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "vermada-calc: " + c.named + "\nTry 'vermada-calc --help' for more information.\n");
    }
}

// The help text as it stands checked in beside the tests.
std::string GoldenHelp()
{
#ifdef _WIN32
    const char* name = VERMADA_CLI_TEST_DATA "/help_text_windows.txt";
#else
    const char* name = VERMADA_CLI_TEST_DATA "/help_text_posix.txt";
#endif
    // Read in binary mode, so its line ends are compared byte for byte with what --help writes.
    std::ifstream in(name, std::ios::binary);
    // EXPECT rather than ASSERT, which gtest allows only in functions returning void. A file that
    // cannot be opened gives an empty text, and the comparison with the help output then fails
    // too.
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Options, HelpAndVersion)
{
    // Help and version go to standard output with status 0 and nothing on standard error. The
    // version line uses VERMADA_VERSION, a macro given by the build.
    const auto help = RunCalc({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, GoldenHelp());
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(RunCalc({"-h"}).out, help.out);
    EXPECT_EQ(RunCalc({"1", "2", "-h", "--bogus"}).out, help.out); // the first that decides, decides
    const auto version = RunCalc({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vermada-calc " VERMADA_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST(Options, DecimalSeparatorMustBeOneCharacterTheSyntaxLeavesFree)
{
    // Refused are texts that are not exactly one character, and characters that the number syntax
    // or a terminal would misread: digits, signs, the exponent letters, spaces and control bytes.
    std::vector<std::string> refusedSeparators = {
        "", "ab", ".,", "0", "5", "9", "+", "-", "e", "E", " ", "\t", "\x01", "\x1b", "\x1f", "\x7f",
        "\xc2\x80", "\xc2\x9f", // C1 controls
        ",\xcc\x81"};          // a comma and a combining accent
#ifndef _WIN32
    // Not UTF-8 at all: a Windows command line, in UTF-16, cannot carry these.
    refusedSeparators.insert(refusedSeparators.end(), {
        "\x80", "\xbf", "\xc3", "\xe2\x82", "\xf0\x9f\x98", // continuation alone, cut short
        "\xc0\xae", "\xc1\xbf", "\xe0\x80\xae", "\xe0\x9f\xbf", // overlong
        "\xf0\x80\x80\xae", "\xf0\x8f\xbf\xbf",
        "\xed\xa0\x80", "\xed\xbf\xbf",               // surrogates
        "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xf8\x88\x80\x80\x80", "\xfe", "\xff", // beyond U+10FFFF
    });
#endif
    for (const std::string& refused : refusedSeparators) {
        // The separator is also typed into the rate, so each taken one must read 1000 at 1.5 % for
        // one year with one instalment: 1000 * 1.015 = 1015.00.
        const auto r = RunCalc({"--decimal-separator=" + refused, "1000", "1" + refused + "5", "1", "1"});
        EXPECT_EQ(r.status, 2) << testing::PrintToString(refused);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("vermada-calc: invalid decimal separator '", 0), 0u) << r.err;
        // The refused text is quoted in the message, so it must be escaped there: no raw control
        // byte or non-ASCII byte may reach the terminal.
        EXPECT_FALSE(HasRawControls(r.err)) << testing::PrintToString(r.err);
    }
    for (const std::string taken : {",", ".", "x", "'", "\\", "\xc2\xa0", "\xd9\xab", "\xe2\x80\xa4",
                                    "\xef\xbc\x8c", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf"}) {
        const auto r = RunCalc({"--decimal-separator=" + taken, "1000", "1" + taken + "5", "1", "1"});
        EXPECT_EQ(r.out, "1015.00\n") << testing::PrintToString(taken) << r.err;
        EXPECT_EQ(r.status, 0);
    }
}

#ifndef _WIN32
TEST(Output, EveryWriteFailureIsReportedWithItsReason)
{
    // /dev/full takes no data, so each write to it fails with ENOSPC, whose C library reason is
    // this text.
    const std::string full = "No space left on device";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--version"}, {"100000", "6", "30", "monthly"}, {"--batch"}}) {
        // Help, version, a single result and a batch all write output, and each must report the
        // failure with status 1. The batch input is one line it would answer.
        const auto r = RunCalc(args, "1000\t12\t1\tyearly\n", {}, {.out = "/dev/full"});
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err, "vermada-calc: cannot write output: " + full + "\n") << args[0];
    }
    // with standard error gone too, the status alone tells
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"", "12", "1", "monthly"}, {"--bogus"}, {"1000", "0", "1", "1"}})
        EXPECT_EQ(RunCalc(args, "", {}, {.err = "/dev/full"}).status, 1) << args[0];

    // Standard input opened on a directory makes the first read fail with EISDIR, reported in the
    // same form as a write failure.
    const auto unreadable = RunCalc({"--batch"}, "", {}, {.in = "/"});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err, "vermada-calc: cannot read input: Is a directory\n");
}
#endif

TEST(Periods, NamesIgnoreCaseAndSurroundingSpacesNumbersStayExact)
{
    // Every case is also added to one batch input along with its expected line, so a single batch
    // run checks that periods are read the same way there.
    std::string batch, expected;
    // Names match in any letter case, and spaces around a name or a number are dropped. Each taken
    // text must give the same output as the number it stands for.
    const struct {
        std::string text, same;
    } taken[] = {{"Monthly", "12"},      {"MONTHLY", "12"}, {" monthly", "12"},   {"monthly  ", "12"},
                 {"Six Monthly", "2"},   {"TWICE monthly", "24"}, {" 12 ", "12"}, {" Daily ", "365"},
                 {"YEARLY", "1"},        {"QUARTERLY", "4"}, {"FortnightlY", "26"}};
    for (const auto& t : taken) {
        const auto r = RunCalc({"1000", "12", "1", t.text});
        EXPECT_EQ(r.status, 0) << t.text << r.err;
        EXPECT_EQ(r.out, RunCalc({"1000", "12", "1", t.same}).out) << t.text;
        batch += "1000\t12\t1\t" + t.text + "\n";
        expected += r.out;
    }
    // A number must be written without leading zeros, sign, fraction, exponent or base prefix, and
    // the words of a name must be separated by exactly one space. Bytes other than the space
    // around a name are not dropped, and they are shown escaped.
    const struct {
        std::string text, shown;
    } refused[] = {{"012", "012"},       {"0012", "0012"},
                   {"+12", "+12"},       {"12.0", "12.0"},
                   {"1e1", "1e1"},       {"0x0c", "0x0c"},
                   {" ", " "},           {"six  monthly", "six  monthly"},
                   {"sixmonthly", "sixmonthly"}, {"monthlyy", "monthlyy"},
                   {"\xc2\xa0monthly", "\\xc2\\xa0monthly"}, {"monthly\x0b", "monthly\\x0b"},
                   {"a\\x07", "a\\x5cx07"},
                   // a name's first word, or its start, is no name
                   {"month", "month"},   {"four", "four"}, {"six", "six"}, {"m", "m"}};
    for (const auto& r : refused) {
        const auto single = RunCalc({"100000", "6", "30", r.text});
        EXPECT_EQ(single.status, 2) << r.text;
        EXPECT_EQ(single.out, "") << r.text;
        EXPECT_EQ(single.err, "vermada-calc: unknown period '" + r.shown +
                                  "'\nTry 'vermada-calc --help' for more information.\n");
        batch += "1000\t12\t1\t" + r.text + "\n";
        // In a batch, the refusal is a line of its own: an empty result, a TAB and the same
        // escaped name in double quotes, and the batch goes on.
        expected += "\terror: unknown period \"" + r.shown + "\"\n";
    }
    EXPECT_EQ(RunCalc({"--batch"}, batch).out, expected);
}

// 300 at 0.5 % for half a year, six monthly, as --schedule --csv writes it
// with `delimiter`: "," with a decimal point, ";" with a decimal comma.
std::string SmallLoanCsv(char delimiter)
{
#ifdef _WIN32
    const std::string end = "\n"; // RunCalc reads Windows text, CR LF, back as LF
#else
    const std::string end = "\r\n";
#endif
    // CSV rows end with CR LF, and the total row leaves the balance cell empty.
    std::string csv = "number,payment,interest,principal,balance" + end + "1,300.75,0.75,300.00,0.00" + end +
                      "total,300.75,0.75,300.00," + end;
    // One pass turns each comma into a semicolon and each period into a comma, so "300.75,0.75"
    // becomes "300,75;0,75". Each character is looked at once, so a comma made from a period is
    // not turned again.
    if (delimiter == ';')
        for (char& c : csv)
            c = c == ',' ? ';' : c == '.' ? ',' : c;
    return csv;
}

#ifndef _WIN32
EnvironmentChanges LocaleEnv(const vermada::testing_support::LocaleCase& c)
{
    // Only the variables the case sets are added; a null one is left out of the changes entirely.
    EnvironmentChanges env;
    for (const auto& [name, value] :
         {std::pair{"LC_ALL", c.lcAll}, {"LC_NUMERIC", c.lcNumeric}, {"LANG", c.lang}})
        if (value != nullptr)
            env.emplace_back(name, value);
    return env;
}

std::string Shown(const EnvironmentChanges& env)
{
    // Lists the changes as NAME=value for failure messages; a change without a value shows as
    // NAME=.
    std::string shown;
    for (const auto& [name, value] : env)
        shown += name + "=" + value.value_or("") + " ";
    return shown;
}

std::string Quote(const std::string& s)
{
    // Single quotes for the shell that std::system runs, with each quote inside written as '\''
    // (close, escaped quote, reopen): a'b becomes 'a'\''b'.
    std::string q = "'";
    for (const char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

TEST(DecimalSeparator, FollowsTheLocaleTable)
{
    // The second line uses the other separator, so it must fail with the rate message while the
    // first gives 1015.00. The separator therefore comes from the locale alone.
    for (const auto& c : vermada::testing_support::kLocaleCases) {
        const std::string other = std::string(c.separator) == "," ? "." : ",";
        const std::string input =
            "1000\t1" + std::string(c.separator) + "5\t1\t1\n" + "1000\t1" + other + "5\t1\t1\n";
        const auto r = RunCalc({"--batch"}, input, LocaleEnv(c));
        EXPECT_EQ(r.out, "1015.00\n\tRate is invalid (enter digital value please).\n") << Shown(LocaleEnv(c));
    }
}

// A spreadsheet opens the CSV of a double click with the locale's decimal
// separator: ";" between cells where it is ",".
TEST(DecimalSeparator, CsvFollowsTheLocaleTable)
{
    for (const auto& c : vermada::testing_support::kLocaleCases) {
        // Rate and term are both one half in the locale's own notation: 0.5 % for half a year, two
        // periods a year.
        const std::string half = "0" + std::string(c.separator) + "5";
        const std::vector<std::string> loan = {"--schedule", "300", half, half, "2"};
        std::vector<std::string> args = loan;
        args.push_back("--csv");
        const auto r = RunCalc(args, "", LocaleEnv(c));
        // --csv follows the locale, with ";" between cells where the separator is ",";
        // --csv=rfc4180 keeps "," and "." whatever the locale.
        EXPECT_EQ(r.out, SmallLoanCsv(std::string(c.separator) == "," ? ';' : ',')) << Shown(LocaleEnv(c));
        EXPECT_EQ(r.status, 0);
        args.back() = "--csv=rfc4180";
        EXPECT_EQ(RunCalc(args, "", LocaleEnv(c)).out, SmallLoanCsv(',')) << Shown(LocaleEnv(c));
    }
    // the option decides over the locale
    EXPECT_EQ(RunCalc({"--csv", "--decimal-separator=.", "--schedule", "300", "0.5", "0.5", "2"}, "",
                      {{"LC_ALL", "de_DE.UTF-8"}}).out,
              SmallLoanCsv(','));
    EXPECT_EQ(RunCalc({"--csv", "--decimal-separator=,", "--schedule", "300", "0,5", "0,5", "2"}, "",
                      {{"LC_ALL", "en_US.UTF-8"}}).out,
              SmallLoanCsv(';'));
}

TEST(DecimalSeparator, SameWhetherTheLocaleIsInstalledOrNot)
{
    // Locales compiled into a private folder: no system change needed.
    const auto dir = std::filesystem::temp_directory_path() / ("vermada-locale-" + std::to_string(::getpid()));
    // The folder name carries the process id, so runs at the same time do not share it.
    std::filesystem::create_directories(dir);
    for (const auto& [locale, separator] : {std::pair{"de_DE", ","}, {"de_CH", "."}, {"ar_EG", "."}}) {
        const std::string name = std::string(locale) + ".UTF-8";
        // The output path is quoted, since the temporary folder may hold spaces or quotes.
        const std::string localedef =
            "localedef -i " + std::string(locale) + " -f UTF-8 " + Quote(dir / name) + " >/dev/null 2>&1";
        // The folder is removed before skipping, because GTEST_SKIP returns from the test.
        if (std::system(localedef.c_str()) != 0) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "localedef cannot build " << name << " here";
        }
        const std::string other = std::string(separator) == "," ? "." : ",";
        const std::vector<std::string> takes = {"1000", std::string("1").append(separator).append("5"), "1", "1"};
        const std::vector<std::string> refuses = {"1000", "1" + other + "5", "1", "1"};
        // The first environment leaves the program with the system's locales only; the second
        // points LOCPATH at the private folder. Both must give the same separator.
        for (const EnvironmentChanges& env :
             {EnvironmentChanges{{"LC_ALL", name}}, EnvironmentChanges{{"LOCPATH", dir.string()}, {"LC_ALL", name}}}) {
            EXPECT_EQ(RunCalc(takes, "", env).out, "1015.00\n") << Shown(env);
            EXPECT_EQ(RunCalc(refuses, "", env).err, "Rate is invalid (enter digital value please).\n") << Shown(env);
        }
        // the explicit option wins over the locale
        const std::vector<std::string> explicitly = {"--decimal-separator=" + other, "1000", "1" + other + "5",
                                                     "1", "1"};
        EXPECT_EQ(RunCalc(explicitly, "", {{"LOCPATH", dir.string()}, {"LC_ALL", name}}).out, "1015.00\n");
    }
    std::filesystem::remove_all(dir);
}
#else
// Windows takes the separator from the regional settings, which Wine
// derives from the locale variables of the process that starts Wine: this
// test runs once for each locale of the table (tests/cli/CMakeLists.txt).
TEST(DecimalSeparator, FollowsTheRegionalSettings)
{
    // The table row is found by the LC_ALL this process was started with; without it, there is
    // nothing to compare.
    const char* locale = std::getenv("LC_ALL");
    if (locale == nullptr)
        GTEST_SKIP() << "run with LC_ALL set to a locale of the regional-settings table";
    const auto& cases = vermada::testing_support::kRegionalSettingsCases;
    const auto c = std::find_if(std::begin(cases), std::end(cases),
                                [&](const auto& row) { return std::string(row.locale) == locale; });
    ASSERT_NE(c, std::end(cases)) << locale << " is not in the table";
    const std::string other = std::string(c->separator) == "," ? "." : ",";
    const std::string input = "1000\t1" + std::string(c->separator) + "5\t1\t1\n" + "1000\t1" + other + "5\t1\t1\n";
    EXPECT_EQ(RunCalc({"--batch"}, input).out, "1015.00\n\tRate is invalid (enter digital value please).\n")
        << locale;
    // the explicit option wins over the settings
    EXPECT_EQ(RunCalc({"--batch", "--decimal-separator=" + other}, input).out,
              "\tRate is invalid (enter digital value please).\n1015.00\n")
        << locale;
    // and so does the CSV that a spreadsheet opens with these settings
    const std::string half = "0" + std::string(c->separator) + "5";
    // --csv follows the regional settings here as the locale table does elsewhere, while
    // --csv=rfc4180 and an explicit separator decide over them.
    EXPECT_EQ(RunCalc({"--schedule", "--csv", "300", half, half, "2"}).out,
              SmallLoanCsv(std::string(c->separator) == "," ? ';' : ','))
        << locale;
    EXPECT_EQ(RunCalc({"--schedule", "--csv=rfc4180", "300", half, half, "2"}).out, SmallLoanCsv(',')) << locale;
    const std::string otherHalf = "0" + other + "5";
    EXPECT_EQ(RunCalc({"--schedule", "--csv", "--decimal-separator=" + other, "300", otherHalf, otherHalf, "2"}).out,
              SmallLoanCsv(other == "," ? ';' : ','))
        << locale;
}
#endif

TEST(Schedule, TableOnStdoutOrAReasonOnStderr)
{
    // 30 years monthly: a header, 360 rows and the total row make 362 lines.
    const auto table = RunCalc({"--schedule", "100000", "6", "30", "monthly"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.err, "");
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 362);
    EXPECT_EQ(table.out.rfind("number   payment  interest principal  balance\n"
                              "     1    599.56    500.00     99.56 99900.44\n", 0),
              0u);
    // The last instalment, 590.13, is smaller: it pays exactly the balance left, so the table ends
    // at 0.00 and the totals agree: 115832.17 + 100000.00 = 215832.17.
    const std::string end = "   360    590.13      2.94    587.19     0.00\n"
                            " total 215832.17 115832.17 100000.00\n";
    EXPECT_EQ(table.out.substr(table.out.size() - end.size()), end);

    // the instalment is rounded up to 300.76; the one payment is what is owed
    EXPECT_EQ(RunCalc({"--decimal-separator=,", "--schedule", "300", "0,5", "0,5", "six monthly"}).out,
              "number payment interest principal balance\n"
              "     1  300.75     0.75    300.00    0.00\n"
              " total  300.75     0.75    300.00\n");

    // A refusal writes no table, gives status 1, and puts its reason on standard error after any
    // entry message. 0.3 years yearly would be 0.3 instalments.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } refused[] = {
        {{"--schedule", "1000", "12", "0.3", "yearly"}, 1,
         "no repayment table: the number of instalments is not a whole number\n"},
        {{"--schedule", "", "12", "1", "monthly"}, 1,
         "Enter please nonzero value for Principal\nno repayment table: an entry has a message\n"},
        {{"--schedule", "1000", "0", "1", "yearly"}, 1, "no repayment table: the loan has no instalment\n"},
    };
    for (const auto& c : refused) {
        const auto r = RunCalc(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[1];
        EXPECT_EQ(r.out, "") << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[1];
    }
    // --schedule with --batch, and a schedule with an unknown period, are usage errors with status
    // 2.
    EXPECT_EQ(RunCalc({"--schedule", "--batch"}).status, 2);
    EXPECT_EQ(RunCalc({"--schedule", "1000", "12", "1", "hourly"}).status, 2);
}

TEST(Schedule, CsvIsTheSameTableForSpreadsheets)
{
    const auto csv =
        RunCalc({"--decimal-separator=,", "--schedule", "--csv=rfc4180", "300", "0,5", "0,5", "six monthly"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.err, "");
    EXPECT_EQ(csv.out, SmallLoanCsv(','));
    // options in any order; a refusal as with the text
    EXPECT_EQ(RunCalc({"300", "--csv", "0.5", "0.5", "2", "--schedule"}).out, csv.out);
    // with a decimal comma, the CSV that spreadsheets read there
    const auto semicolons = RunCalc({"--decimal-separator=,", "--schedule", "--csv", "300", "0,5", "0,5", "2"});
    EXPECT_EQ(semicolons.status, 0);
    EXPECT_EQ(semicolons.out, SmallLoanCsv(';'));
    // With "x" as the separator the delimiter stays ",", as with any separator other than ",".
    EXPECT_EQ(RunCalc({"--csv", "--decimal-separator=x", "--schedule", "300", "0x5", "0x5", "2"}).out, csv.out);
    EXPECT_EQ(RunCalc({"--csv=rfc4180", "--csv", "--decimal-separator=,", "--schedule", "300", "0,5", "0,5", "2"})
                  .out,
              semicolons.out); // the last one counts
    // A refusal in CSV is the same as with the text table: nothing on standard output.
    const auto refused = RunCalc({"--schedule", "--csv", "1000", "0", "1", "yearly"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "no repayment table: the loan has no instalment\n");

    // --csv without --schedule, --schedule with --batch, and an unknown or empty CSV format are
    // usage errors, with the format escaped like an option name.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } misuse[] = {
        {{"--csv", "1000", "12", "1", "yearly"}, "--csv is a format of the table: it needs --schedule"},
        {{"--csv", "--batch"}, "--csv is a format of the table: it needs --schedule"},
        {{"--csv", "--schedule", "--batch"}, "--schedule and --batch cannot be combined"},
        {{"--csv=yes", "--schedule", "1000", "12", "1", "yearly"},
         "unknown CSV format 'yes': --csv takes rfc4180 or no value"},
        {{"--csv=", "--schedule", "1000", "12", "1", "yearly"},
         "unknown CSV format '': --csv takes rfc4180 or no value"},
        {{"--csv=RFC\x1b", "--schedule", "1000", "12", "1", "yearly"},
         "unknown CSV format 'RFC\\x1b': --csv takes rfc4180 or no value"},
        {{"--csv=rfc4180", "1000", "12", "1", "yearly"}, "--csv is a format of the table: it needs --schedule"},
        // the value only after "=": the next argument is an entry
        {{"--csv", "rfc4180", "--schedule", "1000", "12", "1", "yearly"},
         "expected PRINCIPAL RATE TERM PERIOD, got 5 arguments"},
    };
    for (const auto& c : misuse) {
        const auto r = RunCalc(c.args);
        EXPECT_EQ(r.status, 2) << c.problem;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "vermada-calc: " + c.problem + "\nTry 'vermada-calc --help' for more information.\n");
    }
}

TEST(Batch, OneOutputLinePerInputLine)
{
    // One line per case: a result, no result, a message with result 0.00, two messages joined by a
    // TAB, an overflow, and field counts of 3, 5, 1 (the empty line) and 5 (\x01 separates
    // nothing; the TAB after it does). Then an unknown period, and a last line without a line end
    // that is still answered.
    const std::string input = "100000\t6\t30\tmonthly\n"
                              "1000\t0\t1\tyearly\r\n"
                              "\t12\t1\t12\n"
                              "1000\tabc\t\tyearly\n"
                              "1e400\t1\t1\tdaily\n"
                              "1\t2\t3\n"
                              "1\t2\t3\tfoo\tbar\n"
                              "\n"
                              "1\t2\t3\tevery\x01\tday\n"
                              "1\t2\t3\thourly\n"
                              "1000\t10\t1\tdaily"; // no final line end
    const std::string expected =
        "599.56\n"
        "\tno result: the instalment cannot be calculated from these entries\n"
        "0.00\tEnter please nonzero value for Principal\n"
        "\tRate is invalid (enter digital value please).\tEnter please nonzero value for Term of Loan\n"
        "\tFloating point overflow.\n"
        "\terror: expected 4 TAB-separated fields (principal, rate, term, period), got 3\n"
        "\terror: expected 4 TAB-separated fields (principal, rate, term, period), got 5\n"
        "\terror: expected 4 TAB-separated fields (principal, rate, term, period), got 1\n"
        "\terror: expected 4 TAB-separated fields (principal, rate, term, period), got 5\n"
        "\terror: unknown period \"hourly\"\n"
        "2.88\n";
    const auto r = RunCalc({"--batch"}, input);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
    // Lines with messages or errors make the status 1; standard error stays empty, as every answer
    // goes to standard output.
    EXPECT_EQ(r.status, 1);

    const auto clean = RunCalc({"--batch", "--decimal-separator=,"}, "300\t0,5\t0,5\t2\n1000\t12\t1\tyearly\n");
    EXPECT_EQ(clean.out, "300.76\n1120.00\n");
    EXPECT_EQ(clean.status, 0);
    // An empty input has no line to fail, so the status is 0.
    EXPECT_EQ(RunCalc({"--batch"}, "").status, 0);

    // a line skipped for its length is answered, and counts as not clean
    const auto tooLong = RunCalc({"--batch"}, std::string(1048577, 'x'));
    // 1048577 bytes is one more than the limit, and the input has no line end.
    EXPECT_EQ(tooLong.out, "\terror: line longer than 1 MiB (1048576 bytes), skipped\n");
    EXPECT_EQ(tooLong.status, 1);
}

TEST(Batch, ALineWithoutResultOrMessageSaysWhyAsTheSingleCalculationDoes)
{
    // Each loan has no result and no entry message. Its batch line must be the single run's
    // reason, with the program name replaced by an empty result and a TAB.
    for (const std::vector<std::string>& loan : std::vector<std::vector<std::string>>{
             {"1000", "0", "1", "yearly"}, {"1000", "12", "0", "monthly"}, {"1e17", "1", "1", "1"},
             {"1000", "1e300", "1", "1"}, {"0", "0", "5", "daily"}}) {
        const auto single = RunCalc(loan);
        EXPECT_EQ(single.status, 1);
        EXPECT_EQ(single.out, "") << loan[0] << ' ' << loan[1];
        const std::string program = "vermada-calc: ";
        ASSERT_EQ(single.err.rfind(program + "no result: ", 0), 0u) << single.err;
        const auto batch = RunCalc({"--batch"}, loan[0] + '\t' + loan[1] + '\t' + loan[2] + '\t' + loan[3] + '\n');
        EXPECT_EQ(batch.out, "\t" + single.err.substr(program.size())) << loan[0] << ' ' << loan[1];
        EXPECT_EQ(batch.status, 1);
    }
}

// Windows' own tools end their input at a line of Ctrl+Z, which a console
// sends as Ctrl+Z then Enter; elsewhere the byte is text like any other.
TEST(Batch, ALineOfCtrlZEndsItOnWindows)
{
    // The byte is followed by CR LF, as a console sends it. The line after it has an invalid rate,
    // so whether it was read shows in both the output and the status.
    const std::string input = "1000\t12\t1\tyearly\n\x1A\r\n1000\tabc\t1\tyearly\n";
    const auto r = RunCalc({"--batch"}, input);
    EXPECT_EQ(r.err, "");
#ifdef _WIN32
    EXPECT_EQ(r.out, "1120.00\n");
    EXPECT_EQ(r.status, 0);
#else
    EXPECT_EQ(r.out, "1120.00\n"
                     "\terror: expected 4 TAB-separated fields (principal, rate, term, period), got 1\n"
                     "\tRate is invalid (enter digital value please).\n");
    EXPECT_EQ(r.status, 1);
#endif
}

TEST(Batch, HostileBytesAreJustInvalidEntries)
{
    std::string input;
    // The length 15 keeps the NUL and the bytes after it, which building from the literal alone
    // would cut off at the NUL.
    input += std::string("1\0" "0\t5\t1\tyearly\n", 15);
    input += "\xff\xfe\t5\t1\tyearly\n";
    // 200000 digits overflow the reading of the number, so the principal is invalid rather than
    // huge.
    input += std::string(200000, '9') + "\t5\t1\tyearly\n";
    // The non-ASCII byte in the period is shown escaped in the error line.
    input += "1\t5\t1\tyear\x80ly\n";
    const auto r = RunCalc({"--batch"}, input);
    EXPECT_EQ(r.out, "0.00\tPrincipal is invalid (enter digital value please).\n"
                     "0.00\tPrincipal is invalid (enter digital value please).\n"
                     "0.00\tPrincipal is invalid (enter digital value please).\n"
                     "\terror: unknown period \"year\\x80ly\"\n");
    EXPECT_EQ(r.status, 1);
}

} // namespace
