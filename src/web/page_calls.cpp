/*
 * Turns the page's texts into engine runs, and each run's outcome into one JSON text. Each
 * exported function first parses what it can refuse before running anything, so a bad option is
 * reported with the parameter it came from. ScheduleJson and PaymentScheduleJson run the table
 * through a lambda that OptionRefused may call again with one option dropped. That finds which
 * option caused a refusal that has no entry messages. TableJson, AnswerJson and the smaller
 * builders write their keys in a fixed order, and a refused table keeps every key that a made one
 * has.
 */
#include "page_calls.h"

#include "chart_scales.h"
#include "json_text.h"

#include "calc/instalment.h"
#include "calc/money_text.h"
#include "calc/payment_dates.h"
#include "runs/answer_words.h"
#include "runs/loan_run.h"
#include "runs/schedule_lines.h"
#include "runs/schedule_text.h"
#include "runs/solve_run.h"
#include "runs/text_entries.h"
#include "os/decimal_separator.h"
#include "window/application_title.h"
#include "window/calculate_outcome.h"
#include "window/contrast.h"
#include "window/form.h"
#include "window/label_fit.h"

#include <charconv>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace vermada::web {
namespace {

using runs::Entry;

// The field a message about an entry moves the focus to.
std::string_view FieldOf(Entry entry)
{
    // Only Term breaks out of the switch, so Term and any value the switch does not list both name
    // edTerm.
    switch (entry) {
    case Entry::Principal:
        return "edPrincipal";
    case Entry::Rate:
        return "edRate";
    case Entry::Term:
        break;
    }
    return "edTerm";
}

// Each message with the field it moves the focus to; the error report,
// after the entry messages, moves it nowhere.
std::string MessagesJson(const std::vector<std::string>& messages, const std::vector<Entry>& focusMoves)
{
    std::string json = "[";
    // Message i pairs with focus move i. With three messages and two moves, the third message gets
    // field "" and so moves the focus nowhere.
    for (std::size_t i = 0; i < messages.size(); ++i) {
        if (i != 0)
            json += ',';
        json += JsonObject()
                    .AddString("text", messages[i])
                    .AddString("field", i < focusMoves.size() ? FieldOf(focusMoves[i]) : "")
                    .Text();
    }
    return json + ']';
}

std::string_view KindName(form::ControlKind kind)
{
    // PushButton and any kind the switch does not list fall through to "button".
    switch (kind) {
    case form::ControlKind::Label:
        return "label";
    case form::ControlKind::Edit:
        return "edit";
    case form::ControlKind::RadioButton:
        return "radio";
    case form::ControlKind::PushButton:
        break;
    }
    return "button";
}

std::string ControlJson(const form::Control& c)
{
    // Every control gets the same members in the same order. rightEdge is 0 for any kind but a
    // label, so the page can read that member on each control.
    return JsonObject()
        .AddString("name", c.name)
        .AddString("kind", KindName(c.kind))
        .AddNumber("left", c.left)
        .AddNumber("top", c.top)
        .AddNumber("width", c.width)
        .AddNumber("height", c.height)
        .AddString("caption", c.caption)
        .AddNumber("tag", c.tag)
        .AddNumber("tabOrder", c.tabOrder)
        .AddBool("enabled", c.enabled)
        .AddBool("wraps", form::WrapsItsText(c))
        .AddString("labelFor", c.buddy)
        .AddString("accessibleName", form::AccessibleName(c))
        .AddString("description", c.description)
        .AddNumber("designOrder", c.designOrder)
        // where a label's text must end, in the form's units
        .AddNumber("rightEdge", c.kind == form::ControlKind::Label ? window::RightEdgeOf(c) : 0)
        .Text();
}

// The names of the columns, in the order of a row's cells.
std::string ColumnsJson(const Schedule& schedule)
{
    std::string json = "[";
    // Columns the schedule lacks are skipped with the same HasColumn test RowsJson uses, so name i
    // here labels cell i of every row.
    for (const auto column : runs::kColumns) {
        if (!runs::HasColumn(schedule, column))
            continue;
        if (json.size() > 1)
            json += ',';
        AppendJsonString(json, runs::ColumnName(column));
    }
    return json + ']';
}

// Each row an array of its cells in the order of ColumnsJson, as the
// table's text writes them: a long table stays compact.
std::string RowsJson(const Schedule& schedule)
{
    std::string rows = "[";
    rows.reserve(static_cast<std::size_t>(schedule.totals.rows) * 64); // a row's cells take about that
    // Lines of any kind but Row are skipped, so only the table's rows reach the array.
    runs::ForEachScheduleLine(schedule, [&](const runs::ScheduleLine& line) {
        if (line.kind != runs::LineKind::Row)
            return;
        // After the opening bracket the size is 1, so every row but the first starts with a comma.
        rows += rows.size() > 1 ? ",[" : "[";
        bool first = true;
        for (const auto column : runs::kColumns) {
            if (!runs::HasColumn(schedule, column))
                continue;
            // first keeps the comma off the first kept cell, which is not the first entry of
            // kColumns when that column is skipped.
            if (!first)
                rows += ',';
            first = false;
            AppendJsonString(rows, line[column]);
        }
        rows += ']';
    });
    return rows + ']';
}

std::string TotalJson(const ScheduleTotals& totals)
{
    // Counts go out as numbers and amounts as FormatInstalment's text, so no cents reach the page
    // unformatted.
    return JsonObject()
        .AddNumber("payments", totals.rows)
        .AddString("payment", FormatInstalment(totals.paymentCents))
        .AddString("interest", FormatInstalment(totals.interestCents))
        .AddString("principal", FormatInstalment(totals.principalCents))
        .Text();
}

// What paying more saves has no principal: it is the same.
std::string SavedJson(const ScheduleSaving& saved)
{
    // paymentsText gives the saved count in words from SavedPaymentsText, beside the count as a
    // number.
    return JsonObject()
        .AddNumber("payments", saved.rows)
        .AddString("paymentsText", runs::SavedPaymentsText(saved.rows))
        .AddString("payment", FormatInstalment(saved.paymentCents))
        .AddString("interest", FormatInstalment(saved.interestCents))
        .Text();
}

// The parameter a refused table is refused for; none where it is the loan.
using RefusedFor = std::optional<std::string_view>;

// The table, its words, its CSV and its chart's scales; `extraCents` where
// each payment was asked to be that much more.
std::string TableJson(const std::vector<std::string>& messages, const std::vector<Entry>& focusMoves,
                      const std::variant<Schedule, Refusal>& table, std::string_view decimalSeparator,
                      int periodsPerYear, std::optional<std::int64_t> extraCents = std::nullopt,
                      RefusedFor refusedFor = std::nullopt)
{
    // Messages come first in both shapes, so a refusal still carries any entry messages.
    JsonObject json;
    json.Add("messages", MessagesJson(messages, focusMoves));
    // A refused table keeps every key of a made one, filled with empty arrays, an empty csv and
    // nulls, so the page reads one shape. "refused" is the parameter's name as a JSON string, or
    // null.
    if (const auto* refusal = std::get_if<Refusal>(&table)) {
        return json.AddString("refusal", refusal->reason)
            .Add("refused", refusedFor ? JsonString(*refusedFor) : "null")
            .Add("columns", "[]")
            .Add("rows", "[]")
            .Add("total", "null")
            .Add("saved", "null")
            .Add("summary", "null")
            .Add("extraSummary", "null")
            .AddString("csv", "")
            .Add("chart", "null")
            .Text();
    }
    // From here the variant holds a Schedule. saved is written only when the schedule has a
    // saving, and extraSummary only when extraCents was given.
    const auto& schedule = std::get<Schedule>(table);
    return json.Add("refusal", "null")
        .Add("refused", "null")
        .Add("columns", ColumnsJson(schedule))
        .Add("rows", RowsJson(schedule))
        .Add("total", TotalJson(schedule.totals))
        .Add("saved", schedule.saved ? SavedJson(*schedule.saved) : "null")
        .AddString("summary", runs::TableSummary(schedule))
        .Add("extraSummary", extraCents ? JsonString(runs::ExtraSummary(schedule, *extraCents)) : "null")
        .AddString("csv", runs::ScheduleText(schedule, runs::CsvFormatFor(decimalSeparator)))
        .Add("chart", ChartJson(schedule, periodsPerYear))
        .Text();
}

std::string RefusedTable(std::string_view reason, RefusedFor refusedFor = std::nullopt)
{
    // TableJson's refused branch reads neither the separator nor the periods per year, so "." and
    // 0 change nothing there; no messages or focus moves go out.
    return TableJson({}, {}, Refusal{std::string(reason)}, ".", 0, std::nullopt, refusedFor);
}

// A table refused with options that it would have had without one of
// them is refused for that one: a first payment too late for its last
// row, an extra payment beyond the cents' range.  Tried only once refused.
RefusedFor OptionRefused(const runs::ScheduleOutcome& outcome, const runs::TableOptions& options,
                         const std::function<runs::ScheduleOutcome(const runs::TableOptions&)>& run)
{
    // A made table needs no blame, and a refusal that comes with entry messages is about the
    // entries, so neither case triggers a rerun.
    if (!std::holds_alternative<Refusal>(outcome.table) || !outcome.messages.empty())
        return std::nullopt;
    // made reruns the same loan with other options and reports only whether a Schedule came out.
    const auto made = [&run](const runs::TableOptions& with) {
        return std::holds_alternative<Schedule>(run(with).table);
    };
    // The date is tested first, with the extra kept. If the rerun without the date makes a table,
    // the date is to blame: a first payment too late for the last row gives "firstPayment". Only
    // if that rerun is also refused is the extra dropped, with the date kept. Each test costs one
    // more run.
    if (options.firstPayment && made({options.extraCents, std::nullopt}))
        return "firstPayment";
    if (options.extraCents && made({std::nullopt, options.firstPayment}))
        return "extra";
    return std::nullopt;
}

// The amount as ParseMoney reads it, or what is wrong with it.
std::variant<std::int64_t, std::string> Amount(std::string_view text, std::string_view what,
                                               std::string_view decimalSeparator)
{
    // ParseMoney gives cents, or nothing for a text it cannot read. The message then names the
    // field by `what` and adds the advice for this separator.
    if (const auto cents = ParseMoney(text, decimalSeparator))
        return *cents;
    return "the " + std::string(what) + " is not an amount: " + AmountAdvice(decimalSeparator);
}

// An empty text is no date, unless one is `required`.
std::variant<std::optional<std::chrono::year_month_day>, std::string> FirstPayment(std::string_view text,
                                                                                     bool required = false)
{
    // Without required, an empty text returns the empty optional, meaning no first payment. With
    // required, the empty text goes to ParseIsoDate like any other text.
    if (text.empty() && !required)
        return std::optional<std::chrono::year_month_day>{};
    // A parsed date returns as a present optional. A text ParseIsoDate refuses gets a message
    // naming the accepted range.
    if (const auto date = ParseIsoDate(text))
        return date;
    return "the first payment's date is not a date from " + PaymentDateRangeText();
}

std::string Unanswered(std::string_view reason)
{
    // Uses the same three keys as SolveJson's answer, with no messages and a null answer, so the
    // page reads refusals and answers alike.
    return JsonObject().Add("messages", "[]").Add("answer", "null").AddString("reason", reason).Text();
}

// The answer by what it is: a principal in whole units (at most 2^53, so
// exact as a JavaScript number), a rate as it is typed, or the payments
// and the last one, with how long they last in words.
std::string AnswerJson(const runs::SolveAnswer& answer, int periodsPerYear, std::string_view decimalSeparator)
{
    JsonObject json;
    // The alternatives are tested in turn, units first and then a rate. Whatever is left is read
    // as a PaymentTerm.
    if (const auto* principal = std::get_if<runs::BorrowableUnits>(&answer)) {
        json.AddNumber("principal", principal->units);
    } else if (const auto* rate = std::get_if<DecimalRate>(&answer)) {
        json.AddString("rate", FormatRate(*rate, decimalSeparator));
    } else {
        const auto& term = std::get<PaymentTerm>(answer);
        json.AddNumber("payments", term.payments)
            .AddString("last", FormatInstalment(term.lastCents))
            .AddString("words", runs::TermAnswerWords(term, periodsPerYear));
    }
    return json.Text();
}

std::optional<window::Rgb> ColourOf(std::string_view hex)
{
    // Only "#" plus six hex digits passes. "#1a2B3c" gives 26, 43 and 60. "#1a2b3" fails the
    // length test, and "1a2b3c4" fails the "#" test.
    if (hex.size() != 7 || hex[0] != '#')
        return std::nullopt;
    std::uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const char* first = hex.data() + 1 + 2 * i;
        // Base-16 from_chars must consume both characters of the pair. "#1g2b3c" stops after the
        // 1, so end falls short and the colour is refused.
        const auto [end, error] = std::from_chars(first, first + 2, channels[i], 16);
        if (error != std::errc{} || end != first + 2)
            return std::nullopt;
    }
    return window::Rgb{channels[0], channels[1], channels[2]};
}

