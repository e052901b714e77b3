// The whole calculation on the x87 unit and on the software model: the same
// seeded random and boundary loans through both commands' batch mode give
// the same lines, except that a fractional number of instalments (where the
// logarithm and the power of two may differ in their last bit) may move an
// instalment by one cent.

#include "calc/instalment.h"
#include "calc/text_to_number.h"
#include "run_process.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One batch input line's four tab-separated fields, kept as text.
struct Loan {
    std::string principal, rate, term, period;
};

// std::to_chars without a precision writes the shortest text that reads back as the same double.
std::string Shortest(double x)
{
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
}

// A uniform value in [low, high) rounded to `decimals` places, e.g. 12.3456 with 2 gives "12.35".
std::string Decimal(std::mt19937_64& random, double low, double high, int decimals)
{
    const double x = std::uniform_real_distribution<double>(low, high)(random);
    const double scale = std::pow(10.0, decimals);
    return Shortest(std::round(x * scale) / scale);
}

// Fixed boundary loans first, then 150000 drawn from a fixed seed, so every run checks the same
// set.
std::vector<Loan> Loans()
{
    const char* periods[] = {"1", "2", "3", "4", "6", "12", "24", "26", "52", "365"};
    std::vector<Loan> loans = {
        {"1000", "12", "1", "1"},          {"1000", "5", "1", "1"},
        {"300", "0.5", "0.5", "2"},        {"100000", "6", "30", "12"},
        {"10000", "5", "3", "4"},          {"1000", "10", "1", "365"},
        {"1000", "3", "0.333333333333333314829616256247390992939472198486328125", "3"},
        {"300", "6.9", "0.1666666666666666574148081281236954964697360992431640625", "6"},
        {"1000", "0", "1", "12"},          {"1000", "12", "0", "12"},
        {"", "", "", "1"},                 {"1e400", "1", "1", "1"},
        {"1e19", "1", "1", "1"},           {"9e18", "1000", "100", "365"},
        {"1", "1e-300", "1", "12"},        {"1", "1e300", "1", "12"},
        {"1000", "12", "1e308", "365"},    {"1000", "-100", "1", "1"},
        {"1000", "-300", "0.5", "1"},      {"1000", "12", "-1", "12"},
        {"5000000", "0.0001", "0.01", "365"}, {"1", "100", "5883516", "365"},
    };
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 150000; ++i) {
        Loan loan;
        // 80 of 100 picks give a whole principal from 1000 to 2000999, the rest a power of two
        // from 2^-2 to 2^60. Picks divisible by 10 give a rate as a power of two, the others a
        // decimal up to 30 with 0 to 4 places.
        const auto pick = random() % 100;
        loan.principal = pick < 80 ? std::to_string(1000 + random() % 2000000)
                                   : Shortest(std::exp2(std::uniform_real_distribution<double>(-2, 60)(random)));
        loan.rate = pick % 10 == 0 ? Shortest(std::exp2(std::uniform_real_distribution<double>(-30, 10)(random)))
                                   : Decimal(random, 0, 30, static_cast<int>(random() % 5));
        // Half the terms are whole years from 1 to 40; one in eight is a ratio such as 7/3, the
        // rest decimals with 1 to 4 places.
        const auto termKind = random() % 8;
        if (termKind < 4)
            loan.term = std::to_string(1 + random() % 40);
        else if (termKind == 4)
            loan.term = Shortest(static_cast<double>(1 + random() % 120) / static_cast<double>(1 + random() % 12));
        else
            loan.term = Decimal(random, 0, 50, static_cast<int>(1 + random() % 4));
        loan.period = periods[random() % 10];
        loans.push_back(loan);
    }
    return loans;
}

