/*
 * Formats an int64 with std::to_chars into a 24-byte buffer, which holds the sign and all 19
 * digits.
 */
#include "integer_text.h"

#include <charconv>

namespace vermada {

std::string IntegerText(std::int64_t n)
{
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

} // namespace vermada