std::string HexOf(window::Rgb colour)
{
    // Always lowercase, with two digits per channel even below 16: Rgb 10, 11, 12 gives "#0a0b0c",
    // which ColourOf reads back unchanged.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex = "#";
    for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
        hex += kHex[channel >> 4];
        hex += kHex[channel & 0xF];
    }
    return hex;
}

} // namespace

std::string FormJson()
{
    const auto& w = form::kWindow;
    std::string controls = "[";
    for (const auto& c : form::kControls) {
        if (controls.size() > 1)
            controls += ',';
        controls += ControlJson(c);
    }
    // The window, the checked option, the font and the title are written before the controls. The
    // font's pixelHeight is kFontHeight negated, so its sign is opposite to the constant's.
    return JsonObject()
        .Add("window", JsonObject()
                           .AddString("name", w.name)
                           .AddString("caption", w.caption)
                           .AddNumber("left", w.left)
                           .AddNumber("top", w.top)
                           .AddNumber("clientWidth", w.clientWidth)
                           .AddNumber("clientHeight", w.clientHeight)
                           .Text())
        .AddString("checkedOption", form::kCheckedOption)
        .Add("font", JsonObject()
                         .AddString("face", form::kFontFace)
                         .AddNumber("pixelHeight", -form::kFontHeight)
                         .AddNumber("lineHeight", form::kLineHeight)
                         .Text())
        .AddString("applicationTitle", window::kProgramName)
        .Add("controls", controls + ']')
        .Text();
}

