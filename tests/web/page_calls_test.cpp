// The page's calls into the engine: the JSON the page renders, checked
// whole where it is short, against the engine's own texts where it is long.

#include "web/chart_scales.h"
#include "web/json_text.h"
#include "web/page_calls.h"

#include "calc/money_text.h"
#include "calc/payment_dates.h"
#include "runs/answer_words.h"
#include "runs/loan_run.h"
#include "runs/schedule_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace vermada::web {
namespace {

TEST(JsonText, EscapesWhatJsonMustAndKeepsTheRest)
{
    const struct {
        std::string text, json;
    } cases[] = {
        {"", R"("")"},
        {"599.56", R"("599.56")"},
        {"a \"b\" \\c", R"("a \"b\" \\c")"},
        {"252\t125.15", R"("252\u0009125.15")"},
        {std::string("\r\n\x01\x1f", 4), R"("\u000d\u000a\u0001\u001f")"},
        {"\xe2\x80\xaf 1\xc2\xa0" "000", "\"\xe2\x80\xaf 1\xc2\xa0" "000\""}, // UTF-8 as it is
        {"\x7f/", "\"\x7f/\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonString(c.text), c.json) << c.text;
    EXPECT_EQ(JsonStrings({}), "[]");
    // JsonStrings joins the quoted texts with commas and no spaces, and an empty list gives [].
    EXPECT_EQ(JsonStrings({"a", "\""}), R"(["a","\""])");
}

// CalculateJson gives each message with its entry's field name, then an outcome of "result",
// "clear" or "error" and its text. A faulty principal still calculates (an empty one gives 0.00),
// while a faulty rate or term, or a zero rate, clears the result. 1000 at 10% over one year with
// 365 payments a year gives 2.88 a payment.
TEST(PageCalculate, MessagesNameTheirFieldsThenTheOutcome)
{
    const struct {
        const char *principal, *rate, *term;
        int perYear;
        const char* separator;
        std::string json;
    } cases[] = {
        {"100000", "6", "30", 12, ".", R"({"messages":[],"outcome":"result","text":"599.56"})"},
        {"1000", "10", "1", 365, ".", R"({"messages":[],"outcome":"result","text":"2.88"})"},
        {"100000", "6,5", "30", 12, ",", R"({"messages":[],"outcome":"result","text":"632.07"})"},
        // the comma is no separator where the entries take "."
        {"100000", "6,5", "30", 12, ".",
         R"({"messages":[{"text":"Rate is invalid (enter digital value please).","field":"edRate"}],)"
         R"("outcome":"clear","text":""})"},
        {"", "", "", 1, ".",
         R"({"messages":[{"text":"Enter please nonzero value for Principal","field":"edPrincipal"},)"
         R"({"text":"Enter please nonzero value for Rate","field":"edRate"},)"
         R"({"text":"Enter please nonzero value for Term of Loan","field":"edTerm"}],"outcome":"clear","text":""})"},
        {"", "12", "1", 12, ".",
         R"({"messages":[{"text":"Enter please nonzero value for Principal","field":"edPrincipal"}],)"
         R"("outcome":"result","text":"0.00"})"},
        {"1000", "0", "1", 1, ".", R"({"messages":[],"outcome":"clear","text":""})"},
        // the error report leaves the run: the later entries are not read
        {"1e400", "abc", "", 1, ".", R"({"messages":[],"outcome":"error","text":"Floating point overflow."})"},
        {"100", "1e400", "-1", 1, ".",
         R"({"messages":[],"outcome":"error","text":"Floating point overflow."})"},
    };
    // Each case checks the whole JSON text, key order included.
    for (const auto& c : cases)
        EXPECT_EQ(CalculateJson(c.principal, c.rate, c.term, c.perYear, c.separator), c.json)
            << c.principal << ' ' << c.rate << ' ' << c.term;
}

TEST(PageCalculate, ANegativeEntryKeepsItsMessageAndCalculatesWithIt)
{
    // The -1 term draws the "positive" message yet is still used, so the instalment comes out as
    // -1000.00.
    EXPECT_EQ(CalculateJson("1000", "12", "-1", 1, "."),
              R"({"messages":[{"text":"Enter please positive value for Term of Loan","field":"edTerm"}],)"
              R"("outcome":"result","text":"-1000.00"})");
}

// Texts as a field holds them, NULs and all (the page hands over their
// UTF-8 bytes with a count): the entries trim codes 0 to 32, then read
// the text untrimmed.  The page's node suite asks its engine the same.
TEST(PageCalculate, EveryByteOfATextReachesTheEntries)
{
    using namespace std::string_literals;
    const std::string invalidTerm =
        R"({"messages":[{"text":"Term of Loan is invalid (enter digital value please).","field":"edTerm"}],)"
        R"("outcome":"clear","text":""})";
    const std::string emptyTerm =
        R"({"messages":[{"text":"Enter please nonzero value for Term of Loan","field":"edTerm"}],)"
        R"("outcome":"clear","text":""})";
    const std::string result = R"({"messages":[],"outcome":"result","text":"599.56"})";
    const struct {
        std::string term, json;
    } cases[] = {
        {"\0" "063,175"s, invalidTerm},
        {"\0"s, emptyTerm},
        {"30\0"s, invalidTerm},
        {"3\0" "0"s, invalidTerm},
        {"\x01\x1f\x20"s, emptyTerm},
        {"\x01" "30"s, invalidTerm},
        {"30\x1f"s, invalidTerm},
        {" 30 "s, result},
        {"\x7f"s, invalidTerm},
        {"\xc2\xa0" "30"s, invalidTerm},          // U+00A0
        {"\xef\xbb\xbf" "30"s, invalidTerm},     // U+FEFF
        {"30\xf0\x9f\x98\x80"s, invalidTerm},   // U+1F600
        {"30\xef\xbf\xbd"s, invalidTerm},        // a lone surrogate, read as U+FFFD
    };
    // Principal 100000 at 6% over 30 years of monthly payments gives 599.56. A term made only of
    // codes up to 32 counts as empty, " 30 " still reads as 30, and any other control byte, NUL or
    // non-ASCII byte makes the text invalid.
    for (const auto& c : cases)
        EXPECT_EQ(CalculateJson("100000", "6", c.term, 12, "."), c.json) << JsonString(c.term);
    // A NUL before the principal draws its message but the run still calculates, with 0.00 as for
    // an empty principal.
    EXPECT_EQ(CalculateJson("\0" "100000"s, "6", "30", 12, "."),
              R"({"messages":[{"text":"Principal is invalid (enter digital value please).","field":"edPrincipal"}],)"
              R"("outcome":"result","text":"0.00"})");
    // A faulty rate, unlike the principal, clears the outcome.
    EXPECT_EQ(CalculateJson("100000", "6\0"s, "30", 12, "."),
              R"({"messages":[{"text":"Rate is invalid (enter digital value please).","field":"edRate"}],)"
              R"("outcome":"clear","text":""})");
}

TEST(PageSchedule, RowsTotalAndCsvAreTheCommandLinesOwn)
{
    // 1000 at 12% over two yearly payments: the first interest is 120.00 of 1000 and the second
    // 63.40 of the remaining 528.30. The CSV ends every record with CRLF and leaves the total's
    // balance cell empty. Two years at one payment a year is not under two years, so the time axis
    // is in years.
    EXPECT_EQ(ScheduleJson("1000", "12", "2", 1, ".", "", "", ""),
              R"({"messages":[],"refusal":null,"refused":null,)"
              R"("columns":["number","payment","interest","principal","balance"],)"
              R"("rows":[["1","591.70","120.00","471.70","528.30"],["2","591.70","63.40","528.30","0.00"]],)"
              R"("total":{"payments":2,"payment":"1183.40","interest":"183.40","principal":"1000.00"},"saved":null,)"
              "\"summary\":\"2 payments of 591.70 \u00b7 total paid 1183.40 \u00b7 total interest 183.40\","
              R"("extraSummary":null,)"
              R"("csv":"number,payment,interest,principal,balance\u000d\u000a)"
              R"(1,591.70,120.00,471.70,528.30\u000d\u000a2,591.70,63.40,528.30,0.00\u000d\u000a)"
              R"(total,1183.40,183.40,1000.00,\u000d\u000a",)"
              R"("chart":{"start":"1000.00","balanceScale":["0.00","500.00","1000.00"],)"
              R"("paymentScale":["0.00","200.00","400.00"],"timeUnit":"years",)"
              R"("timeScale":[{"payments":0,"text":"0"},{"payments":1,"text":"1"},{"payments":2,"text":"2"}]}})");
    // Two payments a year give 6% a period and dates six months apart from the first date. The
    // extra 100 makes 388.60 a payment and ends the loan a payment early, saving 34.69 of
    // interest. Three payments span under two years, so the axis counts payments.
    EXPECT_EQ(ScheduleJson("1000", "12", "2", 2, ".", "100", "2024-01-31", "extra"),
              R"({"messages":[],"refusal":null,"refused":null,)"
              R"("columns":["number","date","payment","interest","principal","balance"],)"
              R"("rows":[["1","2024-01-31","388.60","60.00","328.60","671.40"],)"
              R"(["2","2024-07-31","388.60","40.28","348.32","323.08"],)"
              R"(["3","2025-01-31","342.46","19.38","323.08","0.00"]],)"
              R"("total":{"payments":3,"payment":"1119.66","interest":"119.66","principal":"1000.00"},)"
              R"("saved":{"payments":1,"paymentsText":"1 payment","payment":"34.69","interest":"34.69"},)"
              "\"summary\":\"3 payments of 388.60, the last 342.46 \u00b7 total paid 1119.66 \u00b7 total interest "
              "119.66 \u00b7 from 2024-01-31 to 2025-01-31\","
              R"("extraSummary":"With 100.00 more in each payment: 3 payments, the last on 2025-01-31: 1 fewer )"
              R"(payment and 34.69 less interest",)"
              R"("csv":"number,date,payment,interest,principal,balance\u000d\u000a)"
              R"(1,2024-01-31,388.60,60.00,328.60,671.40\u000d\u000a)"
              R"(2,2024-07-31,388.60,40.28,348.32,323.08\u000d\u000a)"
              R"(3,2025-01-31,342.46,19.38,323.08,0.00\u000d\u000a)"
              R"(total,,1119.66,119.66,1000.00,\u000d\u000asaved,,1 payment,34.69,,\u000d\u000a",)"
              R"("chart":{"start":"1000.00","balanceScale":["0.00","500.00","1000.00"],)"
              R"("paymentScale":["0.00","100.00","200.00","300.00"],"timeUnit":"payments",)"
              R"("timeScale":[{"payments":0,"text":"0"},{"payments":1,"text":"1"},{"payments":2,"text":"2"},)"
              R"({"payments":3,"text":"3"}]}})");
}

