/*
 * Answers one loan question from two entry texts. RunSolve puts the texts into the entries that
 * EntriesGiven names for the question, reads them with ReadTextEntries, and stops with the
 * collected messages if reading produced any. Otherwise Answer calls SolvePrincipal, SolveRate or
 * SolveTerm, and the From overloads split each solver's variant into either an answer or a reason.
 * AnswerLine formats an answer for output, and QuestionNamed and QuestionNameList serve the
 * question names.
 */
#include "solve_run.h"

#include "text_entries.h"

#include "calc/instalment.h"
#include "calc/integer_text.h"
#include "calc/rate_per_instalment.h"
#include "calc/solve_principal.h"

namespace vermada::runs {
namespace {

// Every From overload sets exactly one of the two.
struct Answered {
    std::optional<SolveAnswer> answer;
    std::optional<std::string> reason;
};

Answered From(const std::variant<std::int64_t, Refusal>& principal)
{
    if (const auto* refusal = std::get_if<Refusal>(&principal))
        return {std::nullopt, refusal->reason};
    return {BorrowableUnits{std::get<std::int64_t>(principal)}, std::nullopt};
}

Answered From(const RateAnswer& rate, std::int64_t amountCents, std::string_view separator)
{
    if (const auto* refusal = std::get_if<Refusal>(&rate))
        return {std::nullopt, refusal->reason};
    // Besides a refusal or an exact rate, the rate solver can give the two nearest rates; the
    // reason names both with the instalments they give.
    if (const auto* nearest = std::get_if<NearestRates>(&rate))
        return {std::nullopt, "no rate gives an instalment of " + FormatInstalment(amountCents) + " exactly: " +
                                  FormatRate(nearest->below, separator) + " gives " +
                                  FormatInstalment(nearest->belowInstalmentCents) + " and " +
                                  FormatRate(nearest->above, separator) + " gives " +
                                  FormatInstalment(nearest->aboveInstalmentCents)};
    return {std::get<DecimalRate>(rate), std::nullopt};
}

Answered From(const std::variant<PaymentTerm, Refusal>& term)
{
    if (const auto* refusal = std::get_if<Refusal>(&term))
        return {std::nullopt, refusal->reason};
    return {std::get<PaymentTerm>(term), std::nullopt};
}

// values holds the numbers read from the texts; only those of the question's two given entries are
// used by each branch.
Answered Answer(Question question, std::int64_t amountCents, const EntriesRead& values, std::string_view rateText,
                int periodsPerYear, std::string_view separator)
{
    switch (question) {
    case Question::Principal:
        // The principal is found from the rate as a fraction and the term in years.
        return From(SolvePrincipal(amountCents, values.rateFraction, values.termYears, periodsPerYear));
    case Question::Rate:
        return From(SolveRate(amountCents, values.principalUnits, values.termYears, periodsPerYear), amountCents,
                    separator);
    case Question::Term:
        // Term goes on to the code after the switch, which also answers any other value.
        break;
    }
    // The rows take the rate as typed; the entry has read this text
    // already, so it follows the syntax.
    const auto typed = RateAsTyped(rateText, separator, periodsPerYear);
    // rateText is empty only if no rate text was given, which cannot happen for Term since
    // EntriesGiven(Term) includes Rate.
    if (!typed)
        return {std::nullopt, std::string(kRateNotTyped)};
    // The term is found from the principal and the typed rate, not from values.rateFraction.
    return From(SolveTerm(amountCents, values.principalUnits, *typed));
}

// Returns a reference so the caller assigns a text straight into the matching member.
std::optional<std::string_view>& TextOf(EntryTexts& texts, Entry entry)
{
    switch (entry) {
    case Entry::Principal:
        return texts.principal;
    case Entry::Rate:
        return texts.rate;
    case Entry::Term:
        break;
    }
    return texts.term;
}

// The two texts as the entries the question takes.
EntryTexts TextsGiven(Question question, std::string_view first, std::string_view second)
{
    // The entry asked for stays absent, so no field is made for it and it is not read.
    EntryTexts texts;
    const auto [firstEntry, secondEntry] = EntriesGiven(question);
    TextOf(texts, firstEntry) = first;
    TextOf(texts, secondEntry) = second;
    return texts;
}

} // namespace

std::optional<Question> QuestionNamed(std::string_view name)
{
    // An exact, case-sensitive match against each listed name.
    for (const auto& named : kQuestionNames)
        if (name == named.name)
            return named.question;
    return std::nullopt;
}

std::string QuestionNameList()
{
    std::string list;
    // A comma between names and " or " before the last: "principal, rate or term".
    for (std::size_t i = 0; i < kQuestionNames.size(); ++i) {
        if (i != 0)
            list += i + 1 == kQuestionNames.size() ? " or " : ", ";
        list += kQuestionNames[i].name;
    }
    return list;
}

std::pair<Entry, Entry> EntriesGiven(Question question)
{
    switch (question) {
    case Question::Principal:
        return {Entry::Rate, Entry::Term};
    case Question::Rate:
        return {Entry::Principal, Entry::Term};
    case Question::Term:
        break;
    }
    return {Entry::Principal, Entry::Rate};
}

SolveOutcome RunSolve(Question question, std::int64_t amountCents, std::string_view first, std::string_view second,
                      int periodsPerYear, std::string_view decimalSeparator)
{
    // first and second go to the entries in EntriesGiven order: for Rate, first is the principal
    // and second the term.
    const EntryTexts texts = TextsGiven(question, first, second);
    auto read = ReadTextEntries(texts, decimalSeparator);
    // Focus moves are kept even when messages stop the run, so a caller can move to the entry at
    // fault.
    SolveOutcome outcome{std::move(read.messages), std::move(read.values.focusMoves), std::nullopt, std::nullopt};
    // Any message, including an error report that ReadTextEntries appended, means no solver runs
    // and answer and reason stay empty.
    if (!outcome.messages.empty())
        return outcome; // the messages say why
    auto answered = Answer(question, amountCents, read.values, texts.rate.value_or(""), periodsPerYear,
                           decimalSeparator);
    outcome.answer = std::move(answered.answer);
    outcome.reason = std::move(answered.reason);
    return outcome;
}

std::string AnswerLine(const SolveAnswer& answer, std::string_view decimalSeparator)
{
    if (const auto* principal = std::get_if<BorrowableUnits>(&answer))
        return IntegerText(principal->units);
    if (const auto* rate = std::get_if<DecimalRate>(&answer))
        return FormatRate(*rate, decimalSeparator);
    const auto& term = std::get<PaymentTerm>(answer);
    // A term is two fields, the payment count and the last payment's amount text, joined by a TAB.
    return IntegerText(term.payments) + '\t' + FormatInstalment(term.lastCents);
}

} // namespace vermada::runs