std::string DecimalSeparatorFor(const std::string& candidate) { return locale::UsableOrFullStop(candidate); }

std::string CalculateJson(const std::string& principal, const std::string& rate, const std::string& term,
                          int periodsPerYear, const std::string& decimalSeparator)
{
    std::vector<std::string> messages;
    // The three texts are wrapped as fields, and the sink collects the command's messages into
    // `messages` while it runs. MessagesJson must therefore come after CalculateCommand.
    runs::TextField principalField(principal), rateField(rate), termField(term);
    runs::CollectedMessages sink(messages);
    const auto run =
        runs::CalculateCommand({principalField, rateField, termField}, periodsPerYear, sink, decimalSeparator);
    // OutcomeOf maps the run to ShowResult, ReportError or something else; anything else reaches
    // the page as "clear" with an empty text.
    const auto outcome = window::OutcomeOf(run);
    JsonObject json;
    json.Add("messages", MessagesJson(messages, run.entries.focusMoves));
    if (const auto* shown = std::get_if<window::ShowResult>(&outcome))
        return json.AddString("outcome", "result").AddString("text", shown->text).Text();
    if (const auto* report = std::get_if<window::ReportError>(&outcome))
        return json.AddString("outcome", "error").AddString("text", report->text).Text();
    return json.AddString("outcome", "clear").AddString("text", "").Text();
}

