// The repayment table: made once from the entries, then walked, copied or
// written as often as the caller asks.

#include "entry_point.h"

#include "calc/payment_dates.h"
#include "runs/loan_run.h"
#include "runs/schedule_text.h"

#include <variant>

// Opaque handle given to C callers; it owns the Schedule moved in by Made, every accessor below
// only reads it, and vermada_table_free deletes it.
struct vermada_table {
    vermada::Schedule schedule;
};

namespace vermada::lib {
namespace {

// A callback asked to stop: leaves the walk at once.
struct Stopped {};

// Copies one schedule row into the C layout; year, month and day start at 0 and stay 0 when the
// schedule has no dates, which is how the Python module's Columns tells a dateless row (year 0).
vermada_row RowOf(const Schedule& schedule, const ScheduleRow& figures)
{
    vermada_row row{figures.number,       0, 0, 0, figures.paymentCents, figures.interestCents,
                    figures.principalCents, figures.balanceCents};
    // every row's date was found in range when the table was made
    if (schedule.dates) {
        const auto date = *PaymentDate(*schedule.dates, figures.number);
        row.year = static_cast<int>(date.year());
        // chrono's month and day convert explicitly only to unsigned, hence the double cast; the
        // year converts to int directly.
        row.month = static_cast<int>(static_cast<unsigned>(date.month()));
        row.day = static_cast<int>(static_cast<unsigned>(date.day()));
    }
    return row;
}

// The first payment's date; the reason where it is not one.
int FirstPayment(vermada_outcome& outcome, const char* text, std::optional<std::chrono::year_month_day>& date)
{
    // No text means no first payment: date is left as the caller's empty optional and the call
    // still succeeds.
    if (!text)
        return VERMADA_OK;
    date = ParseIsoDate(text);
    if (!date)
        return Invalid(outcome, "the first payment '" + std::string(text) + "' is not a date YYYY-MM-DD from " +
                                    PaymentDateRangeText());
    return VERMADA_OK;
}

// Messages and focus moves are reported first, so a refused run still hands them back; the
// refusal's own reason is used only when nothing else was reported, otherwise the reason is built
// from the messages. On success the caller owns the new table; on refusal *table stays as the
// caller left it.
int Made(vermada_outcome& outcome, runs::ScheduleOutcome&& made, vermada_table** table)
{
    Report(outcome, std::move(made.messages), std::move(made.focusMoves));
    if (const auto* refusal = std::get_if<Refusal>(&made.table)) {
        outcome.reason = outcome.messages.empty() && !outcome.errorReport ? refusal->reason
                                                                           : ReasonOfMessages(outcome);
        return VERMADA_NO_RESULT;
    }
    *table = new vermada_table{std::move(std::get<Schedule>(made.table))};
    return VERMADA_OK;
}

// Maps the public format constant to the internal one; any other integer gives nullopt, which
// write and text report as an invalid argument.
std::optional<runs::ScheduleFormat> FormatOf(int format)
{
    switch (format) {
    case VERMADA_FORMAT_TEXT:
        return runs::ScheduleFormat::Text;
    case VERMADA_FORMAT_CSV:
        return runs::ScheduleFormat::Csv;
    case VERMADA_FORMAT_CSV_DECIMAL_COMMA:
        return runs::ScheduleFormat::CsvDecimalComma;
    default:
        return std::nullopt;
    }
}

} // namespace
} // namespace vermada::lib

using namespace vermada;
using namespace vermada::lib;

extern "C" {

int vermada_table_new(vermada_table** table, const char* principal, const char* rate, const char* term,
                      int periods_per_year, char decimal_separator, const long long* extra_cents,
                      const char* first_payment, vermada_outcome* outcome)
{
    return Call(outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!table)
            return Invalid(out, "table is NULL");
        *table = nullptr;
        if (const int status = CheckLoanArguments(out, decimal_separator, periods_per_year, {principal, rate, term}))
            return status;
        runs::TableOptions options;
        // The first payment is parsed only after principal, rate, term, separator and periods
        // pass, so its error is reported only for otherwise valid arguments.
        if (const int status = FirstPayment(out, first_payment, options.firstPayment))
            return status;
        // extra_cents is optional: null leaves the TableOptions default in place.
        if (extra_cents)
            options.extraCents = *extra_cents;
        return Made(out,
                    runs::RunSchedule(principal, rate, term, periods_per_year, *SeparatorOf(decimal_separator),
                                      options),
                    table);
    });
}

// Builds the table from a fixed payment instead of a term: only principal and rate are checked,
// and there is no extra-payment option.
int vermada_table_at_payment(vermada_table** table, long long payment_cents, const char* principal,
                             const char* rate, int periods_per_year, char decimal_separator,
                             const char* first_payment, vermada_outcome* outcome)
{
    return Call(outcome, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!table)
            return Invalid(out, "table is NULL");
        *table = nullptr;
        if (const int status = CheckLoanArguments(out, decimal_separator, periods_per_year, {principal, rate}))
            return status;
        std::optional<std::chrono::year_month_day> firstPayment;
        if (const int status = FirstPayment(out, first_payment, firstPayment))
            return status;
        return Made(out,
                    runs::RunPaymentSchedule(principal, rate, periods_per_year, *SeparatorOf(decimal_separator),
                                             payment_cents, firstPayment),
                    table);
    });
}

