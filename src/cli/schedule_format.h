#pragma once
// The repayment table written out, over the same cells in every format.

#include "byte_stream.h"
#include "calc/schedule.h"

#include <string>
#include <string_view>

namespace vermada::cli {

enum class ScheduleFormat {
    Text,            // right-aligned columns separated by spaces, LF line ends
    Csv,             // RFC 4180: comma-separated, no padding, CRLF line ends
    CsvDecimalComma, // the same with ";" between cells and "," in amounts
};

// The CSV that a spreadsheet opens into cells where numbers are written
// with the entries' separator: those of decimal-comma locales read ";"
// between cells and "," in numbers; every other one reads RFC 4180.
ScheduleFormat CsvFormatFor(std::string_view decimalSeparator);

void WriteSchedule(const Schedule& schedule, ScheduleFormat format, ByteSink& out);

// One CSV field after RFC 4180's rules for `delimiter`: quoted, with each
// quote doubled, when it holds the delimiter, a quote, CR or LF.
void AppendCsvField(std::string& out, std::string_view field, char delimiter);

} // namespace vermada::cli
