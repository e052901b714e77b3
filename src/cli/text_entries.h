#pragma once
// The engine's entry ports over plain texts: the command line has no
// fields to focus and collects the messages instead of showing them.

#include "calc/entry_values.h"

#include <string>
#include <string_view>
#include <vector>

namespace vermada::cli {

class TextField final : public EntryField {
public:
    explicit TextField(std::string_view text) : text_(text) {}
    std::string_view Text() override { return text_; }
    void SetFocus() override {} // no focus to move outside a window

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

} // namespace vermada::cli
