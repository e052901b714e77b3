#pragma once
// Rates as users type them, drawn at random with their exact value beside
// the text: plain or with an exponent, leading and trailing zeros, spaces,
// either separator.

#include "calc/periods.h"

#include <cstdint>
#include <random>
#include <string>

namespace vermada::testing_support {

struct TypedRate {
    std::string text;
    std::string separator;
    std::string digits;    // significant: no leading or trailing zero
    std::int64_t exponent; // the value is digits × 10^exponent percent
};

inline std::uint64_t RandomPerYear(std::mt19937_64& random)
{
    return static_cast<std::uint64_t>(kPeriods[random() % kPeriods.size()].perYear);
}

// digits × 10^exponent written without an exponent; `digits` does not
// begin with 0.
inline std::string Plain(std::mt19937_64& random, const std::string& digits, std::int64_t exponent,
                         const std::string& separator)
{
    const auto length = static_cast<std::int64_t>(digits.size());
    const auto zeros = [](std::int64_t n) { return std::string(static_cast<std::size_t>(n), '0'); };
    std::string text = random() % 4 == 0 ? zeros(1 + static_cast<std::int64_t>(random() % 3)) : "";
    std::string fraction;
    if (exponent >= 0) {
        text += digits + zeros(exponent);
    } else if (length + exponent > 0) {
        text += digits.substr(0, static_cast<std::size_t>(length + exponent));
        fraction = digits.substr(static_cast<std::size_t>(length + exponent));
    } else {
        if (text.empty() && random() % 2 == 0)
            text = "0";
        fraction = zeros(-exponent - length) + digits;
    }
    if (random() % 4 == 0)
        fraction += zeros(1 + static_cast<std::int64_t>(random() % 4));
    if (!fraction.empty() || random() % 8 == 0)
        text += separator + fraction; // "12." is a number too
    return text;
}

// Up to maxDigits significant digits; the leading one at 10^lowestLead to
// 10^highestLead.
inline TypedRate RandomRate(std::mt19937_64& random, std::size_t maxDigits, int lowestLead = -24,
                            int highestLead = 24)
{
    TypedRate rate;
    rate.separator = random() % 3 == 0 ? "," : ".";
    const std::size_t length = 1 + random() % (random() % 2 == 0 ? maxDigits : 6);
    rate.digits = std::string(1, static_cast<char>('1' + random() % 9));
    for (std::size_t i = 1; i < length; ++i)
        rate.digits += static_cast<char>('0' + random() % 10);
    if (rate.digits.size() > 1 && rate.digits.back() == '0')
        rate.digits.back() = '7';
    const std::int64_t lead =
        lowestLead + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(highestLead - lowestLead + 1));
    rate.exponent = lead - static_cast<std::int64_t>(length - 1);

    if (random() % 3 == 0) {
        const std::int64_t written = static_cast<std::int64_t>(random() % 41) - 20;
        rate.text = Plain(random, rate.digits, rate.exponent - written, rate.separator);
        rate.text += random() % 2 == 0 ? "e" : "E";
        if (written < 0)
            rate.text += "-";
        else if (random() % 2 == 0)
            rate.text += "+";
        rate.text += (random() % 5 == 0 ? "0" : "") + std::to_string(written < 0 ? -written : written);
    } else {
        rate.text = Plain(random, rate.digits, rate.exponent, rate.separator);
    }
    if (random() % 5 == 0)
        rate.text = " " + rate.text;
    if (random() % 5 == 0)
        rate.text += "  ";
    return rate;
}

} // namespace vermada::testing_support
