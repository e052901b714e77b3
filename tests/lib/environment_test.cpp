// Each call computes in the engine's floating-point environment whatever
// the caller's is, and leaves the caller's as it was: its rounding, the
// x87 unit's precision, its exception masks and flags, and errno.

#include "vermada/vermada.h"

#include "x87_precision.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfenv>
#include <string>
#include <vector>

namespace {

using vermada::testing_support::kCallerPrecisions;
using vermada::testing_support::UnitLeftAtPrecision;

// Figures that depend on every bit of the arithmetic: an instalment whose
// extended product lies within a few units of a whole cent, the rate
// question, a table, a number's conversion.
std::string Figures()
{
    std::string figures;
    long long cents = 0;
    figures += std::to_string(vermada_calculate("245614", "7", "1", 1, '.', &cents, nullptr)) + ':';
    figures += std::to_string(cents) + ' ';
    figures += std::to_string(vermada_instalment(123456789, 3.14159265358979, 7, 52, &cents, nullptr)) + ':';
    figures += std::to_string(cents) + ' ';
    char rate[VERMADA_RATE_SIZE] = "";
    vermada_solve_rate(60000, "100000", "30", 12, '.', rate, sizeof rate, nullptr);
    figures += std::string(rate) + ' ';
    double value = 0;
    vermada_entry_value(VERMADA_RATE, "0.1", 3, '.', &value, nullptr);
    figures += std::to_string(value == 0.1) + ' ';
    vermada_table* table = nullptr;
    vermada_table_new(&table, "1000000", "7", "30", 12, '.', nullptr, nullptr, nullptr);
    vermada_totals totals{};
    vermada_table_totals(table, &totals);
    vermada_table_free(table);
    return figures + std::to_string(totals.interest_cents);
}

TEST(CallerEnvironment, FiguresAreTheEnginesWhateverTheCallersMode)
{
    const std::string own = Figures();
    EXPECT_EQ(own.substr(0, 11), "0:26280699 ");
    for (const int rounding : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        for (const int bits : kCallerPrecisions) {
            const UnitLeftAtPrecision unit(bits);
            ASSERT_EQ(std::fesetround(rounding), 0);
#if defined(__i386__) || defined(__x86_64__)
            const auto controlWord = vermada::testing_support::X87ControlWord();
#endif
            EXPECT_EQ(Figures(), own) << "rounding " << rounding << ", " << bits << " bits";
            EXPECT_EQ(std::fegetround(), rounding);
#if defined(__i386__) || defined(__x86_64__)
            EXPECT_EQ(vermada::testing_support::X87ControlWord(), controlWord);
#endif
            std::fesetround(FE_TONEAREST);
        }
    }
}

TEST(CallerEnvironment, FlagsAndErrnoAreTheCallersOwn)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    errno = EDOM;
    Figures(); // inexact on every call, overflow and invalid on some
    long long cents = 0;
    vermada_calculate("1e400", "6", "1", 12, '.', &cents, nullptr);
    vermada_calculate("9223372036854775808", "6", "1", 12, '.', &cents, nullptr);
    vermada_calculate("1000", "0", "1", 12, '.', &cents, nullptr);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(errno, EDOM);

    // a flag raised by the caller stays raised, alone: in the SSE unit,
    // and in the x87 unit, whose flags are given back another way
    volatile double one = 1, zero = 0;
    one = one / zero;
    Figures();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
    std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__i386__) || defined(__x86_64__)
    volatile long double wide = 1, none = 0;
    wide = wide / none;
    Figures();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(Figures(), Figures());
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
#endif
}

#if defined(__GLIBC__)
// A caller that traps on faults: the engine's faults (a zero rate, a number
// beyond the range) are values, not signals, and the traps are back after.
TEST(CallerEnvironment, TheCallersTrapsDoNotFireInside)
{
    const int traps = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;
    if (feenableexcept(traps) == -1)
        GTEST_SKIP() << "this machine cannot trap on floating-point exceptions";
    long long cents = 0;
    EXPECT_EQ(vermada_calculate("1000", "0", "1", 12, '.', &cents, nullptr), VERMADA_NO_RESULT);
    EXPECT_EQ(vermada_calculate("1e400", "6", "1", 12, '.', &cents, nullptr), VERMADA_NO_RESULT);
    EXPECT_EQ(vermada_calculate("1e300", "1e300", "1e300", 365, '.', &cents, nullptr), VERMADA_NO_RESULT);
    EXPECT_EQ(vermada_instalment(9.3e18, 6, 1, 12, &cents, nullptr), VERMADA_NO_RESULT);
    const std::string figures = Figures();
    EXPECT_EQ(fegetexcept(), traps);
    fedisableexcept(traps);
    EXPECT_EQ(figures, Figures());
}
#endif

TEST(CallerEnvironment, CallbacksRunInTheCallersEnvironment)
{
    vermada_table* table = nullptr;
    ASSERT_EQ(vermada_table_new(&table, "1000", "12", "1", 12, '.', nullptr, nullptr, nullptr), VERMADA_OK);
    std::vector<int> roundings;
    std::fesetround(FE_UPWARD);
    const auto seen = [](void* context, const vermada_row*) {
        static_cast<std::vector<int>*>(context)->push_back(std::fegetround());
        std::fesetround(FE_DOWNWARD); // the caller's to change: the rows go on as before
        return 0;
    };
    EXPECT_EQ(vermada_table_each_row(table, seen, &roundings), VERMADA_OK);
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    std::fesetround(FE_TONEAREST);
    ASSERT_EQ(roundings.size(), 12u);
    EXPECT_EQ(roundings.front(), FE_UPWARD);
    EXPECT_EQ(roundings.back(), FE_DOWNWARD);

    std::string text;
    std::fesetround(FE_TOWARDZERO);
    vermada_table_write(
        table, VERMADA_FORMAT_CSV,
        [](void* context, const char* piece, std::size_t size) {
            static_cast<std::string*>(context)->append(std::fegetround() == FE_TOWARDZERO ? "caller " : "engine ");
            static_cast<std::string*>(context)->append(piece, size);
            return 0;
        },
        &text);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(text.substr(0, 7), "caller ");
    vermada_table_free(table);
}

} // namespace
