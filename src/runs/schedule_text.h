#pragma once
// The repayment table written out, over the same lines in every format.

#include "schedule_lines.h"

#include <functional>
#include <string>
#include <string_view>

namespace vermada::runs {

enum class ScheduleFormat {
    Text,            // right-aligned columns separated by spaces, LF line ends
    Csv,             // RFC 4180: comma-separated, no padding, CRLF line ends
    CsvDecimalComma, // the same with ";" between cells and "," in amounts
};

// The CSV that a spreadsheet opens into cells where numbers are written
// with the entries' separator: those of decimal-comma locales read ";"
// between cells and "," in numbers; every other one reads RFC 4180.
ScheduleFormat CsvFormatFor(std::string_view decimalSeparator);

// Takes each piece of the text in turn.
using WriteText = std::function<void(std::string_view)>;

// The text in pieces of about 64 KiB, for a long table on its way out.
void WriteSchedule(const Schedule& schedule, ScheduleFormat format, const WriteText& write);

// The whole text at once.
std::string ScheduleText(const Schedule& schedule, ScheduleFormat format);

// One CSV field after RFC 4180's rules for `delimiter`: quoted, with each
// quote doubled, when it holds the delimiter, a quote, CR or LF.
void AppendCsvField(std::string& out, std::string_view field, char delimiter);

} // namespace vermada::runs
