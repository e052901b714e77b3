// The page's calls into the engine: the JSON the page renders, checked
// whole where it is short, against the engine's own texts where it is long.

#include "web/json_text.h"
#include "web/page_calls.h"

#include "runs/loan_run.h"
#include "runs/schedule_text.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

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
    EXPECT_EQ(JsonStrings({"a", "\""}), R"(["a","\""])");
}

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
    for (const auto& c : cases)
        EXPECT_EQ(CalculateJson(c.principal, c.rate, c.term, c.perYear, c.separator), c.json)
            << c.principal << ' ' << c.rate << ' ' << c.term;
}

TEST(PageCalculate, ANegativeEntryKeepsItsMessageAndCalculatesWithIt)
{
    EXPECT_EQ(CalculateJson("1000", "12", "-1", 1, "."),
              R"({"messages":[{"text":"Enter please positive value for Term of Loan","field":"edTerm"}],)"
              R"("outcome":"result","text":"-1000.00"})");
}

TEST(PageSchedule, RowsTotalAndCsvAreTheCommandLinesOwn)
{
    EXPECT_EQ(ScheduleJson("1000", "12", "2", 1, ".", "", ""),
              R"({"messages":[],"refusal":null,)"
              R"("columns":["number","payment","interest","principal","balance"],)"
              R"("rows":[["1","591.70","120.00","471.70","528.30"],["2","591.70","63.40","528.30","0.00"]],)"
              R"("total":["total","1183.40","183.40","1000.00",""],"saved":null,)"
              R"("csv":"number,payment,interest,principal,balance\u000d\u000a)"
              R"(1,591.70,120.00,471.70,528.30\u000d\u000a2,591.70,63.40,528.30,0.00\u000d\u000a)"
              R"(total,1183.40,183.40,1000.00,\u000d\u000a"})");
    EXPECT_EQ(ScheduleJson("1000", "12", "2", 2, ".", "100", "2024-01-31"),
              R"({"messages":[],"refusal":null,)"
              R"("columns":["number","date","payment","interest","principal","balance"],)"
              R"("rows":[["1","2024-01-31","388.60","60.00","328.60","671.40"],)"
              R"(["2","2024-07-31","388.60","40.28","348.32","323.08"],)"
              R"(["3","2025-01-31","342.46","19.38","323.08","0.00"]],)"
              R"("total":["total","","1119.66","119.66","1000.00",""],)"
              R"("saved":["saved","","1 payment","34.69","",""],)"
              R"("csv":"number,date,payment,interest,principal,balance\u000d\u000a)"
              R"(1,2024-01-31,388.60,60.00,328.60,671.40\u000d\u000a)"
              R"(2,2024-07-31,388.60,40.28,348.32,323.08\u000d\u000a)"
              R"(3,2025-01-31,342.46,19.38,323.08,0.00\u000d\u000a)"
              R"(total,,1119.66,119.66,1000.00,\u000d\u000asaved,,1 payment,34.69,,\u000d\u000a"})");
}

TEST(PageSchedule, ALongTablesCsvIsTheCommandLinesByteForByte)
{
    const struct {
        const char *principal, *rate, *term, *separator;
        int perYear;
    } cases[] = {{"100000", "6", "30", ".", 12}, {"250000", "3,25", "25", ",", 26}, {"1000000", "5", "270", ".", 365}};
    for (const auto& c : cases) {
        const auto outcome = runs::RunSchedule(c.principal, c.rate, c.term, c.perYear, c.separator);
        ASSERT_TRUE(std::holds_alternative<Schedule>(outcome.table)) << c.principal;
        const auto& schedule = std::get<Schedule>(outcome.table);
        const std::string csv = ScheduleText(schedule, runs::CsvFormatFor(c.separator));
        const std::string json = ScheduleJson(c.principal, c.rate, c.term, c.perYear, c.separator, "", "");
        EXPECT_EQ(json.substr(json.rfind(R"(,"csv":)") + 7), JsonString(csv) + '}') << c.principal;
        // every row, the last one clearing the balance, and no more
        const std::string last = std::to_string(schedule.totals.rows);
        const std::size_t lastRow = json.find(R"([")" + last + R"(",)");
        ASSERT_NE(lastRow, std::string::npos) << c.principal;
        const std::size_t end = json.find(R"(","0.00"]],"total":["total",)", lastRow);
        EXPECT_NE(end, std::string::npos) << c.principal;
        EXPECT_EQ(json.find("],[", lastRow), std::string::npos) << c.principal;
    }
}

