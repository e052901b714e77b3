// vermada._vermada: the C interface for the Python package beside it,
// which makes values, Decimals and exceptions of what this returns.  The
// calls over many loans or rows leave the GIL to other threads.

#include "vermada/vermada.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// Deleter that lets unique_ptr release an outcome through the C interface.
struct OutcomeFree {
    void operator()(vermada_outcome* outcome) const { vermada_outcome_free(outcome); }
};

// A fresh outcome per call, so messages never carry over between calls; a null from
// vermada_outcome_new becomes std::bad_alloc, which pybind11 raises as MemoryError.
class Outcome {
public:
    Outcome() : outcome_(vermada_outcome_new())
    {
        if (!outcome_)
            throw std::bad_alloc();
    }
    vermada_outcome* get() const { return outcome_.get(); }

    // (status, value, messages, focus, error_report, reason): what the
    // package turns into an answer or a Refused.
    py::tuple Said(int status, py::object value) const
    {
        // Out of memory is raised at once instead of being returned as a status tuple.
        if (status == VERMADA_OUT_OF_MEMORY)
            throw std::bad_alloc();
        py::list messages, focus;
        // messages and focus are parallel: entry i of each comes from the same message index.
        for (std::size_t i = 0; i < vermada_outcome_message_count(get()); ++i) {
            messages.append(py::str(vermada_outcome_message(get(), i)));
            focus.append(vermada_outcome_focus(get(), i));
        }
        const char* report = vermada_outcome_error_report(get());
        // The error report becomes None when the outcome has none; the reason is passed on as a
        // str.
        return py::make_tuple(status, std::move(value), messages, focus,
                              report ? py::object(py::str(report)) : py::object(py::none()),
                              py::str(vermada_outcome_reason(get())));
    }

private:
    std::unique_ptr<vermada_outcome, OutcomeFree> outcome_;
};

// Deleter for the table handle, used by Table's unique_ptr.
struct TableFree {
    void operator()(vermada_table* table) const { vermada_table_free(table); }
};

// A table made; its rows and text asked for as often as the caller likes.
class Table {
public:
    // Takes ownership of the handle; the unique_ptr makes Table move-only, so py::cast in Made
    // moves it into the Python object.
    explicit Table(vermada_table* table) : table_(table) {}

    long long Rows() const { return vermada_table_rows(table_.get()); }
    bool HasDates() const { return vermada_table_has_dates(table_.get()) != 0; }

    py::tuple Totals() const
    {
        vermada_totals totals{};
        // The status is not checked; totals starts zeroed, so a failed call yields a tuple of
        // zeros.
        vermada_table_totals(table_.get(), &totals);
        return py::make_tuple(totals.rows, totals.payment_cents, totals.interest_cents, totals.principal_cents);
    }

    py::object Saving() const
    {
        vermada_saving saving{};
        // Any status but OK, including NO_RESULT for a table without saving figures, becomes None.
        if (vermada_table_saving(table_.get(), &saving) != VERMADA_OK)
            return py::none();
        return py::make_tuple(saving.rows, saving.payment_cents, saving.interest_cents);
    }

    // Each column as an int64 array; the dates as days since 1970-01-01.
    py::dict Columns() const
    {
        // The buffer is sized from Rows, so copy_rows' capacity check passes; any other status is
        // raised as MemoryError.
        const auto count = static_cast<std::size_t>(Rows());
        std::vector<vermada_row> rows(count);
        {
            // The copy touches no Python objects, so the GIL is released for it.
            py::gil_scoped_release released;
            std::size_t copied = 0;
            if (vermada_table_copy_rows(table_.get(), rows.data(), rows.size(), &copied) != VERMADA_OK)
                throw std::bad_alloc();
        }
        py::array_t<std::int64_t> number(count), date(count), payment(count), interest(count), principal(count),
            balance(count);
        auto n = number.mutable_unchecked<1>(), d = date.mutable_unchecked<1>(), p = payment.mutable_unchecked<1>(),
             i = interest.mutable_unchecked<1>(), q = principal.mutable_unchecked<1>(),
             b = balance.mutable_unchecked<1>();
        for (std::size_t k = 0; k < count; ++k) {
            const auto& row = rows[k];
            n(k) = row.number;
            // Year 0 marks a row without a date and gives 0; otherwise days since 1970-01-01, e.g.
            // 2024-01-31: 54 years with 13 leap days make 19723 days to 2024-01-01, plus 30 gives
            // 19753.
            d(k) = row.year == 0 ? 0
                                 : std::chrono::sys_days(std::chrono::year_month_day(
                                                             std::chrono::year(row.year),
                                                             std::chrono::month(static_cast<unsigned>(row.month)),
                                                             std::chrono::day(static_cast<unsigned>(row.day))))
                                       .time_since_epoch()
                                       .count();
            p(k) = row.payment_cents;
            i(k) = row.interest_cents;
            q(k) = row.principal_cents;
            b(k) = row.balance_cents;
        }
        py::dict columns;
        columns["number"] = number;
        // The zero-filled date column is left out when the table has no dates, so 0 never has to
        // be read as a real 1970-01-01.
        if (HasDates())
            columns["date"] = date;
        columns["payment_cents"] = payment;
        columns["interest_cents"] = interest;
        columns["principal_cents"] = principal;
        columns["balance_cents"] = balance;
        return columns;
    }

