#pragma once
// The repayment table written out, over the same cells in every format.

#include "byte_stream.h"
#include "calc/schedule.h"

namespace vermada::cli {

enum class ScheduleFormat {
    Text, // right-aligned columns separated by spaces, LF line ends
    Csv,  // RFC 4180: comma-separated, no padding, CRLF line ends
};

void WriteSchedule(const Schedule& schedule, ScheduleFormat format, ByteSink& out);

} // namespace vermada::cli
