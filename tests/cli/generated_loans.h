#pragma once
// Seeded batch input that reaches the places where a lower precision of the
// x87 unit would show: cents whose quotient by 100 rounds across a whole
// unit, rates and terms with up to 17 decimals (powers of ten beyond the
// 24- and 53-bit ranges), fractional numbers of instalments, exponents.

#include <cstdint>
#include <random>
#include <string>

namespace vermada::testing_support {

inline std::string GeneratedBatchInput(int lines, std::uint64_t seed)
{
    static const char* const kPeriods[] = {"yearly", "2", "3", "quarterly", "6", "monthly",
                                           "24",     "26", "weekly", "365"};
    std::mt19937_64 random(seed);
    const auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    std::string input = "245614\t7\t1\tyearly\n";
    for (int i = 1; i < lines; ++i) {
        std::string principal = std::to_string(1 + random() % 10000000);
        if (i % 7 == 0)
            principal = std::to_string(1 + random() % 999) + "e" + std::to_string(random() % 12);
        std::string rate = std::to_string(random() % 25) + "." + digits(static_cast<int>(random() % 18));
        if (i % 11 == 0)
            rate = std::to_string(1 + random() % 999) + "e-" + std::to_string(random() % 20);
        std::string term = std::to_string(1 + random() % 40);
        if (i % 3 == 0)
            term += "." + digits(static_cast<int>(1 + random() % 17));
        input += principal + '\t' + rate + '\t' + term + '\t' + kPeriods[random() % 10] + '\n';
    }
    return input;
}

} // namespace vermada::testing_support
