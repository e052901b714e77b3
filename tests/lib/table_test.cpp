// The repayment table through the C interface: made, walked, copied into a
// buffer, written out, and refused with its reason.

#include "vermada/vermada.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A C struct has no comparison of its own.
static bool operator==(const vermada_row& a, const vermada_row& b)
{
    // Every field is compared, dates included, so a row that differs only in its date also fails.
    return a.number == b.number && a.year == b.year && a.month == b.month && a.day == b.day &&
           a.payment_cents == b.payment_cents && a.interest_cents == b.interest_cents &&
           a.principal_cents == b.principal_cents && a.balance_cents == b.balance_cents;
}

namespace {

struct TableFree {
    void operator()(vermada_table* table) const { vermada_table_free(table); }
};
using Table = std::unique_ptr<vermada_table, TableFree>;
struct OutcomeFree {
    void operator()(vermada_outcome* outcome) const { vermada_outcome_free(outcome); }
};
using Outcome = std::unique_ptr<vermada_outcome, OutcomeFree>;

// Made always uses '.' and no outcome, and it checks for OK. The table it returns is owned by the
// caller and freed when the handle goes.
Table Made(const char* principal, const char* rate, const char* term, int perYear, const long long* extra = nullptr,
           const char* firstPayment = nullptr)
{
    vermada_table* table = nullptr;
    EXPECT_EQ(vermada_table_new(&table, principal, rate, term, perYear, '.', extra, firstPayment, nullptr), VERMADA_OK);
    return Table(table);
}

std::vector<vermada_row> Walked(const vermada_table* table)
{
    std::vector<vermada_row> rows;
    EXPECT_EQ(vermada_table_each_row(
                  table,
                  [](void* context, const vermada_row* row) {
                      // The row is copied by value, so the vector keeps no pointer handed over by
                      // the walk.
                      static_cast<std::vector<vermada_row>*>(context)->push_back(*row);
                      // Returning 0 continues the walk. A nonzero return stops it, as
                      // ACallbackStopsTheWalk shows.
                      return 0;
                  },
                  &rows),
              VERMADA_OK);
    return rows;
}

// The text is sized in two calls. A null, zero-size buffer gives BUFFER_TOO_SMALL together with
// the length. The second call gets one extra byte for the NUL, and the resize then drops it.
std::string TextOf(const vermada_table* table, int format)
{
    std::size_t length = 0;
    EXPECT_EQ(vermada_table_text(table, format, nullptr, 0, &length), VERMADA_BUFFER_TOO_SMALL);
    std::string text(length + 1, '\0');
    EXPECT_EQ(vermada_table_text(table, format, text.data(), text.size(), &length), VERMADA_OK);
    text.resize(length);
    return text;
}

TEST(CTable, RowsWalkedAndCopiedAreTheTables)
{
    const auto table = Made("100000", "6", "30", 12);
    EXPECT_EQ(vermada_table_rows(table.get()), 360);
    // Without a first payment date the table has no dates, and each row's year, month and day are
    // 0.
    EXPECT_EQ(vermada_table_has_dates(table.get()), 0);
    const auto rows = Walked(table.get());
    ASSERT_EQ(rows.size(), 360u);
    // The first row's interest is 10000000 cents at 0.5% a month, which is 50000. The principal
    // share is 59956 − 50000 = 9956, leaving a balance of 10000000 − 9956 = 9990044.
    EXPECT_TRUE((rows.front() == vermada_row{1, 0, 0, 0, 59956, 50000, 9956, 9990044}));
    // The last row pays only what is left, 59013, which brings the balance to 0.
    EXPECT_TRUE((rows.back() == vermada_row{360, 0, 0, 0, 59013, 294, 58719, 0}));

    std::size_t count = 0;
    // A buffer of 359 rows is too small. count still reports the 360 needed, so the caller can
    // resize and copy again.
    std::vector<vermada_row> copied(359);
    EXPECT_EQ(vermada_table_copy_rows(table.get(), copied.data(), copied.size(), &count), VERMADA_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 360u);
    copied.resize(count);
    EXPECT_EQ(vermada_table_copy_rows(table.get(), copied.data(), copied.size(), &count), VERMADA_OK);
    EXPECT_TRUE(copied == rows);

    vermada_totals totals{};
    EXPECT_EQ(vermada_table_totals(table.get(), &totals), VERMADA_OK);
    EXPECT_EQ(totals.rows, 360);
    // Payments are interest plus principal: 11583217 + 10000000 = 21583217.
    EXPECT_EQ(totals.payment_cents, 21583217);
    EXPECT_EQ(totals.interest_cents, 11583217);
    EXPECT_EQ(totals.principal_cents, 10000000);
    vermada_saving saving{};
    // Without an extra payment there is no saving to report.
    EXPECT_EQ(vermada_table_saving(table.get(), &saving), VERMADA_NO_RESULT);
}

TEST(CTable, ExtraPaymentsAndDates)
{
    const long long extra = 10000;
    const auto table = Made("100000", "6", "30", 12, &extra, "2024-01-31");
    const auto rows = Walked(table.get());
    ASSERT_EQ(rows.size(), 252u);
    // With 100.00 extra, each payment is 59956 + 10000 = 69956. Row 2's interest is 9980044 ×
    // 0.005 = 49900.22, which becomes 49900. From a first payment on 2024-01-31, the second
    // payment falls on February 29.
    EXPECT_TRUE((rows[0] == vermada_row{1, 2024, 1, 31, 69956, 50000, 19956, 9980044}));
    EXPECT_TRUE((rows[1] == vermada_row{2, 2024, 2, 29, 69956, 49900, 20056, 9959988}));
    EXPECT_EQ(vermada_table_has_dates(table.get()), 1);
    vermada_saving saving{};
    EXPECT_EQ(vermada_table_saving(table.get(), &saving), VERMADA_OK);
    // The 252-row table saves 360 − 252 = 108 rows. The payment and interest savings are equal
    // because the principal repaid is the same.
    EXPECT_EQ(saving.rows, 108);
    EXPECT_EQ(saving.payment_cents, 3989657);
    EXPECT_EQ(saving.interest_cents, 3989657);
}

TEST(CTable, AtAPayment)
{
    vermada_table* made = nullptr;
    // A payment of 1000.00 a month, dated from 2024-01-31, clears the loan in 139 rows. The last
    // row is in July 2035.
    EXPECT_EQ(vermada_table_at_payment(&made, 100000, "100000", "6", 12, '.', "2024-01-31", nullptr), VERMADA_OK);
    const Table table(made);
    const auto rows = Walked(table.get());
    ASSERT_EQ(rows.size(), 139u);
    EXPECT_TRUE((rows.back() == vermada_row{139, 2035, 7, 31, 97573, 485, 97088, 0}));
}

TEST(CTable, TextAndCsvAsTheCommandLineWritesThem)
{
    // 1000 at 12% over one year, paid monthly. The first interest is 1000 × 1% = 10.00, so 78.85
    // of the 88.85 payment goes to principal.
    const auto table = Made("1000", "12", "1", 12);
    const std::string text = TextOf(table.get(), VERMADA_FORMAT_TEXT);
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
              "number payment interest principal balance\n"
              "     1   88.85    10.00     78.85  921.15\n");
    // The total line adds the columns: 66.19 + 1000.00 = 1066.19.
    EXPECT_EQ(text.substr(text.rfind("total") - 1), " total 1066.19    66.19   1000.00\n");
    // The decimal-comma CSV separates fields with ';', writes decimals with ',' and ends each line
    // with CRLF.
    const std::string csv = TextOf(table.get(), VERMADA_FORMAT_CSV_DECIMAL_COMMA);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n2;")), "number;payment;interest;principal;balance\r\n1;88,85;10,00;78,85;921,15");
    EXPECT_EQ(TextOf(table.get(), VERMADA_FORMAT_CSV).substr(0, 16), "number,payment,i");