    std::string Text(int format) const
    {
        std::string text;
        int status;
        {
            py::gil_scoped_release released;
            // A C callback cannot capture, so the lambda has no captures and converts to a
            // function pointer, with the target string passed through context. Each piece is
            // appended and 0 returned, so the walk never stops early.
            status = vermada_table_write(
                table_.get(), format,
                [](void* context, const char* piece, std::size_t size) {
                    static_cast<std::string*>(context)->append(piece, size);
                    return 0;
                },
                &text);
        }
        // With a table and a write callback always supplied, INVALID_ARGUMENT is read as an
        // unknown format and raised as ValueError; any other failure becomes MemoryError.
        if (status == VERMADA_INVALID_ARGUMENT)
            throw py::value_error("unknown table format " + std::to_string(format));
        if (status != VERMADA_OK)
            throw std::bad_alloc();
        return text;
    }

private:
    std::unique_ptr<vermada_table, TableFree> table_;
};

py::tuple Made(int status, vermada_table* table, const Outcome& outcome)
{
    // The handle is wrapped only on OK; on failure the value is None, and *table was left null by
    // the C call, so nothing is owned.
    return outcome.Said(status, status == VERMADA_OK ? py::cast(Table(table)) : py::object(py::none()));
}

// The pointer stays valid as long as the optional argument, which outlives the C call it is passed
// to.
const char* OrNull(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

// A contiguous one-dimensional array of `count` elements.
template <class T>
const T* Elements(const py::array_t<T, py::array::c_style>& array, std::size_t count, const char* name)
{
    // Every array, outputs included, must have exactly the loans' count taken from principal, so
    // the C loop can index all of them alike.
    if (array.ndim() != 1 || static_cast<std::size_t>(array.shape(0)) != count)
        throw py::value_error(std::string(name) + " is not a one-dimensional array of the loans' length");
    return array.data();
}

} // namespace

