// vermada-calc run as a process, as scripts run it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// Runs vermada-calc with `args` and `input` on standard input, with the
// environment prefix `env` (e.g. "LC_ALL=C").
Result RunCalc(const std::vector<std::string>& args, const std::string& input = "", const std::string& env = "")
{
    const auto dir = std::filesystem::temp_directory_path() / ("vermada-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command = "env -u LC_ALL -u LC_NUMERIC -u LANG " + env + " " + Quote(VERMADA_CALC);
    for (const auto& a : args)
        command += " " + Quote(a);
    command += " <" + Quote(dir / "in") + " >" + Quote(dir / "out") + " 2>" + Quote(dir / "err");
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
        {{"1000", "0", "1", "yearly"}, 1, "", ""},
        {{"1e400", "", "", "yearly"}, 1, "", "Floating point overflow.\n"},
        {{"1e19", "12", "1", "yearly"}, 1, "", "Invalid floating point operation.\n"},
        {{"--decimal-separator=,", "1000", "1,5", "1", "yearly"}, 0, "1015.00\n", ""},
        {{"--", "-1", "12", "1", "yearly"}, 1, "-1.11\n", "Enter please positive value for Principal\n"},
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
                                               {"1000", "12", "1", "Monthly"},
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

TEST(Single, SeparatorFromTheLocale)
{
    // C.UTF-8 ships with every Debian; a locale that is not installed falls back to "."
    EXPECT_EQ(RunCalc({"1000", "1.5", "1", "1"}, "", "LC_ALL=C.UTF-8").out, "1015.00\n");
    EXPECT_EQ(RunCalc({"1000", "1.5", "1", "1"}, "", "LC_ALL=xx_NOWHERE.UTF-8").out, "1015.00\n");
    // A German locale compiled into a private folder: no system change needed.
    const auto dir = std::filesystem::temp_directory_path() / ("vermada-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string localedef = "localedef -i de_DE -f UTF-8 " + Quote(dir / "de_DE.UTF-8") + " >/dev/null 2>&1";
    if (std::system(localedef.c_str()) != 0) {
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
    }
    const std::string env = "LOCPATH=" + Quote(dir) + " LC_ALL=de_DE.UTF-8";
    const auto german = RunCalc({"1000", "1,5", "1", "1"}, "", env);
    EXPECT_EQ(german.out, "1015.00\n");
    EXPECT_EQ(RunCalc({"1000", "1.5", "1", "1"}, "", env).err, "Rate is invalid (enter digital value please).\n");
    // the explicit option wins over the locale
    EXPECT_EQ(RunCalc({"--decimal-separator=.", "1000", "1.5", "1", "1"}, "", env).out, "1015.00\n");
    std::filesystem::remove_all(dir);
}

TEST(Schedule, TableOnStdoutOrAReasonOnStderr)
{
    const auto table = RunCalc({"--schedule", "100000", "6", "30", "monthly"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.err, "");
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 362);
    EXPECT_EQ(table.out.rfind("number   payment  interest principal  balance\n"
                              "     1    599.56    500.00     99.56 99900.44\n", 0),
              0u);
    const std::string end = "   360    590.13      2.94    587.19     0.00\n"
                            " total 215832.17 115832.17 100000.00\n";
    EXPECT_EQ(table.out.substr(table.out.size() - end.size()), end);

    // the instalment is rounded up to 300.76; the one payment is what is owed
    EXPECT_EQ(RunCalc({"--decimal-separator=,", "--schedule", "300", "0,5", "0,5", "six monthly"}).out,
              "number payment interest principal balance\n"
              "     1  300.75     0.75    300.00    0.00\n"
              " total  300.75     0.75    300.00\n");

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
    EXPECT_EQ(RunCalc({"--schedule", "--batch"}).status, 2);
    EXPECT_EQ(RunCalc({"--schedule", "1000", "12", "1", "hourly"}).status, 2);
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