// The table's part of the JSON as the command line's RFC 4180 CSV has it:
// the header, a record a row, the total record and the record of what
// paying more saves, their cells found by the header's names.
std::string TableFromCsv(const std::string& csv)
{
    // Splits the CSV into records at each CRLF and each record into cells at every comma, taking
    // no account of quoting.
    std::vector<std::vector<std::string>> lines;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        std::vector<std::string> cells(1);
        for (const char c : csv.substr(at, end - at)) {
            if (c == ',')
                cells.emplace_back();
            else
                cells.back() += c;
        }
        lines.push_back(cells);
        at = end + 2;
    }
    const auto& header = lines.front();
    // A column missing from the header yields the text "no column" plus its name, which fails the
    // comparison instead of indexing out of range.
    const auto cell = [&header](const std::vector<std::string>& line, const std::string& column) {
        const auto at = std::find(header.begin(), header.end(), column);
        return at == header.end() ? std::string("no column ") + column : line[at - header.begin()];
    };
    // The rows are the records between the header and the first record whose first cell is
    // "total", so the payment count is that record's index less one.
    std::size_t total = 1;
    while (total < lines.size() && lines[total].front() != "total")
        ++total;
    std::string rows = "[";
    for (std::size_t i = 1; i < total; ++i)
        rows += (i > 1 ? "," : "") + JsonStrings(lines[i]);
    JsonObject json;
    // The rows are built as one text because each row is already a JSON array from JsonStrings.
    json.Add("columns", JsonStrings(header)).Add("rows", rows + ']');
    json.Add("total", JsonObject()
                          .AddNumber("payments", static_cast<std::int64_t>(total - 1))
                          .AddString("payment", cell(lines[total], "payment"))
                          .AddString("interest", cell(lines[total], "interest"))
                          .AddString("principal", cell(lines[total], "principal"))
                          .Text());
    // A record after the total can only be the savings record, written when an extra payment is
    // given.
    if (total + 1 < lines.size()) {
        // "saved", "N payments", and the interest saved, which is what the
        // payments saved come to
        const auto& saved = lines[total + 1];
        const std::string count = cell(saved, "payment");
        json.Add("saved", JsonObject()
                              .Add("payments", count.substr(0, count.find(' ')))
                              .AddString("paymentsText", count)
                              .AddString("payment", cell(saved, "interest"))
                              .AddString("interest", cell(saved, "interest"))
                              .Text());
    } else {
        // Without a savings record the key is still present, as JSON null.
        json.Add("saved", "null");
    }
    // The caller strips the outer braces so the pairs can be spliced into the expected page JSON.
    return json.Text();
}

