/*
 * Checks how a schedule is written out as aligned text and as CSV. CSV records end in CRLF and use
 * commas, or semicolons when amounts carry a decimal comma. A field holding the delimiter, a quote
 * or a line break is quoted, and the total's balance is left empty. ParseCsv and ParseText split
 * the output back into cells so the two formats compare cell for cell. WrittenInPieces records how
 * WriteSchedule hands a long table to its callback in pieces of about 64 KiB.
 */
#include "runs/loan_run.h"
#include "runs/schedule_text.h"

#include "calc/payment_dates.h"
#include "calc/text_to_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vermada::runs {
namespace {

// What the callback received: the joined text, the count of calls and the size of each piece.
struct Chunks {
    std::string text;
    int writes = 0;
    std::vector<std::size_t> pieces; // the size of each
};

Chunks WrittenInPieces(const Schedule& schedule, ScheduleFormat format)
{
    Chunks out;
    // Each call appends its piece, so text holds the whole table only once WriteSchedule returns.
    WriteSchedule(schedule, format, [&out](std::string_view piece) {
        out.text.append(piece);
        ++out.writes;
        out.pieces.push_back(piece.size());
    });
    return out;
}

std::string Written(const Schedule& schedule, ScheduleFormat format) { return ScheduleText(schedule, format); }

// A refused loan fails the expectation, and std::get then throws bad_variant_access, ending the
// test.
Schedule ScheduleOf(std::string_view principal, std::string_view rate, std::string_view term, int perYear)
{
    auto outcome = RunSchedule(principal, rate, term, perYear, ".");
    EXPECT_TRUE(std::holds_alternative<Schedule>(outcome.table)) << principal << ' ' << rate;
    return std::get<Schedule>(std::move(outcome.table));
}

using Records = std::vector<std::vector<std::string>>;

// The fields of each CRLF-ended record; a bare LF or a missing CRLF at the
// end fails the test.  No field here is quoted.
Records ParseCsv(std::string_view csv, char delimiter = ',')
{
    Records records;
    while (!csv.empty()) {
        // Each pass takes one record up to its CRLF; text left without one is reported and
        // dropped.
        const std::size_t end = csv.find("\r\n");
        if (end == std::string_view::npos) {
            ADD_FAILURE() << "a record without CRLF: " << csv.substr(0, 80);
            break;
        }
        const std::string_view record = csv.substr(0, end);
        // A bare LF inside a record fails the test.
        EXPECT_EQ(record.find('\n'), std::string_view::npos);
        std::vector<std::string> fields;
        // Splits at each delimiter; when none is left, substr takes the rest, so a trailing
        // delimiter gives a final empty field. For example, "total,320.00,220.00,100.00," gives
        // five fields.
        for (std::size_t start = 0;;) {
            const std::size_t comma = record.find(delimiter, start);
            fields.emplace_back(record.substr(start, comma - start));
            if (comma == std::string_view::npos)
                break;
            start = comma + 1;
        }
        records.push_back(std::move(fields));
        // Skips the record and its two CRLF characters.
        csv.remove_prefix(end + 2);
    }
    return records;
}

// The cells of each line of the aligned text, split at runs of spaces.
Records ParseText(std::string_view text)
{
    Records lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        std::vector<std::string> cells;
        // Leading spaces from right alignment are skipped; find_first_not_of from npos returns
        // npos, which ends the loop after the last cell.
        for (std::size_t start = line.find_first_not_of(' '); start != std::string_view::npos;) {
            const std::size_t space = line.find(' ', start);
            cells.emplace_back(line.substr(start, space - start));
            start = line.find_first_not_of(' ', space);
        }
        lines.push_back(std::move(cells));
        // A last line without a newline is taken whole.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// 100 at 50 % yearly with a 10.00 instalment: each instalment is below the interest, so rows 1 and
// 2 repay negative principal and the balance grows until row 3 clears it.
TEST(ScheduleCsv, HeaderRowsAndTotalWithAnEmptyBalance)
{
    // an instalment below the interest, for negative amounts
    const auto table = MakeSchedule(100, RatePerInstalment(*TextToDecimal("50", "."), 1), 3, 1000);
    ASSERT_TRUE(std::holds_alternative<Schedule>(table));
    // The total record leaves its balance field empty but keeps the delimiter before it.
    EXPECT_EQ(Written(std::get<Schedule>(table), ScheduleFormat::Csv),
              "number,payment,interest,principal,balance\r\n"
              "1,10.00,50.00,-40.00,140.00\r\n"
              "2,10.00,70.00,-60.00,200.00\r\n"
              "3,300.00,100.00,200.00,0.00\r\n"
              "total,320.00,220.00,100.00,\r\n");
}

TEST(ScheduleCsv, WithADecimalCommaSemicolonsBetweenCellsAndCommasInAmounts)
{
    const auto table = MakeSchedule(100, RatePerInstalment(*TextToDecimal("50", "."), 1), 3, 1000);
    ASSERT_TRUE(std::holds_alternative<Schedule>(table));
    // With a decimal comma the delimiter becomes a semicolon, so the amounts need no quoting.
    EXPECT_EQ(Written(std::get<Schedule>(table), ScheduleFormat::CsvDecimalComma),
              "number;payment;interest;principal;balance\r\n"
              "1;10,00;50,00;-40,00;140,00\r\n"
              "2;10,00;70,00;-60,00;200,00\r\n"
              "3;300,00;100,00;200,00;0,00\r\n"
              "total;320,00;220,00;100,00;\r\n");
}

TEST(ScheduleCsv, TheEntriesSeparatorChoosesTheFormat)
{
    // Only a separator of exactly one comma chooses the decimal-comma format; longer, multi-byte
    // and empty separators all give the plain one.
    EXPECT_EQ(CsvFormatFor(","), ScheduleFormat::CsvDecimalComma);
    for (const std::string_view other : {".", "'", ";", "\xd9\xab", "\xef\xbc\x8c", ",,", ""})
        EXPECT_EQ(CsvFormatFor(other), ScheduleFormat::Csv) << other;
}

// A field is quoted when it holds the delimiter, a quote, CR or LF, and each quote inside is
// doubled. For example, say "hi" becomes "say ""hi""", while a comma under a semicolon delimiter
// stays bare.
TEST(ScheduleCsv, FieldsWithTheDelimiterOrAQuoteAreQuoted)
{
    const struct {
        std::string_view field;
        char delimiter;
        std::string_view written;
    } cases[] = {
        {"1234,56", ';', "1234,56"},
        {"1234,56", ',', "\"1234,56\""},
        {"a;b", ';', "\"a;b\""},
        {"a;b", ',', "a;b"},
        {"say \"hi\"", ';', "\"say \"\"hi\"\"\""},
        {"\"", ',', "\"\"\"\""},
        {"two\r\nlines", ';', "\"two\r\nlines\""},
        {"lf\n", ',', "\"lf\n\""},
        {"", ';', ""},
        {"total", ',', "total"},
    };
    for (const auto& c : cases) {
        // Starting from "x" checks that the field is appended, not written over.
        std::string out = "x";
        AppendCsvField(out, c.field, c.delimiter);
        EXPECT_EQ(out, "x" + std::string(c.written)) << c.field << " with " << c.delimiter;
    }
}

// Five fields in every record, and each the text table's cell.
TEST(ScheduleCsv, TheTextTablesCellsCellForCell)
{
    const struct {
        const char *principal, *rate, *term;
        int perYear;
    } loans[] = {
        {"100000", "6", "30", 12},
        {"358943", "3", "8", 2},
        {"1000000000000", "7", "30", 12},
        {"1", "1", "1", 26},
        {"250000", "3.4999999999999999999999999999999999", "5", 365}, // 1825 rows: written in pieces
        {"92233720368547", "0.0001", "1", 1},
    };
    for (const auto& loan : loans) {
        const Schedule schedule = ScheduleOf(loan.principal, loan.rate, loan.term, loan.perYear);
        const Records csv = ParseCsv(Written(schedule, ScheduleFormat::Csv));
        Records text = ParseText(Written(schedule, ScheduleFormat::Text));
        // One record per row plus the header and the total.
        ASSERT_EQ(csv.size(), static_cast<std::size_t>(schedule.totals.rows) + 2) << loan.principal;
        ASSERT_EQ(text.size(), csv.size());
        for (const auto& record : csv)
            ASSERT_EQ(record.size(), 5u) << loan.principal;
        EXPECT_EQ(csv.back().back(), "");
        // The text's total line has no balance cell, so an empty one is added to match the CSV's
        // fifth field.
        ASSERT_EQ(text.back().size(), 4u); // no balance cell to pad
        text.back().push_back("");
        for (std::size_t i = 0; i < csv.size(); ++i)
            EXPECT_EQ(csv[i], text[i]) << loan.principal << ", line " << i;

        // with a decimal comma: the same cells, the amounts' mark a comma
        const Records commas = ParseCsv(Written(schedule, ScheduleFormat::CsvDecimalComma), ';');
        ASSERT_EQ(commas.size(), csv.size());
        for (std::size_t i = 0; i < csv.size(); ++i) {
            // Turning every dot into a comma gives the expected cells, since the header and
            // "total" hold no dot.
            std::vector<std::string> expected = csv[i];
            for (std::string& cell : expected)
                std::replace(cell.begin(), cell.end(), '.', ',');
            EXPECT_EQ(commas[i], expected) << loan.principal << ", line " << i;
        }
    }
}

TEST(ScheduleCsv, LongTablesAreWrittenInPiecesThatJoinUp)
{
    // 270 years at 365 a year is 98550 rows, enough to need many pieces.
    const Schedule schedule = ScheduleOf("1000000", "5", "270", 365); // 98550 rows
    const Chunks csv = WrittenInPieces(schedule, ScheduleFormat::Csv);
    const Chunks text = WrittenInPieces(schedule, ScheduleFormat::Text);
    EXPECT_GT(csv.writes, 10);
    EXPECT_GT(text.writes, 10);
    // each piece but the last as soon as it reaches 64 KiB: a line more at most
    for (const Chunks* written : {&csv, &text}) {
        ASSERT_FALSE(written->pieces.empty());
        // The last piece may be shorter. Every other one reaches 65536 bytes and passes it by less
        // than 100, so the writer hands over its buffer as soon as a line takes it to 64 KiB.
        for (std::size_t i = 0; i + 1 < written->pieces.size(); ++i) {
            EXPECT_GE(written->pieces[i], std::size_t{1} << 16) << "piece " << i;
            EXPECT_LT(written->pieces[i], (std::size_t{1} << 16) + 100) << "piece " << i;
        }
    }
    const Records records = ParseCsv(csv.text);
    // 98550 rows plus the header and the total.
    ASSERT_EQ(records.size(), 98552u);
    EXPECT_EQ(records.back(), (std::vector<std::string>{"total", "14500364.50", "13500364.50", "1000000.00", ""}));
    EXPECT_EQ(ParseText(text.text).back(), (std::vector<std::string>{"total", "14500364.50", "13500364.50", "1000000.00"}));
}

TEST(TableWithExtra, InCsvTheSavingsLineHasTheSameCells)
{
    // 1000 at 12 % monthly over 3 months with an instalment of 340.02.
    const auto loan = ScheduleLoanOf(1000, RatePerInstalment(*TextToDecimal("12", "."), 12), 3, 34002);
    ASSERT_TRUE(std::holds_alternative<ScheduleLoan>(loan));
    const auto table =
        TableWithExtra(std::get<ScheduleLoan>(loan), 20000,
                       PaymentDates{*ParseIsoDate("2024-01-31"), 12});
    ASSERT_TRUE(std::holds_alternative<Schedule>(table)) << std::get<Refusal>(table).reason;
    const std::string csv = ScheduleText(std::get<Schedule>(table), ScheduleFormat::CsvDecimalComma);
    // The extra 200.00 makes row 1 pay 540.02. Row 2 owes 469.98 plus 4.70 of interest, less than
    // that, so it pays 474.68 and clears the loan. The second date falls on 2024-02-29. The saved
    // line gives one payment fewer and 5.37 of interest saved.
    EXPECT_EQ(csv, "number;date;payment;interest;principal;balance\r\n"
                        "1;2024-01-31;540,02;10,00;530,02;469,98\r\n"
                        "2;2024-02-29;474,68;4,70;469,98;0,00\r\n"
                        "total;;1014,70;14,70;1000,00;\r\n"
                        "saved;;1 payment;5,37;;\r\n");
}

} // namespace
} // namespace vermada::runs