std::string GreyedTextColour(const std::string& foreground, const std::string& background)
{
    const auto ink = ColourOf(foreground), paper = ColourOf(background);
    // If ColourOf cannot read either colour, the answer is the empty text and no colour is
    // computed.
    if (!ink || !paper)
        return "";
    return HexOf(window::LegibleGreyedText(*ink, *paper));
}

std::string ScheduleJson(const std::string& principal, const std::string& rate, const std::string& term,
                         int periodsPerYear, const std::string& decimalSeparator, const std::string& extra,
                         const std::string& firstPayment, const std::string& asked)
{
    // An unknown option name is refused before any parsing, and no parameter is named.
    if (!asked.empty() && asked != "extra" && asked != "firstPayment")
        return RefusedTable("no such option: extra or firstPayment");
    std::optional<std::int64_t> extraCents;
    // The extra is parsed when it is given or when it is asked for. An asked-for extra with an
    // empty text also goes through Amount, and is refused for "extra" unless ParseMoney reads it.
    if (!extra.empty() || asked == "extra") {
        const auto amount = Amount(extra, "extra payment", decimalSeparator);
        if (const auto* problem = std::get_if<std::string>(&amount))
            return RefusedTable(*problem, "extra");
        extraCents = std::get<std::int64_t>(amount);
    }
    // The date is required only when it is the asked option.
    const auto first = FirstPayment(firstPayment, asked == "firstPayment");
    if (const auto* problem = std::get_if<std::string>(&first))
        return RefusedTable(*problem, "firstPayment");
    const runs::TableOptions options{extraCents, std::get<0>(first)};
    // run captures every entry by reference and takes only the options, so OptionRefused can rerun
    // the same loan with one option dropped.
    const auto run = [&](const runs::TableOptions& with) {
        return runs::RunSchedule(principal, rate, term, periodsPerYear, decimalSeparator, with);
    };
    const auto outcome = run(options);
    // extraCents is passed on so a made table gets its extra summary. OptionRefused reruns nothing
    // unless this outcome is a refusal without messages.
    return TableJson(outcome.messages, outcome.focusMoves, outcome.table, decimalSeparator, periodsPerYear,
                     extraCents, OptionRefused(outcome, options, run));
}

