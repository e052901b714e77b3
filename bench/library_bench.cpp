// The instalment through the library's C interface against the engine's
// own call: what the interface adds (the caller's floating-point
// environment saved and restored, the entries read, the outcome).

#include "calc/extended.h"
#include "calc/instalment.h"
#include "vermada/vermada.h"

#include <benchmark/benchmark.h>

#include <cfenv>
#include <vector>

namespace {

// The caller as most are: no exception flag raised in the x87 unit, whose
// flags the library could give back only with the whole environment.
void ClearFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

void EngineCall(benchmark::State& state)
{
    const vermada::FpuModeGuard fpu;
    const double rate = vermada::FractionOfPercent(6);
    for (auto _ : state) {
        auto cents = vermada::CalculateInstalment(100000, rate, 30, 12);
        benchmark::DoNotOptimize(cents);
    }
}
BENCHMARK(EngineCall);

void FromNumbers(benchmark::State& state)
{
    ClearFlags();
    for (auto _ : state) {
        long long cents = 0;
        benchmark::DoNotOptimize(vermada_instalment(100000, 6, 30, 12, &cents, nullptr));
        benchmark::DoNotOptimize(cents);
    }
}
BENCHMARK(FromNumbers);

void FromTexts(benchmark::State& state)
{
    ClearFlags();
    for (auto _ : state) {
        long long cents = 0;
        benchmark::DoNotOptimize(vermada_calculate("100000", "6", "30", 12, '.', &cents, nullptr));
        benchmark::DoNotOptimize(cents);
    }
}
BENCHMARK(FromTexts);

// Many loans in one call: the environment set once for all of them.
void ArrayOfLoans(benchmark::State& state)
{
    const std::size_t count = 10000;
    const std::vector<double> principal(count, 100000), rate(count, 6), term(count, 30);
    const std::vector<int> periods(count, 12);
    std::vector<long long> cents(count);
    std::vector<unsigned char> has(count);
    ClearFlags();
    for (auto _ : state) {
        vermada_instalments(count, principal.data(), rate.data(), term.data(), periods.data(), cents.data(),
                            has.data(), nullptr);
        benchmark::DoNotOptimize(cents.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(ArrayOfLoans);

} // namespace
