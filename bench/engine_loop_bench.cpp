// The instalment and its text for a fixed table of loans, round after
// round, timed with the standard clock alone: the same program natively and
// in WebAssembly under node, where Google Benchmark is not built.
//   engine_loop_bench [SECONDS]   each of the timed runs lasts at least this
// Prints the best run's nanoseconds per calculation, with its text and
// without, and the sum of every instalment in cents: the same sum on every
// engine, or one of them is wrong.

#include "calc/instalment.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Loan {
    std::int64_t principal;
    double rate; // a fraction, as the engine takes it
    double term;
    int periodsPerYear;
};

// Every period the window offers, long and short terms, small and large
// principals, a fractional term.
constexpr Loan kLoans[] = {
    {100000, 0.06, 30, 12},       {100000, 0.06, 30, 365},     {250000, 0.0375, 25, 26},
    {1000, 0.12, 1, 1},           {1000, 0.1, 1, 365},         {300, 0.005, 0.5, 2},
    {1000, 0.12, 1.5, 1},         {2147483647, 0.1, 1, 1},     {123456789012, 0.0375, 25, 26},
    {50000, 0.0899, 7, 4},        {8000, 0.215, 3, 52},        {640000, 0.0425, 40, 24},
    {15000, 0.0199, 5, 12},         {99999, 0.0001, 10, 6},      {4200, 0.3, 2, 3},
    {700000, 0.051, 2.5 + 1.0 / 7, 12},
};
constexpr int kLoanCount = sizeof kLoans / sizeof kLoans[0];

// The sum goes out through here so the calculations cannot be left out.
volatile std::int64_t g_sink;

// One round over the table; the sum of its instalments and text lengths.
std::int64_t Round()
{
    std::int64_t sum = 0;
    for (const Loan& loan : kLoans) {
        const auto cents = vermada::CalculateInstalment(loan.principal, loan.rate, loan.term, loan.periodsPerYear);
        const std::string text = vermada::FormatInstalment(cents.value_or(0));
        sum += cents.value_or(0) + static_cast<std::int64_t>(text.size());
    }
    return sum;
}

// The same round without the text: the arithmetic alone.
std::int64_t RoundWithoutText()
{
    std::int64_t sum = 0;
    for (const Loan& loan : kLoans)
        sum += vermada::CalculateInstalment(loan.principal, loan.rate, loan.term, loan.periodsPerYear).value_or(0);
    return sum;
}

// The best of five timed runs of `round`, in nanoseconds per calculation.
template <class RoundFunction>
double BestNanoseconds(RoundFunction round, double seconds, long long& calculations)
{
    using Clock = std::chrono::steady_clock;
    double best = 0;
    for (int run = 0; run < 5; ++run) {
        long long rounds = 0;
        const auto start = Clock::now();
        std::chrono::duration<double> elapsed{};
        do {
            for (int i = 0; i < 256; ++i)
                g_sink = g_sink + round();
            rounds += 256;
            elapsed = Clock::now() - start;
        } while (elapsed.count() < seconds);
        const double ns = elapsed.count() * 1e9 / static_cast<double>(rounds * kLoanCount);
        if (run == 0 || ns < best)
            best = ns;
        calculations += rounds * kLoanCount;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.2;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: engine_loop_bench [SECONDS]\n");
        return 2;
    }
    const std::int64_t oneRound = Round();
    // A first run untimed: WebAssembly's optimising compiler starts on hot
    // code only after a while.
    for (int i = 0; i < 2000; ++i)
        g_sink = g_sink + Round() + RoundWithoutText();

    long long calculations = 0;
    const double best = BestNanoseconds([] { return Round(); }, seconds, calculations);
    const double bestWithoutText = BestNanoseconds([] { return RoundWithoutText(); }, seconds, calculations);
    std::printf("loans %d\ncalculations %lld\nns_per_calculation %.1f\nns_per_calculation_without_text %.1f\n"
                "round_sum %lld\n",
                kLoanCount, calculations, best, bestWithoutText, static_cast<long long>(oneRound));
    return 0;
}