std::string PaymentScheduleJson(const std::string& principal, const std::string& rate, int periodsPerYear,
                                const std::string& decimalSeparator, const std::string& payment,
                                const std::string& firstPayment)
{
    // Here the payment is always required, so an empty one is refused for "payment" unless
    // ParseMoney reads it; the first payment stays optional.
    const auto amount = Amount(payment, "payment", decimalSeparator);
    if (const auto* problem = std::get_if<std::string>(&amount))
        return RefusedTable(*problem, "payment");
    const auto first = FirstPayment(firstPayment);
    if (const auto* problem = std::get_if<std::string>(&first))
        return RefusedTable(*problem, "firstPayment");
    // This table has no extra, so OptionRefused can only ever name firstPayment.
    const runs::TableOptions options{std::nullopt, std::get<0>(first)};
    // with.extraCents is ignored, and only the date varies between runs. The payment comes from
    // the amount already checked above.
    const auto run = [&](const runs::TableOptions& with) {
        return runs::RunPaymentSchedule(principal, rate, periodsPerYear, decimalSeparator,
                                        std::get<std::int64_t>(amount), with.firstPayment);
    };
    const auto outcome = run(options);
    return TableJson(outcome.messages, outcome.focusMoves, outcome.table, decimalSeparator, periodsPerYear,
                     std::nullopt, OptionRefused(outcome, options, run));
}

std::string SolveJson(const std::string& question, const std::string& amount, const std::string& first,
                      const std::string& second, int periodsPerYear, const std::string& decimalSeparator)
{
    // An unknown question is answered with the list of question names, and nothing runs.
    const auto asked = runs::QuestionNamed(question);
    if (!asked)
        return Unanswered("no such question: " + runs::QuestionNameList());
    // The amount is called a payment when the term is asked and an instalment otherwise, and its
    // refusal message uses that word.
    const auto cents = Amount(amount, asked == runs::Question::Term ? "payment" : "instalment", decimalSeparator);
    if (const auto* problem = std::get_if<std::string>(&cents))
        return Unanswered(*problem);
    const auto outcome =
        runs::RunSolve(*asked, std::get<std::int64_t>(cents), first, second, periodsPerYear, decimalSeparator);
    JsonObject json;
    json.Add("messages", MessagesJson(outcome.messages, outcome.focusMoves));
    // Each of answer and reason is written, or set to null, on its own, depending on whether the
    // outcome has it.
    json.Add("answer", outcome.answer ? AnswerJson(*outcome.answer, periodsPerYear, decimalSeparator) : "null");
    json.Add("reason", outcome.reason ? JsonString(*outcome.reason) : "null");
    return json.Text();
}

} // namespace vermada::web