    // written in pieces, the same bytes
    std::string pieces;
    // Writing in pieces must give exactly the bytes that the buffered text gives.
    EXPECT_EQ(vermada_table_write(
                  table.get(), VERMADA_FORMAT_TEXT,
                  [](void* context, const char* piece, std::size_t size) {
                      static_cast<std::string*>(context)->append(piece, size);
                      return 0;
                  },
                  &pieces),
              VERMADA_OK);
    EXPECT_EQ(pieces, text);
    // Format 3 is none of the formats, so it is an argument fault.
    EXPECT_EQ(vermada_table_text(table.get(), 3, nullptr, 0, nullptr), VERMADA_INVALID_ARGUMENT);
}

TEST(CTable, ACallbackStopsTheWalk)
{
    const auto table = Made("100000", "6", "30", 12);
    int seen = 0;
    EXPECT_EQ(vermada_table_each_row(
                  table.get(),
                  [](void* context, const vermada_row*) { return ++*static_cast<int*>(context) == 3 ? 1 : 0; }, &seen),
              VERMADA_STOPPED);
    EXPECT_EQ(seen, 3);
    // a long table is written in more than one piece, and stopped after the first
    const auto daily = Made("100000", "6", "30", 365);
    int pieces = 0;
    EXPECT_EQ(vermada_table_write(
                  daily.get(), VERMADA_FORMAT_CSV,
                  [](void* context, const char*, std::size_t) { return ++*static_cast<int*>(context) == 1 ? 1 : 0; },
                  &pieces),
              VERMADA_STOPPED);
    EXPECT_EQ(pieces, 1);
}

