#pragma once
// A whole number as decimal text: digits, a "-" before a negative one; no
// grouping and no locale.

#include <cstdint>
#include <string>

namespace vermada {

std::string IntegerText(std::int64_t n);

} // namespace vermada
