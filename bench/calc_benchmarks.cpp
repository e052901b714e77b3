/*
 * Times the engine under Google Benchmark: the instalment with its text, text-to-number conversion
 * on short, exponent-bearing, far-out-of-range and megabyte inputs, and the three inverse solvers
 * on one 6 % 30-year monthly loan. Each timed loop calls one engine function and hands the result
 * to DoNotOptimize so the work is kept. Each BENCHMARK_CAPTURE registers one named case with its
 * fixed arguments.
 */
#include "calc/extended.h"
#include "calc/instalment.h"
#include "calc/solve_principal.h"
#include "calc/solve_rate.h"
#include "calc/solve_term.h"
#include "calc/text_to_number.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

void CalculateAndFormat(benchmark::State& state, double rate, double term, int perYear)
{
    for (auto _ : state) {
        auto cents = vermada::CalculateInstalment(100000, rate, term, perYear);
        benchmark::DoNotOptimize(cents);
        // An empty result is formatted as 0 cents, so every iteration still pays for the text.
        auto text = vermada::FormatInstalment(cents.value_or(0));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(CalculateAndFormat, monthly_30y, 0.06, 30.0, 12);
BENCHMARK_CAPTURE(CalculateAndFormat, daily_30y, 0.06, 30.0, 365);
// The term 2.5 + 1/7 is about 2.643 years, 31.71 monthly periods, so it is not a whole number of
// periods.
BENCHMARK_CAPTURE(CalculateAndFormat, fractional_term, 0.06, 2.5 + 1.0 / 7, 12);

void Convert(benchmark::State& state, const char* text)
{
    for (auto _ : state) {
        auto v = vermada::TextToNumber(text, ".");
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK_CAPTURE(Convert, short_integer, "100000");
BENCHMARK_CAPTURE(Convert, decimal, "6.125");
BENCHMARK_CAPTURE(Convert, long_with_exponent, "  1234567.891234e-3 ");
BENCHMARK_CAPTURE(Convert, large_power_of_ten, "1e-600");

// A megabyte of one digit: zeros stay exact, ones overflow after 4933
// digits; both must cost time in proportion to the length alone.
void ConvertMegabyte(benchmark::State& state, char digit)
{
    // 1 << 20 is 1048576 characters, built once outside the timed loop.
    const std::string text(1 << 20, digit);
    for (auto _ : state) {
        auto v = vermada::TextToNumber(text, ".");
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK_CAPTURE(ConvertMegabyte, zeros, '0');
BENCHMARK_CAPTURE(ConvertMegabyte, ones, '1');

} // namespace

// The three questions on 100000 at 6 % for 30 years monthly, instalment 599.56.
void SolveForPrincipal(benchmark::State& state)
{
    // The 6 % is divided by 100 in Extended before it is narrowed to the double fraction the
    // solver takes.
    const double rate = (vermada::Extended(6.0) / 100).ToDouble();
    for (auto _ : state) {
        auto answer = vermada::SolvePrincipal(59956, rate, 30.0, 12);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(SolveForPrincipal);

void SolveForRate(benchmark::State& state, std::int64_t amount, std::int64_t principal)
{
    for (auto _ : state) {
        auto answer = vermada::SolveRate(amount, principal, 30.0, 12);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK_CAPTURE(SolveForRate, exact, 59956, 100000);
BENCHMARK_CAPTURE(SolveForRate, four_places, 60000, 100000);
// no rate gives it: three intervals searched
BENCHMARK_CAPTURE(SolveForRate, nearest, 6999999999999999999, 1152921504606846976);

void SolveForTerm(benchmark::State& state, std::int64_t payment)
{
    // Built once, from the exact decimal "6" at 12 periods a year, so only SolveTerm is timed.
    const vermada::RatePerInstalment rate(*vermada::TextToDecimal("6", "."), 12);
    for (auto _ : state) {
        auto answer = vermada::SolveTerm(payment, 100000, rate);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK_CAPTURE(SolveForTerm, instalment_360_rows, 59956);
// At 6 % a year the monthly interest on 100000 is 500.00, so 50001 pays that interest and one cent
// more.
BENCHMARK_CAPTURE(SolveForTerm, interest_plus_a_cent, 50001);