// Deleting null does nothing, so freeing a null handle is allowed.
void vermada_table_free(vermada_table* table)
{
    Guarded([table] { delete table; });
}

long long vermada_table_rows(const vermada_table* table)
{
    return Guarded([table] { return table ? table->schedule.totals.rows : 0; });
}

int vermada_table_has_dates(const vermada_table* table)
{
    return Guarded([table] { return table && table->schedule.dates ? 1 : 0; });
}

int vermada_table_totals(const vermada_table* table, vermada_totals* totals)
{
    // These accessors have no outcome argument; callers learn of a failure from the returned
    // status alone.
    return Call(nullptr, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!table || !totals)
            return Invalid(out, "table or totals is NULL");
        const auto& figures = table->schedule.totals;
        *totals = {figures.rows, figures.paymentCents, figures.interestCents, figures.principalCents};
        return VERMADA_OK;
    });
}

int vermada_table_saving(const vermada_table* table, vermada_saving* saving)
{
    return Call(nullptr, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!table || !saving)
            return Invalid(out, "table or saving is NULL");
        const auto& saved = table->schedule.saved;
        // Missing saving figures are not an error: NO_RESULT leaves *saving untouched, and the
        // Python Saving turns it into None.
        if (!saved)
            return VERMADA_NO_RESULT;
        *saving = {saved->rows, saved->paymentCents, saved->interestCents};
        return VERMADA_OK;
    });
}

int vermada_table_each_row(const vermada_table* table, vermada_row_callback callback, void* context)
{
    return Call(nullptr, [&](vermada_outcome& out, EngineEnvironment& environment) -> int {
        if (!table || !callback)
            return Invalid(out, "table or callback is NULL");
        const auto& schedule = table->schedule;
        try {
            ForEachRow(schedule, [&](const ScheduleRow& figures) {
                const vermada_row row = RowOf(schedule, figures);
                // row lives only during this call, so a callback must copy what it keeps. A
                // non-zero return throws Stopped to leave ForEachRow mid-walk; rows already
                // delivered stay delivered and the call returns VERMADA_STOPPED.
                if (environment.AsCaller([&] { return callback(context, &row); }) != 0)
                    throw Stopped{};
            });
        } catch (const Stopped&) {
            return VERMADA_STOPPED;
        }
        return VERMADA_OK;
    });
}

int vermada_table_copy_rows(const vermada_table* table, vermada_row* rows, size_t capacity, size_t* count)
{
    return Call(nullptr, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!table)
            return Invalid(out, "table is NULL");
        const auto& schedule = table->schedule;
        const auto needed = static_cast<std::size_t>(schedule.totals.rows);
        // count is written before the capacity check, so a caller can pass null rows to learn the
        // size and call again: with 360 rows and capacity 300, count becomes 360, nothing is
        // copied and BUFFER_TOO_SMALL is returned.
        if (count)
            *count = needed;
        if (!rows || capacity < needed)
            return VERMADA_BUFFER_TOO_SMALL;
        std::size_t i = 0;
        ForEachRow(schedule, [&](const ScheduleRow& figures) { rows[i++] = RowOf(schedule, figures); });
        return VERMADA_OK;
    });
}

int vermada_table_write(const vermada_table* table, int format, vermada_write_callback write, void* context)
{
    return Call(nullptr, [&](vermada_outcome& out, EngineEnvironment& environment) -> int {
        const auto written = FormatOf(format);
        // A null pointer and an unknown format give the same INVALID_ARGUMENT status, which the
        // Python Text reports as an unknown format.
        if (!table || !write || !written)
            return Invalid(out, "table or write is NULL, or the format is unknown");
        try {
            WriteSchedule(table->schedule, *written, [&](std::string_view piece) {
                // Empty pieces are skipped, so the write callback never sees a zero-length write;
                // a non-zero return stops the walk as in each_row.
                if (!piece.empty() &&
                    environment.AsCaller([&] { return write(context, piece.data(), piece.size()); }) != 0)
                    throw Stopped{};
            });
        } catch (const Stopped&) {
            return VERMADA_STOPPED;
        }
        return VERMADA_OK;
    });
}

int vermada_table_text(const vermada_table* table, int format, char* buffer, size_t size, size_t* length)
{
    return Call(nullptr, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        const auto written = FormatOf(format);
        if (!table || !written)
            return Invalid(out, "table is NULL, or the format is unknown");
        // The whole text is built before copying, and length gets its full size whether or not
        // buffer is large enough.
        const std::string text = ScheduleText(table->schedule, *written);
        if (length)
            *length = text.size();
        return CopyText(text, buffer, size);
    });
}

} // extern "C"
