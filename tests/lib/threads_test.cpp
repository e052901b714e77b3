// Many threads calling at once get the answers one thread gets: the
// library shares nothing between calls.

#include "vermada/vermada.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Loan {
    std::string principal, rate, term;
    int perYear;
};

// Deterministic loans: principals, rates with decimals, whole and
// fractional terms, every period, some with messages or without result.
std::vector<Loan> Loans(int count)
{
    static constexpr int kPeriods[] = {1, 2, 3, 4, 6, 12, 24, 26, 52, 365};
    std::vector<Loan> loans;
    std::uint32_t seed = 2024;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < count; ++i) {
        std::string principal = std::to_string(1000 + next() % 500000);
        std::string rate = std::to_string(next() % 2000 / 100);
        rate += '.';
        rate += std::to_string(next() % 100);
        std::string term = std::to_string(1 + next() % 30);
        if (i % 7 == 0)
            term += ".5";
        if (i % 50 == 1)
            principal.clear();
        if (i % 50 == 2)
            rate = std::string("0"); // moved: GCC 12 at -O3 warns of an overlap in assigning a literal
        loans.push_back({principal, rate, term, kPeriods[i % 10]});
    }
    return loans;
}

// Everything a loan gives: the instalment with its messages, the rate that
// gives it back, and for some the table's text.
std::string Answers(const Loan& loan, int index, vermada_outcome* outcome)
{
    long long cents = 0;
    const int status = vermada_calculate_n(loan.principal.data(), loan.principal.size(), loan.rate.data(),
                                           loan.rate.size(), loan.term.data(), loan.term.size(), loan.perYear, '.',
                                           &cents, outcome);
    std::string answers = std::to_string(status) + ' ' + std::to_string(cents) + ' ' +
                          std::to_string(vermada_outcome_message_count(outcome)) + ' ' +
                          vermada_outcome_reason(outcome);
    if (status != VERMADA_OK)
        return answers;
    char rate[VERMADA_RATE_SIZE] = "";
    vermada_solve_rate(cents, loan.principal.c_str(), loan.term.c_str(), loan.perYear, '.', rate, sizeof rate,
                       outcome);
    answers += std::string(" rate ") + rate + vermada_outcome_reason(outcome);
    if (index % 20 == 0) {
        vermada_table* table = nullptr;
        if (vermada_table_new(&table, loan.principal.c_str(), loan.rate.c_str(), loan.term.c_str(), loan.perYear,
                              '.', nullptr, nullptr, outcome) == VERMADA_OK) {
            std::size_t length = 0;
            vermada_table_text(table, VERMADA_FORMAT_TEXT, nullptr, 0, &length);
            std::string text(length + 1, '\0');
            vermada_table_text(table, VERMADA_FORMAT_TEXT, text.data(), text.size(), &length);
            answers += text;
        }
        vermada_table_free(table);
    }
    return answers;
}

TEST(Threads, ManyAtOnceAnswerAsOne)
{
    const auto loans = Loans(400);
    std::vector<std::string> alone;
    vermada_outcome* outcome = vermada_outcome_new();
    for (std::size_t i = 0; i < loans.size(); ++i)
        alone.push_back(Answers(loans[i], static_cast<int>(i), outcome));
    vermada_outcome_free(outcome);

    constexpr int kThreads = 8;
    std::vector<std::vector<std::string>> answered(kThreads, std::vector<std::string>(loans.size()));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // each thread its own mode, which the calls must not take up
            std::fesetround(t % 2 == 0 ? FE_TONEAREST : FE_UPWARD);
            vermada_outcome* own = vermada_outcome_new();
            // each starts at another loan, so that different calls overlap
            for (std::size_t k = 0; k < loans.size(); ++k) {
                const std::size_t i = (k + static_cast<std::size_t>(t) * 53) % loans.size();
                answered[t][i] = Answers(loans[i], static_cast<int>(i), own);
            }
            vermada_outcome_free(own);
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        for (std::size_t i = 0; i < loans.size(); ++i)
            ASSERT_EQ(answered[t][i], alone[i]) << "thread " << t << ", loan " << i;
}

} // namespace