// Each schedule is made once through runs::RunSchedule and once through the page call; everything
// before the chart must equal the table rebuilt from the plain CSV, the two summaries and the CSV
// in the separator's own format.
TEST(PageSchedule, ATablesCellsAndCsvAreTheCommandLinesToTheLastRow)
{
    const struct {
        const char *principal, *rate, *term, *separator;
        int perYear;
        const char *extra, *first;
    } cases[] = {
        {"100000", "6", "30", ".", 12, "", ""},
        {"250000", "3,25", "25", ",", 26, "", ""},
        {"1000000", "5", "270", ".", 365, "", ""},
        {"100000", "6", "30", ".", 12, "100", ""},
        {"5000", "7", "2", ".", 52, "", "2024-02-29"},
        {"1000", "12,5", "1", ",", 24, "100,5", "2026-01-31"},
    };
    for (const auto& c : cases) {
        // The options are parsed as the command line parses them, and whether an extra amount
        // results decides if an extra summary is expected.
        const auto extra = ParseMoney(c.extra, c.separator);
        const auto first = ParseIsoDate(c.first);
        const auto outcome =
            runs::RunSchedule(c.principal, c.rate, c.term, c.perYear, c.separator, {extra, first});
        ASSERT_TRUE(std::holds_alternative<Schedule>(outcome.table)) << c.principal;
        const auto& schedule = std::get<Schedule>(outcome.table);
        const std::string json =
            ScheduleJson(c.principal, c.rate, c.term, c.perYear, c.separator, c.extra, c.first, "");
        const std::string csv = runs::ScheduleText(schedule, runs::CsvFormatFor(c.separator));
        const std::string table = TableFromCsv(runs::ScheduleText(schedule, runs::ScheduleFormat::Csv));
        const std::string words =
            R"(,"summary":)" + JsonString(runs::TableSummary(schedule)) + R"(,"extraSummary":)" +
            (extra ? JsonString(runs::ExtraSummary(schedule, *extra)) : "null");
        // Only the text before the chart is compared, since the chart is checked on its own below.
        EXPECT_EQ(json.substr(0, json.find(R"(,"chart")")),
                  R"({"messages":[],"refusal":null,"refused":null,)" + table.substr(1, table.size() - 2) + words +
                      R"(,"csv":)" + JsonString(csv))
            << c.principal << ' ' << c.extra << ' ' << c.first;
    }
}

