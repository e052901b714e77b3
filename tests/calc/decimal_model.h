#pragma once
// An exact model of a row's interest, for checking the schedule: natural
// numbers as strings of decimal digits and the rounding as one floor
// division.  It shares no code with the program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vermada::testing_support {

// Most significant digit first; leading zeros allowed on input.
inline std::string Canonical(const std::string& n)
{
    const std::size_t first = n.find_first_not_of('0');
    return first == std::string::npos ? "0" : n.substr(first);
}

inline std::string Times(const std::string& a, const std::string& b)
{
    std::vector<unsigned> sum(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            sum[i + j + 1] += static_cast<unsigned>(a[i] - '0') * static_cast<unsigned>(b[j] - '0');
    for (std::size_t k = sum.size() - 1; k > 0; --k) {
        sum[k - 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    std::string digits;
    for (const unsigned d : sum)
        digits += static_cast<char>('0' + d);
    return Canonical(digits);
}

inline std::string Plus(std::string a, std::string b)
{
    if (a.size() < b.size())
        a.swap(b);
    b.insert(0, a.size() - b.size(), '0');
    int carry = 0;
    for (std::size_t k = a.size(); k-- > 0;) {
        const int d = (a[k] - '0') + (b[k] - '0') + carry;
        a[k] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    return Canonical(carry ? "1" + a : a);
}

// floor(n / d)
inline std::string DividedBy(const std::string& n, std::uint64_t d)
{
    std::string quotient;
    std::uint64_t rest = 0;
    for (const char c : n) {
        rest = rest * 10 + static_cast<std::uint64_t>(c - '0');
        quotient += static_cast<char>('0' + rest / d);
        rest %= d;
    }
    return Canonical(quotient);
}

// floor(n / 10^k)
inline std::string DropDigits(const std::string& n, std::int64_t k)
{
    return static_cast<std::int64_t>(n.size()) <= k ? "0" : n.substr(0, n.size() - static_cast<std::size_t>(k));
}

// balance × digits × 10^exponent percent / 100 / perYear, halves up:
// floor((2N + Q) / 2Q) for N / Q with N = balance × digits × 10^max(exponent, 0)
// and Q = 100 × perYear × 10^max(−exponent, 0).  No result beyond int64.
inline std::optional<std::int64_t> ModelInterest(std::uint64_t balance, const std::string& digits,
                                                 std::int64_t exponent, std::uint64_t perYear)
{
    const std::int64_t up = exponent > 0 ? exponent : 0, down = exponent < 0 ? -exponent : 0;
    const std::string n = Times(std::to_string(balance), digits.empty() ? "0" : digits) +
                          std::string(static_cast<std::size_t>(up), '0');
    const std::string q = std::to_string(100 * perYear) + std::string(static_cast<std::size_t>(down), '0');
    const std::string result = DividedBy(DropDigits(Plus(Times(n, "2"), q), down), 200 * perYear);
    const std::string max = "9223372036854775807";
    if (result.size() > max.size() || (result.size() == max.size() && result > max))
        return std::nullopt;
    return static_cast<std::int64_t>(std::stoull(result));
}

} // namespace vermada::testing_support