// Whether the loan reaches Power through its logarithm: a fractional number
// of instalments, or one beyond the 32-bit range.
bool TakesTheLogarithm(const Loan& loan)
{
    const auto rate = vermada::TextToNumber(loan.rate, ".");
    const auto term = vermada::TextToNumber(loan.term, ".");
    if (!rate || !term || !rate->IsFinite() || !term->IsFinite())
        return false;
    // The rate entry is a percent, so it is divided by 100 before it reaches BasisOfInstalment,
    // along with the count per year.
    const double r = (*rate / 100).ToDouble(), t = term->ToDouble();
    const auto basis = vermada::BasisOfInstalment(r, t, std::atoi(loan.period.c_str()));
    if (!basis)
        return false;
    const double n = basis->instalments;
    // 2147483647 is 2^31 − 1.
    return n != std::trunc(n) || std::fabs(n) > 2147483647.0;
}

// Runs `program` in batch mode with `input` as standard input and `output` as standard output,
// then gives that file's lines. A status of -1 means the program did not exit by itself.
std::vector<std::string> RunBatch(const char* program, const fs::path& input, const fs::path& output)
{
    const auto r = vermada::testing_support::RunProcess({program, "--batch", "--decimal-separator=."}, "", {},
                                                        {.in = input.string(), .out = output.string()});
    EXPECT_NE(r.status, -1) << program;
    std::ifstream in(output, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') // Windows text
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The whole part times 100 plus the digits after the point, e.g. "1251.56" gives 125156; this
// needs exactly two digits after a '.'.
std::int64_t Cents(const std::string& result)
{
    const auto point = result.find('.');
    return std::stoll(result.substr(0, point)) * 100 + std::stoll(result.substr(point + 1));
}

TEST(SoftVsX87Batch, SameLinesAndWithinOneCentOnlyWhereTheLogarithmIsTaken)
{
    const auto loans = Loans();
    // The clock count in the name keeps each run's files apart.
    const fs::path dir =
        fs::temp_directory_path() /
        ("vermada-soft-x87-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    {
        // The scope closes the file, flushing it before either program reads it.
        std::ofstream out(dir / "loans.tsv");
        for (const auto& l : loans)
            out << l.principal << '\t' << l.rate << '\t' << l.term << '\t' << l.period << '\n';
    }
    const auto hard = RunBatch(VERMADA_CALC, dir / "loans.tsv", dir / "x87.out");
    const auto soft = RunBatch(VERMADA_CALC_SOFT, dir / "loans.tsv", dir / "soft.out");
    // Removed before the assertions, which return early on failure.
    fs::remove_all(dir);
    // Each loan gives exactly one output line.
    ASSERT_EQ(hard.size(), loans.size());
    ASSERT_EQ(soft.size(), loans.size());

    int failures = 0, oneCent = 0, logarithm = 0;
    for (std::size_t i = 0; i < loans.size(); ++i) {
        const bool branch4 = TakesTheLogarithm(loans[i]);
        logarithm += branch4;
        if (hard[i] == soft[i])
            continue;
        // Each line is the result, then the messages from the first tab on; a line without a tab
        // has an empty message part.
        const auto tab = hard[i].find('\t');
        const bool sameMessages = hard[i].substr(tab == std::string::npos ? hard[i].size() : tab) ==
                                  soft[i].substr(std::min(soft[i].find('\t'), soft[i].size()));
        const std::string a = hard[i].substr(0, tab), b = soft[i].substr(0, soft[i].find('\t'));
        // Only one exact case is excused: a loan that reaches the logarithm, with the same
        // messages and two non-empty results exactly one cent apart.
        if (branch4 && sameMessages && !a.empty() && !b.empty() && std::llabs(Cents(a) - Cents(b)) == 1) {
            ++oneCent;
            continue;
        }
        // Only the first 20 differences are printed, to keep the output short.
        if (++failures <= 20) {
            ADD_FAILURE() << loans[i].principal << " " << loans[i].rate << " " << loans[i].term << " "
                          << loans[i].period << ": x87 \"" << hard[i] << "\", soft \"" << soft[i] << "\"";
        }
    }
    std::cout << loans.size() << " loans, " << logarithm << " through the logarithm, " << oneCent
              << " of them one cent apart\n";
    EXPECT_EQ(failures, 0);
    EXPECT_GT(logarithm, 10000); // the set does reach the logarithm often
}

} // namespace