// Why, and the parameter it is refused for where it is not the loan.
TEST(PageSchedule, NoTableSaysWhyAndForWhichText)
{
    const std::string notAnAmount = "type the amount as digits, with at most two decimals, for example 1500 or "
                                    "1500.00 (no thousands separators or currency signs)";
    const std::string notADate = "the first payment's date is not a date from 1900-01-01 to 9999-12-31";
    // Each case gives the principal, the extra and first-date texts, the option asked for and the
    // separator, with the expected messages array, refusal text and refused option, that last
    // already in JSON form.
    const struct {
        const char *principal, *extra, *first, *asked, *separator;
        std::string messages, refusal, refused;
    } cases[] = {
        {"", "", "", "", ".", R"([{"text":"Enter please nonzero value for Principal","field":"edPrincipal"}])",
         "an entry has a message", "null"},
        {"x", "100", "2024-01-31", "extra", ".",
         R"([{"text":"Principal is invalid (enter digital value please).","field":"edPrincipal"}])",
         "an entry has a message", "null"},
        {"1000", "1.234", "", "", ".", "[]", "the extra payment is not an amount: " + notAnAmount, R"("extra")"},
        {"1000", "1.234", "", "firstPayment", ",", "[]",
         "the extra payment is not an amount: type the amount as digits, with at most two decimals, for example "
         "1500, 1500.00 or 1500,00 (no thousands separators or currency signs)",
         R"("extra")"},
        // asked for, an option must be there
        {"1000", "", "", "extra", ".", "[]", "the extra payment is not an amount: " + notAnAmount, R"("extra")"},
        {"1000", "", "", "firstPayment", ".", "[]", notADate, R"("firstPayment")"},
        {"1000", "", "2024-02-30", "", ".", "[]", notADate, R"("firstPayment")"},
        // refused only once the rows are made: for the option without which
        // the table would be there
        {"1000", "", "9999-06-30", "firstPayment", ".", "[]", "payment 12 would fall after 9999-12-31",
         R"("firstPayment")"},
        {"1000", "100", "9999-11-30", "extra", ".", "[]", "payment 6 would fall after 9999-12-31",
         R"("firstPayment")"},
        {"1000", "92233720368547758.07", "", "extra", ".", "[]",
         "the instalment plus the extra payment lies beyond the 64-bit range of cents", R"("extra")"},
        {"1000", "100", "", "dates", ".", "[]", "no such option: extra or firstPayment", "null"},
    };
    // With rate 12, term 1 and 12 payments a year the loan itself is sound, so each refusal comes
    // from the entries or the options. Every refusal empties the columns and rows, nulls the
    // total, saved, summaries and chart, and leaves the CSV empty.
    for (const auto& c : cases)
        EXPECT_EQ(ScheduleJson(c.principal, "12", "1", 12, c.separator, c.extra, c.first, c.asked),
                  R"({"messages":)" + c.messages + R"(,"refusal":")" + c.refusal + R"(","refused":)" + c.refused +
                      R"(,"columns":[],"rows":[],"total":null,"saved":null,"summary":null,"extraSummary":null,)"
                      R"("csv":"","chart":null})")
            << c.principal << ' ' << c.extra << ' ' << c.first << ' ' << c.asked;
    // the loan's own refusal, whatever the options
    EXPECT_EQ(ScheduleJson("1000", "0", "1", 12, ".", "100", "2024-01-31", "extra").substr(0, 73),
              R"({"messages":[],"refusal":"the loan has no instalment","refused":null,"col)");
}

