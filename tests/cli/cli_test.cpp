// vermada-calc run as a process, as scripts run it.

#include "locale_cases.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <sys/wait.h>
#include <vector>

namespace {

struct Result {
    int status;
    std::string out, err;
};

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (const char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where the standard streams go; empty: to files that the result holds.
struct Streams {
    std::string in, out, err;
};

// Runs vermada-calc with `args` and `input` on standard input, with the
// environment prefix `env` (e.g. "LC_ALL=C").
Result RunCalc(const std::vector<std::string>& args, const std::string& input = "", const std::string& env = "",
               const Streams& to = {})
{
    const auto dir = std::filesystem::temp_directory_path() / ("vermada-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command = "env -u LC_ALL -u LC_NUMERIC -u LANG " + env + " " + Quote(VERMADA_CALC);
    for (const auto& a : args)
        command += " " + Quote(a);
    const auto path = [&](const std::string& given, const char* file) {
        return given.empty() ? Quote(dir / file) : Quote(given);
    };
    command += " <" + path(to.in, "in") + " >" + path(to.out, "out") + " 2>" + path(to.err, "err");
    const int raw = std::system(command.c_str());
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
    std::filesystem::remove_all(dir);
    return r;
}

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
    const auto help = RunCalc({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vermada-calc", 0), 0u);
}

std::string LocaleEnv(const vermada::testing_support::LocaleCase& c)
{
    std::string env;
    for (const auto& [name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_NUMERIC", c.lcNumeric}, {"LANG", c.lang}})
        if (value != nullptr)
            env += std::string(name) + "=" + Quote(value) + " ";
    return env;
}

TEST(DecimalSeparator, FollowsTheLocaleTable)
{
    for (const auto& c : vermada::testing_support::kLocaleCases) {
        const std::string other = std::string(c.separator) == "," ? "." : ",";
        const auto r = RunCalc({"--batch"}, "1000\t1" + std::string(c.separator) + "5\t1\t1\n1000\t1" + other + "5\t1\t1\n",
                               LocaleEnv(c));
        EXPECT_EQ(r.out, "1015.00\n\tRate is invalid (enter digital value please).\n") << LocaleEnv(c);
    }
}

TEST(DecimalSeparator, SameWhetherTheLocaleIsInstalledOrNot)
{
    // Locales compiled into a private folder: no system change needed.
    const auto dir = std::filesystem::temp_directory_path() / ("vermada-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const auto& [locale, separator] : {std::pair{"de_DE", ","}, {"de_CH", "."}, {"ar_EG", "."}}) {
        const std::string name = std::string(locale) + ".UTF-8";
        const std::string localedef =
            "localedef -i " + std::string(locale) + " -f UTF-8 " + Quote(dir / name) + " >/dev/null 2>&1";
        if (std::system(localedef.c_str()) != 0) {
            std::filesystem::remove_all(dir);
            GTEST_SKIP() << "localedef cannot build " << name << " here";
        }
        const std::string other = std::string(separator) == "," ? "." : ",";
        const std::vector<std::string> takes = {"1000", "1" + std::string(separator) + "5", "1", "1"};
        const std::vector<std::string> refuses = {"1000", "1" + other + "5", "1", "1"};
        for (const std::string& env : {"LC_ALL=" + name, "LOCPATH=" + Quote(dir) + " LC_ALL=" + name}) {
            EXPECT_EQ(RunCalc(takes, "", env).out, "1015.00\n") << env;
            EXPECT_EQ(RunCalc(refuses, "", env).err, "Rate is invalid (enter digital value please).\n") << env;
        }
        // the explicit option wins over the locale
        const std::vector<std::string> explicitly = {"--decimal-separator=" + other, "1000", "1" + other + "5", "1", "1"};
        EXPECT_EQ(RunCalc(explicitly, "", "LOCPATH=" + Quote(dir) + " LC_ALL=" + name).out, "1015.00\n");
    }
    std::filesystem::remove_all(dir);
}

TEST(Batch, OneOutputLinePerInputLine)
{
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
        "\n"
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
    EXPECT_EQ(r.status, 1);

    const auto clean = RunCalc({"--batch", "--decimal-separator=,"}, "300\t0,5\t0,5\t2\n1000\t12\t1\tyearly\n");
    EXPECT_EQ(clean.out, "300.76\n1120.00\n");
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(RunCalc({"--batch"}, "").status, 0);
}

TEST(Batch, HostileBytesAreJustInvalidEntries)
{
    std::string input;
    input += std::string("1\0" "0\t5\t1\tyearly\n", 15);
    input += "\xff\xfe\t5\t1\tyearly\n";
    input += std::string(200000, '9') + "\t5\t1\tyearly\n";
    input += "1\t5\t1\tyear\x80ly\n";
    const auto r = RunCalc({"--batch"}, input);
    EXPECT_EQ(r.out, "0.00\tPrincipal is invalid (enter digital value please).\n"
                     "0.00\tPrincipal is invalid (enter digital value please).\n"
                     "0.00\tPrincipal is invalid (enter digital value please).\n"
                     "\terror: unknown period \"year\\x80ly\"\n");
    EXPECT_EQ(r.status, 1);
}

} // namespace
