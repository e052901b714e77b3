#include "schedule_format.h"

#include <string>

namespace vermada::cli {
namespace {

constexpr std::size_t kFlushAt = 1 << 16;

// The cells right-aligned to the widths; an empty last cell (the total
// line's balance) is left out rather than padded.
void AppendText(std::string& out, const std::array<std::size_t, 5>& widths, const ScheduleCells& cells)
{
    std::size_t count = cells.size();
    if (cells[count - 1].empty())
        --count;
    for (std::size_t column = 0; column < count; ++column) {
        if (column != 0)
            out += ' ';
        const std::string& cell = cells[column];
        if (cell.size() < widths[column])
            out.append(widths[column] - cell.size(), ' ');
        out += cell;
    }
    out += '\n';
}

// No cell holds a comma, a quote or a line end, so none needs quoting.
void AppendCsv(std::string& out, const ScheduleCells& cells)
{
    for (std::size_t column = 0; column < cells.size(); ++column) {
        if (column != 0)
            out += ',';
        out += cells[column];
    }
    out += "\r\n";
}

} // namespace

void WriteSchedule(const Schedule& schedule, ScheduleFormat format, ByteSink& out)
{
    std::string text;
    ForEachScheduleLine(schedule, [&](const ScheduleCells& cells) {
        if (format == ScheduleFormat::Csv)
            AppendCsv(text, cells);
        else
            AppendText(text, schedule.widths, cells);
        if (text.size() >= kFlushAt) {
            out.Write(text);
            text.clear();
        }
    });
    out.Write(text);
}

} // namespace vermada::cli
