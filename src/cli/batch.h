#pragma once
// Batch mode: one loan per input line, PRINCIPAL<TAB>RATE<TAB>TERM<TAB>PERIOD,
// one output line per input line.

#include "byte_stream.h"

#include <string>
#include <string_view>

namespace vermada::cli {

// Appends the output line for one input line (without its line end) to
// `out`, newline included: the result, then a TAB before each message, or
// before the reason when there is neither.  Returns whether the line had a
// result and no message.
bool BatchLine(std::string_view line, std::string_view decimalSeparator, std::string& out);

// Whether a line that is only Ctrl+Z (0x1A) ends the input, as Windows'
// own tools take it: there a console cannot end a pipe's or a file's input
// otherwise from the keyboard.  Elsewhere it is a line like any other.
#ifdef _WIN32
inline constexpr bool kCtrlZEndsInput = true;
#else
inline constexpr bool kCtrlZEndsInput = false;
#endif

// Answers `in` line by line on `out`; the answers to every complete line
// are written before `in` is read again, and the first end of input ends
// the batch, or with `ctrlZEnds` a line that is only Ctrl+Z (before CR or
// LF, or the end), of which nothing after is read.  True when every line
// was clean.  Throws std::runtime_error when reading or writing fails.
bool RunBatch(ByteSource& in, ByteSink& out, std::string_view decimalSeparator,
              bool ctrlZEnds = kCtrlZEndsInput);

} // namespace vermada::cli
