#include "calc/instalment.h"
#include "calc/text_to_number.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void CalculateAndFormat(benchmark::State& state, double rate, double term, int perYear)
{
    for (auto _ : state) {
        auto cents = vermada::CalculateInstalment(100000, rate, term, perYear);
        benchmark::DoNotOptimize(cents);
        auto text = vermada::FormatInstalment(cents.value_or(0));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(CalculateAndFormat, monthly_30y, 0.06, 30.0, 12);
BENCHMARK_CAPTURE(CalculateAndFormat, daily_30y, 0.06, 30.0, 365);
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
    const std::string text(1 << 20, digit);
    for (auto _ : state) {
        auto v = vermada::TextToNumber(text, ".");
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK_CAPTURE(ConvertMegabyte, zeros, '0');
BENCHMARK_CAPTURE(ConvertMegabyte, ones, '1');

} // namespace
