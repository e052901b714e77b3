/*
 * Builds JSON text by appending to a std::string. AppendJsonString escapes one string into a
 * buffer, and JsonString, JsonStrings and JsonObject's members all send their strings through it,
 * so a caller nests values by passing finished JSON text to JsonObject::Add.
 */
#include "json_text.h"

#include <charconv>

namespace vermada::web {

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string JsonString(std::string_view text)
{
    std::string json;
    AppendJsonString(json, text);
    return json;
}

std::string JsonStrings(const std::vector<std::string>& texts)
{
    std::string json = "[";
    for (const auto& text : texts) {
        // After the opening bracket the size is 1, so a comma goes in only once an element has
        // been written.
        if (json.size() > 1)
            json += ',';
        AppendJsonString(json, text);
    }
    return json + ']';
}

std::string JsonNumber(std::int64_t number)
{
    // 24 chars are enough for the longest int64, -9223372036854775808, at 20 characters; to_chars
    // writes no terminator, so the string ends at the returned pointer.
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

JsonObject& JsonObject::Add(std::string_view name, std::string_view json)
{
    if (text_.size() > 1)
        text_ += ',';
    text_ += JsonString(name);
    text_ += ':';
    text_ += json;
    return *this;
}

JsonObject& JsonObject::AddString(std::string_view name, std::string_view text)
{
    return Add(name, JsonString(text));
}

JsonObject& JsonObject::AddNumber(std::string_view name, std::int64_t number)
{
    return Add(name, JsonNumber(number));
}

JsonObject& JsonObject::AddBool(std::string_view name, bool value) { return Add(name, value ? "true" : "false"); }

} // namespace vermada::web
