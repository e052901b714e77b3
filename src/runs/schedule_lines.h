#pragma once
// The repayment table as lines of text cells, the same in every format:
// each line knows its kind and each cell its column.

#include "calc/schedule.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vermada::runs {

enum class Column { Number, Date, Payment, Interest, Principal, Balance };

// Every column in the order written; a table without dates leaves Date out.
inline constexpr std::array<Column, 6> kColumns{Column::Number,   Column::Date,      Column::Payment,
                                                Column::Interest, Column::Principal, Column::Balance};

// The column's heading, and its name wherever the table crosses as data.
std::string_view ColumnName(Column column);

bool HasColumn(const Schedule& schedule, Column column);

enum class LineKind { Header, Row, Total, Saved };

// One line's cells by column: the header's names, a row's figures, the
// total line (its first cell "total", no balance or date), or the savings
// line (its first cell "saved", then how many payments fewer, as
// SavedPaymentsText writes it, under the payments and the interest saved
// under the interest).  Amounts as the result is written; a cell that the
// line has not is empty.
struct ScheduleLine {
    LineKind kind;
    std::array<std::string, kColumns.size()> cells;

    const std::string& operator[](Column column) const { return cells[static_cast<std::size_t>(column)]; }
    std::string& operator[](Column column) { return cells[static_cast<std::size_t>(column)]; }
};

// "108 payments", "1 payment": what the savings line says under payment.
std::string SavedPaymentsText(std::int64_t payments);

// The header, each row, the total line and the savings line if any, in
// that order: one walk over the rows.
void ForEachScheduleLine(const Schedule& schedule, const std::function<void(const ScheduleLine&)>& line);

} // namespace vermada::runs