TEST(PagePaymentSchedule, RunsUntilThePaymentClearsTheLoan)
{
    // The payment is fixed instead of a term: 600 against 1000 at 12% a year pays 120.00 interest
    // and 480.00 principal, leaving 520.00, and the last payment of 582.40 is that balance plus
    // its 62.40 interest.
    const std::string json = PaymentScheduleJson("1000", "12", 1, ".", "600", "");
    EXPECT_EQ(json.substr(0, json.find(R"(,"csv")")),
              R"({"messages":[],"refusal":null,"refused":null,)"
              R"("columns":["number","payment","interest","principal","balance"],)"
              R"("rows":[["1","600.00","120.00","480.00","520.00"],["2","582.40","62.40","520.00","0.00"]],)"
              R"("total":{"payments":2,"payment":"1182.40","interest":"182.40","principal":"1000.00"},"saved":null,)"
              "\"summary\":\"2 payments of 600.00, the last 582.40 \u00b7 total paid 1182.40 \u00b7 total interest "
              "182.40\",\"extraSummary\":null");
    const struct {
        const char *payment, *first;
        std::string refusal;
    } refused[] = {
        {"600,00", "", R"("refusal":"the payment is not an amount: type)"},
        {"600,00", "2024-02-30", R"("refused":"payment")"},
        {"600", "2024-02-30", R"("refused":"firstPayment")"},
        {"600", "9999-12-31", R"("refusal":"payment 2 would fall after 9999-12-31","refused":"firstPayment")"},
        {"100", "", R"("refusal":"a payment of 100.00 never clears the loan: the interest alone is 120.00 per )"
                    R"(instalment","refused":null)"},
    };
    for (const auto& c : refused)
        EXPECT_NE(PaymentScheduleJson("1000", "12", 1, ".", c.payment, c.first).find(c.refusal), std::string::npos)
            << c.payment << ' ' << c.first;
}

