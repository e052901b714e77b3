#pragma once
// Batch mode: one loan per input line, PRINCIPAL<TAB>RATE<TAB>TERM<TAB>PERIOD,
// one output line per input line.

#include <cstdio>
#include <string>
#include <string_view>

namespace vermada::cli {

// Appends the output line for one input line (without its line end) to
// `out`, newline included.  Returns whether the line had a result and no
// message.
bool BatchLine(std::string_view line, std::string_view decimalSeparator, std::string& out);

// Streams `in` to `out` line by line; true when every line was clean.
// Throws std::runtime_error when reading or writing fails.
bool RunBatch(std::FILE* in, std::FILE* out, std::string_view decimalSeparator);

} // namespace vermada::cli
