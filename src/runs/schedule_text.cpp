/*
 * Writes the lines from ForEachScheduleLine as space-aligned text or as CSV in one of two styles.
 * For Text, WidthsOf first sizes every column from the schedule's ranges and totals, so each line
 * can be padded as it arrives without a second walk over the rows; CSV needs no widths. Output
 * builds up in one buffer that goes to the writer whenever it reaches kFlushAt bytes, and once
 * more at the end, so the last piece may be empty. ScheduleText joins those pieces into one
 * string.
 */
#include "schedule_text.h"

#include "calc/instalment.h"
#include "calc/integer_text.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace vermada::runs {
namespace {

// 64 KiB; the check runs after each whole line, so a piece can run a line past this size.
constexpr std::size_t kFlushAt = 1 << 16;

using Widths = std::array<std::size_t, kColumns.size()>;

// The length of the widest formatted amount among the values; 0 for an empty list.
std::size_t WidestAmount(std::initializer_list<std::int64_t> cents)
{
    std::size_t widest = 0;
    for (const std::int64_t amount : cents)
        widest = std::max(widest, FormatInstalment(amount).size());
    return widest;
}

// The widths that align every line, from the table's figures: an amount's
// text grows with its magnitude, so a column's extremes are its widest.
Widths WidthsOf(const Schedule& schedule)
{
    const auto& totals = schedule.totals;
    const auto& ranges = schedule.ranges;
    const auto& saved = schedule.saved;
    Widths widths{};
    const auto at = [&widths](Column column) -> std::size_t& { return widths[static_cast<std::size_t>(column)]; };
    // totals.rows is taken as the widest row number, and "total" sits in this column too, so the
    // column is at least five characters wide.
    at(Column::Number) = std::max(IntegerText(totals.rows).size(), std::string_view("total").size());
    // The first payment date's text gives the width used for every date cell; 0 when the column is
    // absent.
    at(Column::Date) = schedule.dates ? IsoDate(kFirstPaymentDate).size() : 0;
    // The savings line writes its payments text here, and it can be wider than any amount, e.g.
    // "108 payments" is 12 characters.
    at(Column::Payment) = std::max(WidestAmount({ranges.payment.least, ranges.payment.greatest, totals.paymentCents}),
                                   saved ? SavedPaymentsText(saved->rows).size() : 0);
    // The saved interest shares this column, so it counts when there are savings.
    at(Column::Interest) = WidestAmount({ranges.interest.least, ranges.interest.greatest, totals.interestCents,
                                         saved ? saved->interestCents : 0});
    at(Column::Principal) =
        WidestAmount({ranges.principal.least, ranges.principal.greatest, totals.principalCents});
    // The balance has no total, so only its range decides the width.
    at(Column::Balance) = WidestAmount({ranges.balance.least, ranges.balance.greatest});
    // Headings must fit as well: a payment column whose widest amount is 5 characters widens to 7
    // for "payment".
    for (const Column column : kColumns)
        at(column) = std::max(at(column), ColumnName(column).size());
    return widths;
}

// The cells right-aligned to the widths; empty last cells (the total
// line's balance) are left out rather than padded.
void AppendText(std::string& out, const Schedule& schedule, const Widths& widths, const ScheduleLine& line)
{
    // count becomes one past the last present, non-empty cell, so later empty cells are not
    // written and lines carry no trailing spaces; the total line with dates stops after principal,
    // count 5.
    std::size_t count = 0, column = 0;
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        if (HasColumn(schedule, kColumns[i]) && !line.cells[i].empty())
            count = i + 1;
    for (std::size_t i = 0; i < count; ++i) {
        // An absent column gets neither padding nor a separator, even when its index falls below
        // count.
        if (!HasColumn(schedule, kColumns[i]))
            continue;
        if (column++ != 0)
            out += ' ';
        const std::string& cell = line.cells[i];
        // Right-aligned: the padding goes before the cell, and a cell already as wide as its
        // column gets none.
        if (cell.size() < widths[i])
            out.append(widths[i] - cell.size(), ' ');
        out += cell;
    }
    out += '\n';
}

struct CsvStyle {
    char delimiter;
    char decimalMark;
};

// Only the amounts have a full stop: the decimal mark is theirs.
void AppendCsv(std::string& out, const Schedule& schedule, const ScheduleLine& line, CsvStyle style)
{
    std::string field;
    bool first = true;
    // Unlike AppendText, every present column is written, empty ones as empty fields, so every
    // record has the same number of fields.
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        if (!HasColumn(schedule, kColumns[i]))
            continue;
        if (!first)
            out += style.delimiter;
        first = false;
        field = line.cells[i];
        // Every full stop in any cell is replaced, so "12.50" becomes "12,50" in the decimal-comma
        // style.
        std::replace(field.begin(), field.end(), '.', style.decimalMark);
        // Quoting follows the replacement: in the decimal-comma style the delimiter is ';', so the
        // comma now in "12,50" needs no quotes.
        AppendCsvField(out, field, style.delimiter);
    }
    out += "\r\n";
}

} // namespace

ScheduleFormat CsvFormatFor(std::string_view decimalSeparator)
{
    // Only a separator of exactly "," picks the decimal-comma style; any other text gives plain
    // CSV.
    return decimalSeparator == "," ? ScheduleFormat::CsvDecimalComma : ScheduleFormat::Csv;
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter)
{
    // sizeof special is 4, as the array has no terminating NUL.
    const char special[] = {delimiter, '"', '\r', '\n'};
    if (field.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    // Each quote is doubled inside the quotes: a"b becomes "a""b".
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void WriteSchedule(const Schedule& schedule, ScheduleFormat format, const WriteText& write)
{
    // Widths are only worked out for Text; the CSV styles never read them.
    const Widths widths = format == ScheduleFormat::Text ? WidthsOf(schedule) : Widths{};
    std::string text;
    ForEachScheduleLine(schedule, [&](const ScheduleLine& line) {
        switch (format) {
        case ScheduleFormat::Text:
            AppendText(text, schedule, widths, line);
            break;
        case ScheduleFormat::Csv:
            AppendCsv(text, schedule, line, {',', '.'});
            break;
        case ScheduleFormat::CsvDecimalComma:
            AppendCsv(text, schedule, line, {';', ','});
            break;
        }
        if (text.size() >= kFlushAt) {
            write(text);
            text.clear();
        }
    });
    // Whatever is left after the last flush, which may be empty.
    write(text);
}

std::string ScheduleText(const Schedule& schedule, ScheduleFormat format)
{
    std::string text;
    // The pieces arrive in order, so appending each gives the whole text.
    WriteSchedule(schedule, format, [&text](std::string_view piece) { text += piece; });
    return text;
}

} // namespace vermada::runs
