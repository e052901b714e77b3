#pragma once
// Fields and a message box that write what happens to one shared log, so
// tests can check both content and order.

#include "calc/entry_values.h"

#include <string>
#include <vector>

namespace vermada::testing_support {

using Log = std::vector<std::string>;

class RecordingField final : public EntryField {
public:
    RecordingField(std::string name, std::string text, Log& log)
        : name_(std::move(name)), text_(std::move(text)), log_(log)
    {
    }
    std::string_view Text() override { return text_; }
    void SetFocus() override { log_.push_back("focus " + name_); }

private:
    std::string name_;
    std::string text_;
    Log& log_;
};

class RecordingMessages final : public MessageSink {
public:
    explicit RecordingMessages(Log& log) : log_(log) {}
    void ShowMessage(const std::string& text) override { log_.push_back(text); }

private:
    Log& log_;
};

} // namespace vermada::testing_support