// RoundAmountsUpTo gives marks from 0 in one round step, none beyond the top. For example 194542
// steps by 50000 to 150000, 40000 steps by 10000 to the top itself, and 40001 steps by 20000. A
// top of zero or below gives only 0, and the largest int64 top still gets its step.
TEST(PageChart, AFewRoundAmountsUpToTheTop)
{
    const struct {
        std::int64_t top;
        std::vector<std::int64_t> amounts;
    } cases[] = {
        {35000000, {0, 10000000, 20000000, 30000000}},
        {10000000, {0, 5000000, 10000000}},
        {10000001, {0, 5000000, 10000000}},
        {194542, {0, 50000, 100000, 150000}},
        {40000, {0, 10000, 20000, 30000, 40000}},
        {40001, {0, 20000, 40000}},
        {3, {0, 1, 2, 3}},
        {1, {0, 1}},
        {0, {0}},
        {-5, {0}},
        // the step of the largest top int64 holds
        {9223372036854775807, {0, 5000000000000000000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundAmountsUpTo(c.top), c.amounts) << c.top;
}

// TimeAxisOf counts payments when the loan spans under two years and years otherwise: 24 monthly
// or 104 weekly payments are already years. In years each mark sits at a whole number of years'
// payments, as 60 monthly payments are 5 years, and the last mark never passes the last payment,
// so 253 stops at 240.
TEST(PageChart, TheTimeAxisInYearsOrInPaymentsUnderTwoYears)
{
    const struct {
        std::int64_t payments;
        int perYear;
        std::string unit;
        std::vector<std::int64_t> at;
        std::vector<std::string> texts;
    } cases[] = {
        {300, 12, "years", {0, 60, 120, 180, 240, 300}, {"0", "5", "10", "15", "20", "25"}},
        {360, 12, "years", {0, 120, 240, 360}, {"0", "10", "20", "30"}},
        {253, 12, "years", {0, 60, 120, 180, 240}, {"0", "5", "10", "15", "20"}},
        {99645, 365, "years", {0, 36500, 73000}, {"0", "100", "200"}},
        {24, 12, "years", {0, 12, 24}, {"0", "1", "2"}},
        {23, 12, "payments", {0, 5, 10, 15, 20}, {"0", "5", "10", "15", "20"}},
        {1, 1, "payments", {0, 1}, {"0", "1"}},
        {104, 52, "years", {0, 52, 104}, {"0", "1", "2"}},
        {3, 2, "payments", {0, 1, 2, 3}, {"0", "1", "2", "3"}},
    };
    for (const auto& c : cases) {
        const auto axis = TimeAxisOf(c.payments, c.perYear);
        EXPECT_EQ(axis.unit, c.unit) << c.payments << ' ' << c.perYear;
        std::vector<std::int64_t> at;
        std::vector<std::string> texts;
        for (const auto& mark : axis.marks) {
            at.push_back(mark.payments);
            texts.push_back(mark.text);
        }
        EXPECT_EQ(at, c.at) << c.payments << ' ' << c.perYear;
        EXPECT_EQ(texts, c.texts) << c.payments << ' ' << c.perYear;
    }
}

TEST(PageChart, StartsFromThePrincipalOfEachKindOfTable)
{
    // Keeps the text from the chart key to the end of the JSON.
    const auto chartOf = [](const std::string& json) { return json.substr(json.find(R"("chart":)")); };
    // The payment scale reaches 600.00 because the top is the 600 payment, and two yearly payments
    // make the axis yearly.
    EXPECT_EQ(chartOf(PaymentScheduleJson("1000", "12", 1, ".", "600", "")),
              R"("chart":{"start":"1000.00","balanceScale":["0.00","500.00","1000.00"],)"
              R"("paymentScale":["0.00","200.00","400.00","600.00"],"timeUnit":"years",)"
              R"("timeScale":[{"payments":0,"text":"0"},{"payments":1,"text":"1"},{"payments":2,"text":"2"}]}})");
    // 253 payments of 2145.42 with the extra, the last 1003.48
    EXPECT_EQ(chartOf(ScheduleJson("350000", "4,5", "25", 12, ",", "200", "", "extra")),
              R"("chart":{"start":"350000.00","balanceScale":["0.00","100000.00","200000.00","300000.00"],)"
              R"("paymentScale":["0.00","1000.00","2000.00"],"timeUnit":"years",)"
              R"("timeScale":[{"payments":0,"text":"0"},{"payments":60,"text":"5"},{"payments":120,"text":"10"},)"
              R"({"payments":180,"text":"15"},{"payments":240,"text":"20"}]}})");
}

// SolveJson gives the principal as a JSON number, the rate as text written with the separator, and
// the term as a count, last payment and words. 252 monthly payments are 21 years. An answer and a
// reason exclude each other, and entry messages leave both null.
TEST(PageSolve, AnswersTheThreeQuestions)
{
    const struct {
        const char *question, *amount, *first, *second;
        int perYear;
        const char* separator;
        std::string json;
    } cases[] = {
        {"principal", "599.56", "6", "30", 12, ".", R"({"messages":[],"answer":{"principal":100001},"reason":null})"},
        // just below 2^53, the largest principal searched: every digit of it
        {"principal", "54002710433354.41", "6", "30", 12, ".",
         R"({"messages":[],"answer":{"principal":9007199254740990},"reason":null})"},
        {"rate", "599.56", "100000", "30", 12, ".", R"({"messages":[],"answer":{"rate":"6"},"reason":null})"},
        {"rate", "599,5", "100000", "30", 12, ",", R"({"messages":[],"answer":{"rate":"5,9991"},"reason":null})"},
        {"term", "700", "100000", "6", 12, ".",
         R"({"messages":[],"answer":{"payments":252,"last":"125.15","words":"252 payments (21 years), the last 125.15"},)"
         R"("reason":null})"},
        {"term", "1", "100000", "6", 12, ".",
         R"({"messages":[],"answer":null,"reason":"a payment of 1.00 never clears the loan: the interest alone is 500.00 per instalment"})"},
        {"rate", "1000", "1000000000000", "30", 12, ".",
         R"({"messages":[],"answer":null,"reason":"360 instalments of 1000.00 pay back only 360000.00 of 1000000000000"})"},
        {"principal", "599.56", "", "-30", 12, ".",
         R"({"messages":[{"text":"Enter please nonzero value for Rate","field":"edRate"},)"
         R"({"text":"Enter please positive value for Term of Loan","field":"edTerm"}],"answer":null,"reason":null})"},
        {"rate", "599.56", "abc", "30", 12, ".",
         R"({"messages":[{"text":"Principal is invalid (enter digital value please).","field":"edPrincipal"}],)"
         R"("answer":null,"reason":null})"},
        {"principal", "12.345", "6", "30", 12, ".",
         R"x({"messages":[],"answer":null,"reason":"the instalment is not an amount: type the amount as digits, )x"
         R"x(with at most two decimals, for example 1500 or 1500.00 (no thousands separators or currency signs)"})x"},
        {"interest", "1", "6", "30", 12, ".",
         R"({"messages":[],"answer":null,"reason":"no such question: principal, rate or term"})"},
    };
    // Each case checks the whole JSON text.
    for (const auto& c : cases)
        EXPECT_EQ(SolveJson(c.question, c.amount, c.first, c.second, c.perYear, c.separator), c.json)
            << c.question << ' ' << c.amount;
}

