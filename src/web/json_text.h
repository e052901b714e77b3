#pragma once
// JSON text for the page's engine calls: objects and arrays written in
// order, every string escaped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vermada::web {

// A JSON string: quotes, backslashes and control characters escaped,
// everything else (UTF-8 beyond ASCII too) as it is.
std::string JsonString(std::string_view text);

// The same, appended to `out`: a long table's rows go into one text.
void AppendJsonString(std::string& out, std::string_view text);

// A whole number, its digits whatever the locale.
std::string JsonNumber(std::int64_t number);

// An array of strings.
std::string JsonStrings(const std::vector<std::string>& texts);

// One object, its members in the order added; each value is JSON text.
class JsonObject {
public:
    JsonObject& Add(std::string_view name, std::string_view json);
    JsonObject& AddString(std::string_view name, std::string_view text);
    JsonObject& AddNumber(std::string_view name, std::int64_t number);
    JsonObject& AddBool(std::string_view name, bool value);
    std::string Text() const { return text_ + '}'; }

private:
    std::string text_ = "{";
};

} // namespace vermada::web
