/*
 * Checks, for the fuzzers, that a text is exactly one JSON value, by recursive descent over a
 * single cursor. Problem builds a checker, reads one value, skips trailing whitespace and requires
 * the cursor to be at the end. Value dispatches on the first character to the readers for objects,
 * arrays, strings, literals and numbers, and Sequence serves both kinds of container. Each reader
 * advances at_ past what it accepts, and on error records one fixed message in problem_ and
 * returns false, so the first failure propagates out unchanged.
 */
#pragma once
// A strict reader of JSON text (RFC 8259) for the fuzzers: whether a text
// is one JSON value and nothing else, its strings valid UTF-8 with no raw
// control characters.

#include <cstddef>
#include <string_view>

namespace vermada::fuzzing {

class JsonCheck {
public:
    // The first problem, or nullptr when `text` is valid JSON.
    static const char* Problem(std::string_view text)
    {
        JsonCheck check(text);
        if (!check.Value(0))
            return check.problem_;
        check.Space();
        return check.at_ == text.size() ? nullptr : "text after the value";
    }

private:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    static constexpr int kMaxDepth = 64;

    bool Fail(const char* problem)
    {
        problem_ = problem;
        return false;
    }
    bool More() const { return at_ < text_.size(); }
    // Past the end Peek gives '\0', which no reader accepts, so the end of the text fails like a
    // wrong character.
    char Peek() const { return More() ? text_[at_] : '\0'; }
    void Space()
    {
        while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++at_;
    }
    // substr clamps at the end, so "tru" at the end of the text fails rather than reading past it.
    bool Literal(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word)
            return Fail("an unknown word");
        at_ += word.size();
        return true;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    bool Digits()
    {
        if (!IsDigit(Peek()))
            return Fail("a number without digits");
        while (IsDigit(Peek()))
            ++at_;
        return true;
    }
    bool Number()
    {
        if (Peek() == '-')
            ++at_;
        // A leading 0 is taken alone: in "01" the number ends after the 0, and the 1 is then
        // rejected as text after the value or as a missing comma.
        if (Peek() == '0')
            ++at_;
        else if (!Digits())
            return false;
        if (Peek() == '.') {
            ++at_;
            if (!Digits())
                return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-')
                ++at_;
            if (!Digits())
                return false;
        }
        return true;
    }
    // One UTF-8 character beyond ASCII: no overlong form, no surrogate,
    // nothing past U+10FFFF.
    bool Utf8()
    {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        // Leads 0x80 to 0xC1 get length 0: these are the continuation bytes and the only leads of
        // overlong two-byte forms.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || at_ + static_cast<std::size_t>(length) > text_.size())
            return Fail("a string that is not UTF-8");
        // The mask keeps the lead's payload bits, 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4; E2 82
        // AC decodes to 0x20AC.
        unsigned code = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text_[at_ + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80)
                return Fail("a string that is not UTF-8");
            code = code << 6 | (next & 0x3F);
        }
        // An overlong form decodes below its length's minimum, as E0 80 80 decodes to 0, which is
        // under 0x800.
        const unsigned least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return Fail("a string that is not UTF-8");
        at_ += static_cast<std::size_t>(length);
        return true;
    }
    bool String()
    {
        ++at_; // the opening quote
        while (More()) {
            const auto c = static_cast<unsigned char>(Peek());
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20)
                return Fail("a raw control character in a string");
            if (c == '\\') {
                ++at_;
                const char escaped = Peek();
                if (escaped == 'u') {
                    for (int i = 1; i <= 4; ++i) {
                        const char h = at_ + static_cast<std::size_t>(i) < text_.size()
                                           ? text_[at_ + static_cast<std::size_t>(i)]
                                           : '\0';
                        if (!IsDigit(h) && !(h >= 'a' && h <= 'f') && !(h >= 'A' && h <= 'F'))
                            return Fail("a bad \\u escape");
                    }
                    // Skips the u and its four hex digits; at_ was left on the u.
                    at_ += 5;
                } else if (std::string_view("\"\\/bfnrt").find(escaped) != std::string_view::npos && More()) {
                    ++at_;
                } else {
                    return Fail("an unknown escape");
                }
            } else if (c < 0x80) {
                ++at_;
            } else if (!Utf8()) {
                return false;
            }
        }
        return Fail("an unterminated string");
    }
    // Objects and arrays share this loop, with `member` reading one element at depth + 1. A
    // trailing comma fails because the next member then finds the closing bracket.
    template <class Member>
    bool Sequence(char close, int depth, Member member)
    {
        ++at_; // the opening bracket
        Space();
        if (Peek() == close) {
            ++at_;
            return true;
        }
        for (;;) {
            if (!member(depth + 1))
                return false;
            Space();
            if (Peek() == close) {
                ++at_;
                return true;
            }
            if (Peek() != ',')
                return Fail("a missing comma");
            ++at_;
            Space();
        }
    }
    bool Value(int depth)
    {
        // Caps recursion at 64 nested containers, so deep input cannot exhaust the stack.
        if (depth > kMaxDepth)
            return Fail("nested too deep");
        Space();
        switch (Peek()) {
        case '{':
            return Sequence('}', depth, [this](int d) {
                if (Peek() != '"')
                    return Fail("a member without a name");
                if (!String())
                    return false;
                Space();
                if (Peek() != ':')
                    return Fail("a member without a colon");
                ++at_;
                return Value(d);
            });
        case '[':
            return Sequence(']', depth, [this](int d) { return Value(d); });
        case '"':
            return String();
        case 't':
            return Literal("true");
        case 'f':
            return Literal("false");
        case 'n':
            return Literal("null");
        default:
            if (Peek() == '-' || IsDigit(Peek()))
                return Number();
            // An empty or all-space text ends here with "no value".
            return Fail(More() ? "an unexpected character" : "no value");
        }
    }

    std::string_view text_;
    // The cursor into text_; every reader leaves it just past what it accepted.
    std::size_t at_ = 0;
    const char* problem_ = nullptr;
};

} // namespace vermada::fuzzing
