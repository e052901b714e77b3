/*
 * Adapts plain strings to the entry reader: each given text becomes a TextField that ReadEntries
 * reads as it would a real field, and CollectedMessages gathers the messages into a vector. Both
 * reading functions append the error report, when there is one, after the entry messages, so one
 * list tells why a run stopped.
 */
#include "text_entries.h"

#include "calc/text_to_number.h"

namespace vermada::runs {

TextsRead ReadTextEntries(const EntryTexts& texts, std::string_view decimalSeparator)
{
    TextsRead read;
    // The fields live here for the whole ReadEntries call because fields keeps pointers to them;
    // an absent text gets no field.
    std::optional<TextField> principal, rate, term;
    EntryFields fields;
    if (texts.principal)
        fields.principal = &principal.emplace(*texts.principal);
    if (texts.rate)
        fields.rate = &rate.emplace(*texts.rate);
    if (texts.term)
        fields.term = &term.emplace(*texts.term);
    CollectedMessages messages(read.messages);
    read.values = ReadEntries(fields, messages, decimalSeparator);
    if (read.values.errorReport)
        read.messages.push_back(*read.values.errorReport);
    return read;
}

TextsRead ReadNumberEntries(const EntryNumbers& numbers)
{
    TextsRead read;
    CollectedMessages messages(read.messages);
    read.values = ReadEntryNumbers(numbers, messages);
    if (read.values.errorReport)
        read.messages.push_back(*read.values.errorReport);
    return read;
}

std::optional<RatePerInstalment> RateAsTyped(std::string_view text, std::string_view decimalSeparator,
                                             int periodsPerYear)
{
    // The text is parsed again rather than taken from the entry's value, so the rate stays exactly
    // as typed.
    const auto typed = TextToDecimal(text, decimalSeparator);
    if (!typed)
        return std::nullopt;
    return RatePerInstalment(*typed, periodsPerYear);
}

} // namespace vermada::runs
