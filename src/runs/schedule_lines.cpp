/*
 * Turns a Schedule into lines of text cells that every output format shares. ForEachScheduleLine
 * hands its callback the header, one line for each row from ForEachRow, the total line and, when
 * the schedule holds savings, the savings line, in that order. HasColumn leaves out Date when the
 * schedule has no dates, and the cells of a column a schedule lacks stay empty. One row line is
 * reused for every row, so the callback's reference is only good during that call and anything
 * kept must be copied.
 */
#include "schedule_lines.h"

#include "calc/instalment.h"
#include "calc/integer_text.h"

namespace vermada::runs {
namespace {

// Every amount cell goes through FormatInstalment, the same formatter schedule_text measures
// column widths with, so the widths fit these cells.
std::string Amount(std::int64_t cents) { return FormatInstalment(cents); }

ScheduleLine HeaderLine(const Schedule& schedule)
{
    // Cells of absent columns stay empty here, and the writers skip those columns through
    // HasColumn.
    ScheduleLine line{LineKind::Header, {}};
    for (const Column column : kColumns)
        if (HasColumn(schedule, column))
            line[column] = ColumnName(column);
    return line;
}

} // namespace

std::string_view ColumnName(Column column)
{
    switch (column) {
    case Column::Number:
        return "number";
    case Column::Date:
        return "date";
    case Column::Payment:
        return "payment";
    case Column::Interest:
        return "interest";
    case Column::Principal:
        return "principal";
    case Column::Balance:
        // Balance breaks out so that the return after the switch answers it and also any value
        // outside the enumerators, giving every path a result.
        break;
    }
    return "balance";
}

std::string SavedPaymentsText(std::int64_t payments)
{
    // Only exactly 1 takes the singular: 1 gives "1 payment", 108 gives "108 payments".
    return IntegerText(payments) + (payments == 1 ? " payment" : " payments");
}

// Every column but Date is always present; Date needs schedule.dates to hold a value.
bool HasColumn(const Schedule& schedule, Column column) { return column != Column::Date || schedule.dates; }

void ForEachScheduleLine(const Schedule& schedule, const std::function<void(const ScheduleLine&)>& line)
{
    line(HeaderLine(schedule));
    // Shared by all rows; each row rewrites every cell it fills, and Date stays empty for the
    // whole table when there are no dates, so nothing carries over from the row before.
    ScheduleLine row{LineKind::Row, {}};
    ForEachRow(schedule, [&](const ScheduleRow& figures) {
        row[Column::Number] = IntegerText(figures.number);
        // every row's date was found in range when the table was made
        if (schedule.dates)
            row[Column::Date] = IsoDate(*PaymentDate(*schedule.dates, figures.number));
        row[Column::Payment] = Amount(figures.paymentCents);
        row[Column::Interest] = Amount(figures.interestCents);
        row[Column::Principal] = Amount(figures.principalCents);
        row[Column::Balance] = Amount(figures.balanceCents);
        line(row);
    });
    const auto& totals = schedule.totals;
    // Date and Balance are never filled on the total line, so a text writer can drop the trailing
    // empty balance.
    ScheduleLine total{LineKind::Total, {}};
    total[Column::Number] = "total";
    total[Column::Payment] = Amount(totals.paymentCents);
    total[Column::Interest] = Amount(totals.interestCents);
    total[Column::Principal] = Amount(totals.principalCents);
    line(total);
    // The savings line is written only when schedule.saved holds a value.
    if (const auto& saved = schedule.saved) {
        ScheduleLine savings{LineKind::Saved, {}};
        // Labelled, so that no reader takes it for a payment.  The payments
        // saved are the interest saved: the principal is repaid either way.
        savings[Column::Number] = "saved";
        savings[Column::Payment] = SavedPaymentsText(saved->rows);
        savings[Column::Interest] = Amount(saved->interestCents);
        line(savings);
    }
}

} // namespace vermada::runs
