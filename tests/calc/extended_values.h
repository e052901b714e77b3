#pragma once
// Extended values written the same way on every machine: as hexadecimal
// floating-point text (the significand exactly, as the x87 unit's values are
// usually quoted), and printed that way when a test fails.

#include "calc/extended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace vermada {

// Parses "-0x9.837f0518db8a96fp-4" and the like; the significand may have
// at most 64 significant bits, so the value is exact.
inline Extended Hex(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (!text.starts_with("0x"))
        throw std::invalid_argument("hex float must start with 0x");
    text.remove_prefix(2);
    std::uint64_t significand = 0;
    int exponent = 0;
    bool point = false;
    for (; !text.empty() && text.front() != 'p'; text.remove_prefix(1)) {
        const char c = text.front();
        if (c == '.') {
            point = true;
            continue;
        }
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (significand >> 60 != 0)
            throw std::invalid_argument("hex float has more than 64 significant bits");
        significand = significand * 16 + static_cast<std::uint64_t>(digit);
        if (point)
            exponent -= 4;
    }
    if (!text.empty()) {
        text.remove_prefix(1);
        const bool negativeExponent = !text.empty() && text.front() == '-';
        if (!text.empty() && (text.front() == '-' || text.front() == '+'))
            text.remove_prefix(1);
        int e = 0;
        for (const char c : text)
            e = e * 10 + (c - '0');
        exponent += negativeExponent ? -e : e;
    }
    const Extended value = ScaleB(Extended(significand), Extended(exponent));
    return negative ? -value : value;
}

inline void PrintTo(const Extended& x, std::ostream* os)
{
    *os << (x.SignBit() ? "-" : "") << std::hex << "{exp 0x" << (x.SignExponent() & 0x7FFF) << ", sig 0x"
        << x.Significand() << "}" << std::dec << " ~ " << x.ToDouble();
}

// The C library's long double as an extended value: its own bits where it is
// the x87 format, else rounded from a wider one.  No result where that
// rounding would be a second one (a tie of the wider value) or in the
// denormal range, where the oracle does not speak for the format.
inline std::optional<Extended> FromLongDouble(long double x)
{
#if LDBL_MANT_DIG == 64
    std::uint64_t significand;
    std::uint16_t signExponent;
    static_assert(sizeof(long double) >= 10);
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signExponent);
    return Extended::FromBits(signExponent, significand);
#else
    if (!std::isfinite(x) || x == 0)
        return std::nullopt;
    int e;
    const long double fraction = std::frexp(std::fabs(x), &e); // [1/2, 1)
    if (e < -16381)
        return std::nullopt;
    const long double scaled = std::ldexp(fraction, 64);
    const long double whole = std::trunc(scaled);
    const long double rest = scaled - whole;
    if (rest == 0.5L)
        return std::nullopt;
    auto significand = static_cast<std::uint64_t>(whole);
    Extended m = significand;
    if (rest > 0.5L)
        m = m + 1;
    const Extended value = ScaleB(m, Extended(e - 64));
    return x < 0 ? -value : value;
#endif
}

} // namespace vermada
