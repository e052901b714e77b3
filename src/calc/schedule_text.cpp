/*
 * Renders a Schedule as right-aligned text or as CSV, one line per row that ForEachScheduleLine
 * yields. WriteSchedule picks the row appender by format and fills a buffer. It hands the buffer
 * to the write callback whenever the buffer reaches kFlushAt, and once more at the end.
 * ScheduleText joins those pieces into one string.
 */
#include "schedule_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vermada::cli {
namespace {

// Bytes held before a flush; one row may carry the buffer past this, so pieces can be slightly
// larger.
constexpr std::size_t kFlushAt = 1 << 16;

// The cells right-aligned to the widths; empty last cells (the total
// line's balance) are left out rather than padded.
void AppendText(std::string& out, const std::vector<std::size_t>& widths, const ScheduleCells& cells)
{
    std::size_t count = cells.size();
    // Trailing empty cells are dropped so lines end without padding: {"1", "", ""} prints only
    // "1".
    while (count > 0 && cells[count - 1].empty())
        --count;
    for (std::size_t column = 0; column < count; ++column) {
        if (column != 0)
            out += ' ';
        const std::string& cell = cells[column];
        // A cell wider than its column is written unpadded, which pushes the later columns right.
        if (cell.size() < widths[column])
            out.append(widths[column] - cell.size(), ' ');
        out += cell;
    }
    out += '\n';
}

struct CsvStyle {
    char delimiter;
    char decimalMark;
};

// Only the amounts have a full stop: the decimal mark is theirs.
void AppendCsv(std::string& out, const ScheduleCells& cells, CsvStyle style)
{
    std::string field;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        if (column != 0)
            out += style.delimiter;
        field = cells[column];
        // With the comma style "12.50" becomes "12,50"; the delimiter is then ';', so this alone
        // needs no quoting.
        std::replace(field.begin(), field.end(), '.', style.decimalMark);
        AppendCsvField(out, field, style.delimiter);
    }
    out += "\r\n";
}

} // namespace

ScheduleFormat CsvFormatFor(std::string_view decimalSeparator)
{
    // Only exactly "," selects the semicolon style.
    return decimalSeparator == "," ? ScheduleFormat::CsvDecimalComma : ScheduleFormat::Csv;
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter)
{
    const char special[] = {delimiter, '"', '\r', '\n'};
    if (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        // Quotes inside are doubled: a"b becomes "a""b".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void WriteSchedule(const Schedule& schedule, ScheduleFormat format, const WriteText& write)
{
    std::string text;
    ForEachScheduleLine(schedule, [&](const ScheduleCells& cells) {
        switch (format) {
        case ScheduleFormat::Text:
            AppendText(text, schedule.widths, cells);
            break;
        case ScheduleFormat::Csv:
            AppendCsv(text, cells, {',', '.'});
            break;
        case ScheduleFormat::CsvDecimalComma:
            AppendCsv(text, cells, {';', ','});
            break;
        }
        if (text.size() >= kFlushAt) {
            write(text);
            text.clear();
        }
    });
    // Called even when nothing is left, so the last piece may be empty.
    write(text);
}

std::string ScheduleText(const Schedule& schedule, ScheduleFormat format)
{
    std::string text;
    WriteSchedule(schedule, format, [&text](std::string_view piece) { text += piece; });
    return text;
}

} // namespace vermada::cli