PYBIND11_MODULE(_vermada, module)
{
    module.doc() = "The C interface of libvermada, for the vermada package.";
    // Status codes exposed for the package to compare with the first element of each returned
    // tuple.
    module.attr("OK") = static_cast<int>(VERMADA_OK);
    module.attr("NO_RESULT") = static_cast<int>(VERMADA_NO_RESULT);
    module.attr("INVALID_ARGUMENT") = static_cast<int>(VERMADA_INVALID_ARGUMENT);

    module.def("version", [] { return std::string(vermada_version()); });

    module.def("calculate", [](const std::string& principal, const std::string& rate, const std::string& term,
                                int periodsPerYear, char separator) {
        const Outcome outcome;
        // Outputs start at zero, so a failed call still puts a defined value in the tuple.
        long long cents = 0;
        // Lengths are passed with the data, so the whole string is read, embedded NULs included.
        const int status = vermada_calculate_n(principal.data(), principal.size(), rate.data(), rate.size(),
                                               term.data(), term.size(), periodsPerYear, separator, &cents,
                                               outcome.get());
        return outcome.Said(status, py::int_(cents));
    });

    module.def("instalments", [](const py::array_t<double, py::array::c_style>& principal,
                                  const py::array_t<double, py::array::c_style>& rate,
                                  const py::array_t<double, py::array::c_style>& term,
                                  const py::array_t<int, py::array::c_style>& periodsPerYear,
                                  py::array_t<std::int64_t, py::array::c_style>& cents,
                                  py::array_t<std::uint8_t, py::array::c_style>& hasResult) {
        const auto count = static_cast<std::size_t>(principal.size());
        const double* p = Elements(principal, count, "principal");
        const double* r = Elements(rate, count, "rate_percent");
        const double* t = Elements(term, count, "term_years");
        const int* m = Elements(periodsPerYear, count, "periods_per_year");
        Elements(cents, count, "cents");
        Elements(hasResult, count, "has_result");
        // cents is handed over as long long; the static_assert below holds that this matches
        // int64.
        auto* out = reinterpret_cast<long long*>(cents.mutable_data());
        auto* has = hasResult.mutable_data();
        static_assert(sizeof(long long) == sizeof(std::int64_t));
        // From here no Python object is touched, so other threads run during the batch; no outcome
        // is kept, and only the status is returned.
        py::gil_scoped_release released;
        return vermada_instalments(count, p, r, t, m, out, has, nullptr);
    });

    module.def("read_number", [](const std::string& text, char separator) {
        const Outcome outcome;
        double value = 0;
        const int status = vermada_entry_value(VERMADA_RATE, text.data(), text.size(), separator, &value,
                                               outcome.get());
        return outcome.Said(status, py::float_(value));
    });

    module.def("parse_amount", [](const std::string& text, char separator) -> py::object {
        long long cents = 0;
        // c_str would cut the text at an embedded NUL and parse only a prefix, so such text gives
        // None, as does any failed parse.
        if (text.find('\0') != std::string::npos ||
            vermada_parse_amount(text.c_str(), separator, &cents) != VERMADA_OK)
            return py::none();
        return py::int_(cents);
    });

    module.def("amount_advice", [](char separator) {
        char text[256];
        vermada_amount_advice(separator, text, sizeof text);
        return std::string(text);
    });

    module.def("format_amount", [](long long cents) {
        char text[VERMADA_AMOUNT_SIZE];
        vermada_format_amount(cents, text, sizeof text);
        return std::string(text);
    });

    module.def("solve_principal", [](long long instalmentCents, const std::string& rate, const std::string& term,
                                      int periodsPerYear, char separator) {
        const Outcome outcome;
        long long units = 0;
        const int status = vermada_solve_principal(instalmentCents, rate.c_str(), term.c_str(), periodsPerYear,
                                                   separator, &units, outcome.get());
        return outcome.Said(status, py::int_(units));
    });

    module.def("solve_rate", [](long long instalmentCents, const std::string& principal, const std::string& term,
                                 int periodsPerYear, char separator) {
        const Outcome outcome;
        // Starts empty, so py::str always finds a terminated string.
        char rate[VERMADA_RATE_SIZE] = "";
        const int status = vermada_solve_rate(instalmentCents, principal.c_str(), term.c_str(), periodsPerYear,
                                              separator, rate, sizeof rate, outcome.get());
        return outcome.Said(status, py::str(rate));
    });

    module.def("solve_term", [](long long instalmentCents, const std::string& principal, const std::string& rate,
                                 int periodsPerYear, char separator) {
        const Outcome outcome;
        long long payments = 0, last = 0;
        const int status = vermada_solve_term(instalmentCents, principal.c_str(), rate.c_str(), periodsPerYear,
                                              separator, &payments, &last, outcome.get());
        return outcome.Said(status, py::make_tuple(payments, last));
    });

    // No constructor is bound, so Python gets Table objects only from table and table_at_payment.
    py::class_<Table>(module, "Table")
        .def_property_readonly("rows", &Table::Rows)
        .def_property_readonly("has_dates", &Table::HasDates)
        .def("totals", &Table::Totals)
        .def("saving", &Table::Saving)
        .def("columns", &Table::Columns)
        .def("text", &Table::Text);

    module.def("table", [](const std::string& principal, const std::string& rate, const std::string& term,
                           int periodsPerYear, char separator, std::optional<long long> extraCents,
                           std::optional<std::string> firstPayment) {
        const Outcome outcome;
        vermada_table* table = nullptr;
        // An absent extra payment and an absent first payment are passed as null pointers, which
        // vermada_table_new reads as not given.
        const int status = vermada_table_new(&table, principal.c_str(), rate.c_str(), term.c_str(), periodsPerYear,
                                             separator, extraCents ? &*extraCents : nullptr, OrNull(firstPayment),
                                             outcome.get());
        return Made(status, table, outcome);
    });

    module.def("table_at_payment", [](long long paymentCents, const std::string& principal, const std::string& rate,
                                      int periodsPerYear, char separator, std::optional<std::string> firstPayment) {
        const Outcome outcome;
        vermada_table* table = nullptr;
        const int status = vermada_table_at_payment(&table, paymentCents, principal.c_str(), rate.c_str(),
                                                    periodsPerYear, separator, OrNull(firstPayment), outcome.get());
        return Made(status, table, outcome);
    });
}
