// The command when its caller left the x87 unit at a lower precision, as a
// library loaded into the program may: the figures, tables and batch lines
// are those of the unit's own precision.

#include "batch.h"
#include "string_streams.h"
#include "generated_loans.h"
#include "runs/loan_run.h"
#include "runs/schedule_text.h"
#include "x87_precision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vermada::cli {
namespace {

using testing_support::kCallerPrecisions;
using testing_support::UnitLeftAtPrecision;
using testing_support::StringSink;
using testing_support::StringSource;

struct Loan {
    const char *principal, *rate, *term;
    int perYear;
};

// The result, and the table as text or the reason there is none.
std::string Figures(const Loan& loan)
{
    const auto single = runs::RunLoan(loan.principal, loan.rate, loan.term, loan.perYear, ".");
    std::string text = single.result.value_or("<none>") + '\n';
    const auto schedule = runs::RunSchedule(loan.principal, loan.rate, loan.term, loan.perYear, ".");
    if (const auto* table = std::get_if<Schedule>(&schedule.table)) {
        text += runs::ScheduleText(*table, runs::ScheduleFormat::Text);
    } else {
        text += std::get<Refusal>(schedule.table).reason;
    }
    return text;
}

TEST(CallerPrecision, ResultsAndTablesAreTheUnitsOwn)
{
    const Loan loans[] = {
        {"245614", "7", "1", 1},     {"1000000", "7", "30", 12}, {"262145", "3.5", "2", 26},
        {"100000", "6", "30", 365},  {"1000", "12", "1.5", 1},   {"5000", "4.5", "2.25", 4},
        {"9000000000000000", "10", "1", 1}, {"123456789", "3.14159265358979", "7", 52},
        {"1000", "0.0000000000001", "1", 1},
    };
    EXPECT_EQ(runs::RunLoan("245614", "7", "1", 1, ".").result, "262806.99");
    for (const auto& loan : loans) {
        const std::string own = Figures(loan);
        for (const int bits : kCallerPrecisions) {
            const UnitLeftAtPrecision unit(bits);
            EXPECT_TRUE(Figures(loan) == own)
                << loan.principal << ' ' << loan.rate << ' ' << loan.term << ' ' << loan.perYear << " at " << bits
                << " bits";
        }
    }
}

// The lines that differ from `own`, numbered from 1, the first few shown.
std::string Differences(const std::string& input, const std::string& own, const std::string& got)
{
    std::istringstream in(input), a(own), b(got);
    std::string loan, x, y, shown;
    int count = 0;
    for (int number = 1; std::getline(a, x) && std::getline(b, y) && std::getline(in, loan); ++number)
        if (x != y && ++count <= 5)
            shown += "line " + std::to_string(number) + " (" + loan + "): " + y + " for " + x + '\n';
    return count == 0 ? "" : std::to_string(count) + " lines differ\n" + shown;
}

TEST(CallerPrecision, BatchLinesAreTheUnitsOwn)
{
    const std::string input = testing_support::GeneratedBatchInput(5000, 2026);
    const auto run = [&input] {
        StringSource in(input);
        StringSink out;
        RunBatch(in, out, ".");
        return out.text;
    };
    const std::string own = run();
    ASSERT_EQ(own.substr(0, own.find('\n')), "262806.99");
    for (const int bits : kCallerPrecisions) {
        const UnitLeftAtPrecision unit(bits);
        const std::string got = run();
        EXPECT_EQ(Differences(input, own, got), "") << "at " << bits << " bits";
        EXPECT_EQ(got.size(), own.size());
    }
}

} // namespace
} // namespace vermada::cli
