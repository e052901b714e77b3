#pragma once
// The engine's entry ports over plain texts, for runs with no fields to
// focus: the messages are collected instead of shown.

#include "entry_values.h"

#include <string>
#include <string_view>
#include <vector>

namespace vermada::cli {

// The loan's entries, for saying where a message moved the focus.
enum class Entry { Principal, Rate, Term };

// Moving the focus to it records which entry it is: a page shows the
// messages afterwards and moves the focus then.
class TextField final : public EntryField {
public:
    TextField(std::string_view text, Entry entry, std::vector<Entry>& focusMoves)
        : text_(text), entry_(entry), focusMoves_(focusMoves)
    {
    }
    std::string_view Text() override { return text_; }
    void SetFocus() override { focusMoves_.push_back(entry_); }

private:
    std::string_view text_;
    Entry entry_;
    std::vector<Entry>& focusMoves_;
};

class CollectedMessages final : public MessageSink {
public:
    explicit CollectedMessages(std::vector<std::string>& into) : into_(into) {}
    void ShowMessage(const std::string& text) override { into_.push_back(text); }

private:
    std::vector<std::string>& into_;
};

} // namespace vermada::cli
