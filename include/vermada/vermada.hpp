// vermada.hpp: libvermada for C++ (17 or later), header-only over the C
// interface of vermada.h: values, an Answer that holds the value or why
// there is none, and a table to iterate over.  What the library refuses
// comes back in the Answer; Value() on an empty one throws Refused.  Only
// running out of memory throws otherwise (std::bad_alloc).
#ifndef VERMADA_VERMADA_HPP
#define VERMADA_VERMADA_HPP

#include "vermada.h"

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vermada {

enum class Entry { Principal = VERMADA_PRINCIPAL, Rate = VERMADA_RATE, Term = VERMADA_TERM };

// An entry message as the window shows it, and the entry it moved the
// focus to.
struct Message {
    std::string text;
    Entry entry;
};

// No answer: the status (enum vermada_status) and the reason.
class Refused : public std::runtime_error {
public:
    Refused(int status, const std::string& reason) : std::runtime_error(reason), status_(status) {}
    int Status() const noexcept { return status_; }

private:
    int status_;
};

// An amount of money in whole cents.
struct Amount {
    long long cents = 0;

    // As the result is shown: "599.56", "-0.44".
    std::string Text() const
    {
        char text[VERMADA_AMOUNT_SIZE];
        vermada_format_amount(cents, text, sizeof text);
        return text;
    }
    friend bool operator==(Amount a, Amount b) { return a.cents == b.cents; }
    friend bool operator!=(Amount a, Amount b) { return a.cents != b.cents; }
};

namespace detail {

// The C interface's outcome, owned.
class Outcome {
public:
    Outcome() : outcome_(vermada_outcome_new())
    {
        if (!outcome_)
            throw std::bad_alloc();
    }
    vermada_outcome* get() const noexcept { return outcome_.get(); }

    std::vector<Message> Messages() const
    {
        std::vector<Message> messages;
        const std::size_t count = vermada_outcome_message_count(get());
        for (std::size_t i = 0; i < count; ++i)
            messages.push_back({vermada_outcome_message(get(), i), static_cast<Entry>(vermada_outcome_focus(get(), i))});
        return messages;
    }
    std::optional<std::string> ErrorReport() const
    {
        const char* report = vermada_outcome_error_report(get());
        return report ? std::optional<std::string>(report) : std::nullopt;
    }
    std::string Reason() const { return vermada_outcome_reason(get()); }

private:
    struct Free {
        void operator()(vermada_outcome* outcome) const noexcept { vermada_outcome_free(outcome); }
    };
    std::unique_ptr<vermada_outcome, Free> outcome_;
};

inline void ThrowIfNoMemory(int status)
{
    if (status == VERMADA_OUT_OF_MEMORY)
        throw std::bad_alloc();
}

// A NUL-terminated copy for the calls that take one.
inline std::string Terminated(std::string_view text) { return std::string(text); }

} // namespace detail

// The answer of a call, or the reason there is none, with the entry
// messages and the error report the call gave.
template <class T>
class Answer {
public:
    Answer(int status, const detail::Outcome& outcome, std::optional<T> value)
        : status_(status), value_(std::move(value)), messages_(outcome.Messages()),
          errorReport_(outcome.ErrorReport()), reason_(outcome.Reason())
    {
    }

    bool HasValue() const noexcept { return value_.has_value(); }
    explicit operator bool() const noexcept { return HasValue(); }
    // Throws Refused when there is none.
    const T& Value() const&
    {
        Check();
        return *value_;
    }
    T&& Value() &&
    {
        Check();
        return std::move(*value_);
    }
    const T& operator*() const& { return Value(); }
    const T* operator->() const { return &Value(); }

    int Status() const noexcept { return status_; }
    const std::vector<Message>& Messages() const noexcept { return messages_; }
    const std::optional<std::string>& ErrorReport() const noexcept { return errorReport_; }
    // Why there is no value; empty where there is one.
    const std::string& Reason() const noexcept { return reason_; }

private:
    void Check() const
    {
        if (!value_)
            throw Refused(status_, reason_);
    }

    int status_;
    std::optional<T> value_;
    std::vector<Message> messages_;
    std::optional<std::string> errorReport_;
    std::string reason_;
};

inline std::string Version() { return vermada_version(); }

// The window's Calculate Instalment over the entries' texts; an answer
// also after entry messages, where the window shows one.
inline Answer<Amount> Calculate(std::string_view principal, std::string_view rate, std::string_view term,
                                int periodsPerYear, char decimalSeparator = '.')
{
    detail::Outcome outcome;
    long long cents = 0;
    const int status = vermada_calculate_n(principal.data(), principal.size(), rate.data(), rate.size(),
                                           term.data(), term.size(), periodsPerYear, decimalSeparator, &cents,
                                           outcome.get());
    detail::ThrowIfNoMemory(status);
    return {status, outcome, status == VERMADA_OK ? std::optional<Amount>(Amount{cents}) : std::nullopt};
}

// The instalment from the numbers the entries would hold (vermada(3)).
inline Answer<Amount> Instalment(double principal, double ratePercent, double termYears, int periodsPerYear)
{
    detail::Outcome outcome;
    long long cents = 0;
    const int status = vermada_instalment(principal, ratePercent, termYears, periodsPerYear, &cents, outcome.get());
    detail::ThrowIfNoMemory(status);
    return {status, outcome, status == VERMADA_OK ? std::optional<Amount>(Amount{cents}) : std::nullopt};
}

// An amount as vermada-calc takes one: "599.56", "700".
inline std::optional<Amount> ParseAmount(std::string_view text, char decimalSeparator = '.')
{
    long long cents = 0;
    const int status = vermada_parse_amount(detail::Terminated(text).c_str(), decimalSeparator, &cents);
    detail::ThrowIfNoMemory(status);
    return status == VERMADA_OK ? std::optional<Amount>(Amount{cents}) : std::nullopt;
}

// The largest whole principal whose instalment is at most `instalment`.
inline Answer<long long> SolvePrincipal(Amount instalment, std::string_view rate, std::string_view term,
                                        int periodsPerYear, char decimalSeparator = '.')
{
    detail::Outcome outcome;
    long long units = 0;
    const int status = vermada_solve_principal(instalment.cents, detail::Terminated(rate).c_str(),
                                               detail::Terminated(term).c_str(), periodsPerYear, decimalSeparator,
                                               &units, outcome.get());
    detail::ThrowIfNoMemory(status);
    return {status, outcome, status == VERMADA_OK ? std::optional<long long>(units) : std::nullopt};
}

// The rate with the fewest decimals whose instalment is `instalment`, as
// it is typed with the separator.
inline Answer<std::string> SolveRate(Amount instalment, std::string_view principal, std::string_view term,
                                     int periodsPerYear, char decimalSeparator = '.')
{
    detail::Outcome outcome;
    char rate[VERMADA_RATE_SIZE];
    const int status = vermada_solve_rate(instalment.cents, detail::Terminated(principal).c_str(),
                                          detail::Terminated(term).c_str(), periodsPerYear, decimalSeparator, rate,
                                          sizeof rate, outcome.get());
    detail::ThrowIfNoMemory(status);
    return {status, outcome, status == VERMADA_OK ? std::optional<std::string>(rate) : std::nullopt};
}

// How long a loan takes at a payment.
struct Repayment {
    long long payments;
    Amount last; // what is owed at the last payment
};

// How many payments of `instalment` clear the loan.
inline Answer<Repayment> SolveTerm(Amount instalment, std::string_view principal, std::string_view rate,
                                     int periodsPerYear, char decimalSeparator = '.')
{
    detail::Outcome outcome;
    long long payments = 0, last = 0;
    const int status = vermada_solve_term(instalment.cents, detail::Terminated(principal).c_str(),
                                          detail::Terminated(rate).c_str(), periodsPerYear, decimalSeparator,
                                          &payments, &last, outcome.get());
    detail::ThrowIfNoMemory(status);
    return {status, outcome,
            status == VERMADA_OK ? std::optional<Repayment>(Repayment{payments, Amount{last}}) : std::nullopt};
}

using Row = vermada_row;
using Totals = vermada_totals;
using Saving = vermada_saving;

enum class Format {
    Text = VERMADA_FORMAT_TEXT,
    Csv = VERMADA_FORMAT_CSV,
    CsvDecimalComma = VERMADA_FORMAT_CSV_DECIMAL_COMMA,
};

// The repayment table: its rows to iterate over, its totals, and its text.
class Table {
public:
    using const_iterator = std::vector<Row>::const_iterator;

    const_iterator begin() const noexcept { return rows_.begin(); }
    const_iterator end() const noexcept { return rows_.end(); }
    std::size_t size() const noexcept { return rows_.size(); }
    const Row& operator[](std::size_t i) const { return rows_[i]; }
    const std::vector<Row>& Rows() const noexcept { return rows_; }

    bool HasDates() const noexcept { return vermada_table_has_dates(table_.get()) != 0; }
    Totals TotalsOf() const noexcept
    {
        Totals totals{};
        vermada_table_totals(table_.get(), &totals);
        return totals;
    }
    // What the extra payment saves; none without one.
    std::optional<Saving> SavingOf() const noexcept
    {
        Saving saving{};
        return vermada_table_saving(table_.get(), &saving) == VERMADA_OK ? std::optional<Saving>(saving)
                                                                          : std::nullopt;
    }

    // The text of vermada-calc --schedule, or its CSV.
    std::string Text(Format format = Format::Text) const
    {
        std::string text;
        Write(format, [&text](std::string_view piece) { text += piece; });
        return text;
    }
    // The same in pieces, for a long table on its way out; what `write`
    // throws comes out of Write.
    void Write(Format format, const std::function<void(std::string_view)>& write) const
    {
        struct Context {
            const std::function<void(std::string_view)>& write;
            std::exception_ptr thrown;
        } context{write, nullptr};
        const int status = vermada_table_write(
            table_.get(), static_cast<int>(format),
            [](void* c, const char* text, std::size_t size) {
                auto& context = *static_cast<Context*>(c);
                try {
                    context.write(std::string_view(text, size));
                    return 0;
                } catch (...) {
                    context.thrown = std::current_exception();
                    return 1;
                }
            },
            &context);
        if (context.thrown)
            std::rethrow_exception(context.thrown);
        detail::ThrowIfNoMemory(status);
        if (status != VERMADA_OK)
            throw Refused(status, vermada_status_text(status));
    }

    // The C interface's table, for the calls this class does not make.
    const vermada_table* Handle() const noexcept { return table_.get(); }

    // Takes the table over; its rows copied once.
    explicit Table(vermada_table* table) : table_(table)
    {
        rows_.resize(static_cast<std::size_t>(vermada_table_rows(table)));
        std::size_t count = 0;
        detail::ThrowIfNoMemory(vermada_table_copy_rows(table, rows_.data(), rows_.size(), &count));
    }

private:
    struct Free {
        void operator()(vermada_table* table) const noexcept { vermada_table_free(table); }
    };
    std::unique_ptr<vermada_table, Free> table_;
    std::vector<Row> rows_;
};

struct TableOptions {
    std::optional<Amount> extra;            // paid with every instalment
    std::optional<std::string> firstPayment; // "YYYY-MM-DD": a date for each row
};

// The table of vermada-calc --schedule.
inline Answer<Table> MakeTable(std::string_view principal, std::string_view rate, std::string_view term,
                               int periodsPerYear, char decimalSeparator = '.', const TableOptions& options = {})
{
    detail::Outcome outcome;
    vermada_table* table = nullptr;
    const long long extra = options.extra ? options.extra->cents : 0;
    const int status = vermada_table_new(&table, detail::Terminated(principal).c_str(),
                                         detail::Terminated(rate).c_str(), detail::Terminated(term).c_str(),
                                         periodsPerYear, decimalSeparator, options.extra ? &extra : nullptr,
                                         options.firstPayment ? options.firstPayment->c_str() : nullptr,
                                         outcome.get());
    detail::ThrowIfNoMemory(status);
    return {status, outcome, status == VERMADA_OK ? std::optional<Table>(Table(table)) : std::nullopt};
}

// The table at a given payment, as vermada-calc --schedule --payment.
inline Answer<Table> TableAtPayment(Amount payment, std::string_view principal, std::string_view rate,
                                    int periodsPerYear, char decimalSeparator = '.',
                                    const std::optional<std::string>& firstPayment = std::nullopt)
{
    detail::Outcome outcome;
    vermada_table* table = nullptr;
    const int status = vermada_table_at_payment(&table, payment.cents, detail::Terminated(principal).c_str(),
                                                detail::Terminated(rate).c_str(), periodsPerYear, decimalSeparator,
                                                firstPayment ? firstPayment->c_str() : nullptr, outcome.get());
    detail::ThrowIfNoMemory(status);
    return {status, outcome, status == VERMADA_OK ? std::optional<Table>(Table(table)) : std::nullopt};
}

} // namespace vermada

#endif // VERMADA_VERMADA_HPP
