#pragma once
// The entries of a run over plain texts, for the command line and the
// page: no fields to focus, so the messages are collected and the focus
// moves recorded, to be shown afterwards.

#include "entries.h"

#include "calc/rate_per_instalment.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vermada::runs {

// A text as a field: the reading records where the focus would move.
class TextField final : public EntryField {
public:
    explicit TextField(std::string_view text) : text_(text) {}
    std::string_view Text() override { return text_; }
    void SetFocus() override {}

private:
    std::string_view text_;
};

class CollectedMessages final : public MessageSink {
public:
    explicit CollectedMessages(std::vector<std::string>& into) : into_(into) {}
    void ShowMessage(const std::string& text) override { into_.push_back(text); }

private:
    std::vector<std::string>& into_;
};

// The texts a run takes, as typed; those it does not take are absent.
struct EntryTexts {
    std::optional<std::string_view> principal, rate, term;
};

struct TextsRead {
    EntriesRead values;
    // The entry messages in the order shown, then the error report's text
    // if an error left the reading.
    std::vector<std::string> messages;

    bool HasMessage() const { return !messages.empty(); }
};

TextsRead ReadTextEntries(const EntryTexts& texts, std::string_view decimalSeparator);

// Why a rate's text, which its entry has read, has no rate as typed.
inline constexpr std::string_view kRateNotTyped = "the rate cannot be read as typed";

// The rate exactly as typed, for the interest of a table's rows; no result
// where the text is not a number (kRateNotTyped says so).
std::optional<RatePerInstalment> RateAsTyped(std::string_view text, std::string_view decimalSeparator,
                                             int periodsPerYear);

// The same for numbers in place of the texts (ReadEntryNumbers).
TextsRead ReadNumberEntries(const EntryNumbers& numbers);

} // namespace vermada::runs