TEST(PageForm, TheTableAsThePageBuildsIt)
{
    const std::string form = FormJson();
    // FormJson describes the window, the checked option, the font and the title before the
    // controls array.
    EXPECT_EQ(form.substr(0, form.find(R"(,"controls")")),
              R"({"window":{"name":"frmVermada","caption":"Zorvan Loan Repayment Calculator","left":456,"top":246,)"
              R"("clientWidth":252,"clientHeight":380},"checkedOption":"RadioButton1",)"
              R"("font":{"face":"MS Sans Serif","pixelHeight":11,"lineHeight":13},"applicationTitle":"Vermada")");
    const std::string rows[] = {
        R"({"name":"Label1","kind":"label","left":48,"top":22,"width":40,"height":13,"caption":"Principal",)"
        R"("tag":0,"tabOrder":-1,"enabled":true,"wraps":false,"labelFor":"edPrincipal","accessibleName":"",)"
        R"("description":"","designOrder":0,"rightEdge":104})",
        R"({"name":"Label2","kind":"label","left":16,"top":53,"width":81,"height":33,)"
        R"("caption":"Nominal Annual Interest Rate","tag":0,"tabOrder":-1,"enabled":true,"wraps":true,)"
        R"("labelFor":"edRate","accessibleName":"","description":"","designOrder":1,"rightEdge":104})",
        R"({"name":"edRate","kind":"edit","left":104,"top":59,"width":73,"height":21,"caption":"","tag":0,)"
        R"("tabOrder":1,"enabled":true,"wraps":false,"labelFor":"","accessibleName":"Nominal Annual Interest Rate",)"
        R"("description":"in %","designOrder":8,"rightEdge":0})",
        R"({"name":"edResult","kind":"edit","left":101,"top":345,"width":121,"height":21,"caption":"","tag":0,)"
        R"("tabOrder":3,"enabled":false,"wraps":false,"labelFor":"","accessibleName":"Instalment",)"
        R"("description":"","designOrder":10,"rightEdge":0})",
        R"({"name":"RadioButton10","kind":"radio","left":136,"top":270,"width":90,"height":17,"caption":"daily",)"
        R"("tag":365,"tabOrder":13,"enabled":true,"wraps":false,"labelFor":"","accessibleName":"daily",)"
        R"("description":"Instalment Period","designOrder":20,"rightEdge":0})",
        R"({"name":"btnCalculate","kind":"button","left":73,"top":304,"width":105,"height":25,)"
        R"("caption":"Calculate Instalment","tag":0,"tabOrder":14,"enabled":true,"wraps":false,"labelFor":"",)"
        R"("accessibleName":"Calculate Instalment","description":"","designOrder":21,"rightEdge":0}]})",
    };
    // Each control must be found after the previous one, which checks their order as well as their
    // text. A missing one leaves the position unmoved, so the rest are still checked.
    std::size_t at = 0;
    for (const auto& row : rows) {
        const std::size_t found = form.find(row, at);
        EXPECT_NE(found, std::string::npos) << row;
        if (found != std::string::npos)
            at = found + row.size(); // and in creation order
    }
}