TEST(CTable, RefusedWithTheReason)
{
    const struct {
        const char *principal, *rate, *term, *firstPayment;
        const long long* extra;
        int status;
        const char* reason;
    } cases[] = {
        {"1000", "0", "1", nullptr, nullptr, VERMADA_NO_RESULT, "the loan has no instalment"},
        {"1000", "", "1", nullptr, nullptr, VERMADA_NO_RESULT,
         "an entry has a message: Enter please nonzero value for Rate"},
        {"100000", "6", "8334", nullptr, nullptr, VERMADA_NO_RESULT, "more than 100000 instalments"},
        {"1000", "12", "1", "9999-12-01", nullptr, VERMADA_NO_RESULT, "payment 12 would fall after 9999-12-31"},
        {"1000", "12", "1", "2024-02-30", nullptr, VERMADA_INVALID_ARGUMENT,
         "the first payment '2024-02-30' is not a date YYYY-MM-DD from 1900-01-01 to 9999-12-31"},
    };
    for (const auto& c : cases) {
        const Outcome outcome(vermada_outcome_new());
        int notATable = 0;
        // The table pointer starts out non-null, so the check below shows that every refusal sets
        // it to null.
        auto* table = reinterpret_cast<vermada_table*>(&notATable); // to be overwritten
        EXPECT_EQ(vermada_table_new(&table, c.principal, c.rate, c.term, 12, '.', c.extra, c.firstPayment,
                                    outcome.get()),
                  c.status)
            << c.reason;
        EXPECT_EQ(table, nullptr);
        EXPECT_STREQ(vermada_outcome_reason(outcome.get()), c.reason);
    }
    const Outcome outcome(vermada_outcome_new());
    vermada_table* table = nullptr;
    // Paying at a fixed amount is refused like the term question when the payment is below the
    // monthly interest of 500.00.
    EXPECT_EQ(vermada_table_at_payment(&table, 40000, "100000", "6", 12, '.', nullptr, outcome.get()),
              VERMADA_NO_RESULT);
    EXPECT_STREQ(vermada_outcome_reason(outcome.get()),
                 "a payment of 400.00 never clears the loan: the interest alone is 500.00 per instalment");
    // A null table is an argument fault.
    EXPECT_EQ(vermada_table_each_row(nullptr, nullptr, nullptr), VERMADA_INVALID_ARGUMENT);
}

} // namespace