TEST(PageSchedule, NoTableSaysWhy)
{
    const struct {
        const char *principal, *rate, *term, *extra, *first, *separator;
        std::string messages, refusal;
    } cases[] = {
        {"", "12", "1", "", "", ".",
         R"([{"text":"Enter please nonzero value for Principal","field":"edPrincipal"}])", "an entry has a message"},
        {"1000", "0", "1", "", "", ".", "[]", "the loan has no instalment"},
        {"1000", "12", "1", "1.234", "", ".", "[]",
         "the extra payment is not an amount: type the amount as digits, with at most two decimals, for example "
         "1500 or 1500.00 (no thousands separators or currency signs)"},
        {"1000", "12", "1", "1.234", "", ",", "[]",
         "the extra payment is not an amount: type the amount as digits, with at most two decimals, for example "
         "1500, 1500.00 or 1500,00 (no thousands separators or currency signs)"},
        {"1000", "12", "1", "", "2024-02-30", ".", "[]",
         "the first payment's date is not a date from 1900-01-01 to 9999-12-31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScheduleJson(c.principal, c.rate, c.term, 12, c.separator, c.extra, c.first),
                  R"({"messages":)" + c.messages + R"(,"refusal":")" + c.refusal +
                      R"(","columns":[],"rows":[],"total":[],"saved":null,"csv":""})")
            << c.principal << ' ' << c.extra << ' ' << c.first;
}

TEST(PagePaymentSchedule, RunsUntilThePaymentClearsTheLoan)
{
    const std::string json = PaymentScheduleJson("1000", "12", 1, ".", "600", "");
    EXPECT_EQ(json.substr(0, json.find(R"(,"csv")")),
              R"({"messages":[],"refusal":null,)"
              R"("columns":["number","payment","interest","principal","balance"],)"
              R"("rows":[["1","600.00","120.00","480.00","520.00"],["2","582.40","62.40","520.00","0.00"]],)"
              R"("total":["total","1182.40","182.40","1000.00",""],"saved":null)");
    EXPECT_NE(PaymentScheduleJson("1000", "12", 1, ".", "600,00", "").find(R"("refusal":"the payment is not)"),
              std::string::npos);
}

TEST(PageSolve, AnswersTheThreeQuestions)
{
    const struct {
        const char *question, *amount, *first, *second;
        int perYear;
        const char* separator;
        std::string json;
    } cases[] = {
        {"principal", "599.56", "6", "30", 12, ".", R"({"messages":[],"answer":"100001","reason":null})"},
        {"rate", "599.56", "100000", "30", 12, ".", R"({"messages":[],"answer":"6","reason":null})"},
        {"rate", "599,5", "100000", "30", 12, ",", R"({"messages":[],"answer":"5,9991","reason":null})"},
        {"term", "700", "100000", "6", 12, ".", R"({"messages":[],"answer":"252\u0009125.15","reason":null})"},
        {"term", "1", "100000", "6", 12, ".",
         R"({"messages":[],"answer":null,"reason":"a payment of 1.00 never clears the loan: the interest alone is 500.00 per instalment"})"},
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
    for (const auto& c : cases)
        EXPECT_EQ(SolveJson(c.question, c.amount, c.first, c.second, c.perYear, c.separator), c.json)
            << c.question << ' ' << c.amount;
}

TEST(PageForm, TheTableAsThePageBuildsIt)
{
    const std::string form = FormJson();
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
    std::size_t at = 0;
    for (const auto& row : rows) {
        const std::size_t found = form.find(row, at);
        EXPECT_NE(found, std::string::npos) << row;
        if (found != std::string::npos)
            at = found + row.size(); // and in creation order
    }
}

TEST(PageColours, TheGreyedTextFromTheWindowsRule)
{
    EXPECT_EQ(GreyedTextColour("#6d6d6d", "#f0f0f0"), "#6d6d6d"); // legible already
    EXPECT_EQ(GreyedTextColour("#a0a0a0", "#f0f0f0"), "#6d6d6d");
    EXPECT_EQ(GreyedTextColour("#a0a0a0", "#202020"), "#a0a0a0");
    for (const char* bad : {"", "a0a0a0", "#a0a0a", "#a0a0a0a", "#g0a0a0", "#-1a0a0"})
        EXPECT_EQ(GreyedTextColour(bad, "#f0f0f0"), "") << bad;
}

TEST(PageSeparator, TheDesktopsRule)
{
    const struct {
        const char *candidate, *separator;
    } cases[] = {{",", ","}, {".", "."}, {"", "."}, {"e", "."}, {"5", "."}, {" ", "."}, {",,", "."},
                 {"\xd9\xab", "\xd9\xab"}};
    for (const auto& c : cases)
        EXPECT_EQ(DecimalSeparatorFor(c.candidate), c.separator) << c.candidate;
}

} // namespace
} // namespace vermada::web