// GreyedTextColour keeps a text colour already legible on the background, darkens #a0a0a0 to
// #6d6d6d on a light one and keeps it on a dark one.
TEST(PageColours, TheGreyedTextFromTheWindowsRule)
{
    EXPECT_EQ(GreyedTextColour("#6d6d6d", "#f0f0f0"), "#6d6d6d"); // legible already
    EXPECT_EQ(GreyedTextColour("#a0a0a0", "#f0f0f0"), "#6d6d6d");
    EXPECT_EQ(GreyedTextColour("#a0a0a0", "#202020"), "#a0a0a0");
    // Anything other than "#" and six hex digits gives an empty text.
    for (const char* bad : {"", "a0a0a0", "#a0a0a", "#a0a0a0a", "#g0a0a0", "#-1a0a0"})
        EXPECT_EQ(GreyedTextColour(bad, "#f0f0f0"), "") << bad;
}

TEST(PageSeparator, TheDesktopsRule)
{
    const struct {
        // Single "," and "." are kept, as is the two-byte UTF-8 candidate. Empty, "e", a digit, a
        // space or two characters fall back to ".".
        const char *candidate, *separator;
    } cases[] = {{",", ","}, {".", "."}, {"", "."}, {"e", "."}, {"5", "."}, {" ", "."}, {",,", "."},
                 {"\xd9\xab", "\xd9\xab"}};
    for (const auto& c : cases)
        EXPECT_EQ(DecimalSeparatorFor(c.candidate), c.separator) << c.candidate;
}

} // namespace
} // namespace vermada::web
