#pragma once
// An independent reading of the number syntax, as a state machine over the
// whole text, for checking the converter.  It shares no code with it.

#include <cstddef>
#include <string_view>

namespace vermada::fuzz {

struct SyntaxVerdict {
    bool valid = false;
    std::size_t significantDigits = 0; // mantissa digits after leading zeros
    long long powerOfTen = 0;          // exponent minus fraction digits
};

inline SyntaxVerdict MatchNumberSyntax(std::string_view s, std::string_view separator)
{
    enum class State { Lead, Sign, Whole, Fraction, ExpStart, ExpSign, ExpDigits, Trail };
    State state = State::Lead;
    SyntaxVerdict v;
    bool sawMantissa = false;
    bool leadingZeros = true;
    long long fractionDigits = 0;
    std::string_view exponentDigits; // as written, with leading zeros
    std::size_t exponentStart = 0;
    bool negativeExponent = false;

    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto mantissaDigit = [&](char c) {
        sawMantissa = true;
        if (leadingZeros && c == '0')
            return;
        leadingZeros = false;
        ++v.significantDigits;
    };

    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const bool sepHere = !separator.empty() && s.substr(i, separator.size()) == separator;
        switch (state) {
        case State::Lead:
            if (c == ' ') { ++i; continue; }
            state = State::Sign;
            if (c == '+' || c == '-') { ++i; }
            continue;
        case State::Sign:
            state = State::Whole;
            continue;
        case State::Whole:
            if (isDigit(c)) { mantissaDigit(c); ++i; continue; }
            if (sepHere) { sawMantissa = true; state = State::Fraction; i += separator.size(); continue; }
            if (!sawMantissa) return {};
            state = State::ExpStart;
            continue;
        case State::Fraction:
            if (isDigit(c)) { mantissaDigit(c); ++fractionDigits; ++i; continue; }
            state = State::ExpStart;
            continue;
        case State::ExpStart:
            if (c == 'e' || c == 'E') { state = State::ExpSign; ++i; continue; }
            state = State::Trail;
            continue;
        case State::ExpSign:
            if (c == '+' || c == '-') { negativeExponent = c == '-'; ++i; }
            state = State::ExpDigits;
            exponentStart = i;
            continue;
        case State::ExpDigits:
            if (isDigit(c)) { ++i; exponentDigits = s.substr(exponentStart, i - exponentStart); continue; }
            state = State::Trail;
            continue;
        case State::Trail:
            if (c == ' ') { ++i; continue; }
            return {};
        }
    }
    if (!sawMantissa)
        return {};

    // Exponent digits are read while the value so far is below 500: all of
    // them are read exactly when the digits before the last one, leading
    // zeros dropped, make less than 500.
    while (!exponentDigits.empty() && exponentDigits.front() == '0')
        exponentDigits.remove_prefix(1);
    if (exponentDigits.size() > 4)
        return {}; // its first four digits already make 1000 or more
    long long head = 0;
    for (std::size_t k = 0; k + 1 < exponentDigits.size(); ++k)
        head = head * 10 + (exponentDigits[k] - '0');
    if (head >= 500)
        return {};
    const long long exponent =
        exponentDigits.empty() ? 0 : head * 10 + (exponentDigits.back() - '0');
    v.valid = true;
    v.powerOfTen = (negativeExponent ? -exponent : exponent) - fractionDigits;
    return v;
}

} // namespace vermada::fuzz
