#include "text_to_number.h"

#include "power_of_ten.h"

#include <cstdint>

namespace vermada {
namespace {

// Exponent digits stop being read once the exponent reaches this value.
constexpr std::int64_t kExponentReadLimit = 500;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// value × 10 + digit, rounded to extended at each step.  While the value
// stays below 2^64 every step is exact in extended, so an integer does the
// same work faster.  Once the value has overflowed it stays infinite, and
// the digits after that need not be read (on the x87 unit each operation
// on an infinity is slow).
class Digits {
public:
    bool Overflowed() const { return overflowed_; }

    void Add(int digit)
    {
        if (exact_) {
            if (whole_ <= (UINT64_MAX - 9) / 10) {
                whole_ = whole_ * 10 + static_cast<unsigned>(digit);
                return;
            }
            exact_ = false;
            value_ = whole_;
        }
        if (overflowed_)
            return;
        value_ = value_ * 10 + digit;
        overflowed_ = !IsFinite(value_);
    }

    Extended Value() const { return exact_ ? Extended(whole_) : value_; }

private:
    bool exact_ = true;
    bool overflowed_ = false;
    std::uint64_t whole_ = 0;
    Extended value_ = 0;
};

class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool PeekDigit() const { return !AtEnd() && IsDigit(text_[pos_]); }
    int TakeDigit() { return text_[pos_++] - '0'; }

    // The digits from here on, possibly none.
    std::string_view TakeDigits()
    {
        const char* const start = text_.data() + pos_;
        const char* const end = text_.data() + text_.size();
        const char* p = start;
        while (p != end && IsDigit(*p))
            ++p;
        pos_ += static_cast<std::size_t>(p - start);
        return {start, static_cast<std::size_t>(p - start)};
    }

    bool Take(char c)
    {
        if (AtEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    bool Take(std::string_view s)
    {
        if (s.empty() || text_.size() - pos_ < s.size() || text_.compare(pos_, s.size(), s) != 0)
            return false;
        pos_ += s.size();
        return true;
    }

    void SkipSpaces()
    {
        while (Take(' ')) {
        }
    }

    // true for '-', false for '+' or no sign
    bool TakeSign()
    {
        if (Take('-'))
            return true;
        Take('+');
        return false;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A text that follows the number syntax, taken apart; the digits are
// spans of the text.
struct NumberParts {
    bool negative;
    std::string_view whole;    // the digits before the separator
    std::string_view fraction; // the digits after it
    std::int64_t exponent;     // as read
};

// The one reading of the syntax, for both the extended value and the
// exact decimal.
std::optional<NumberParts> ScanNumber(std::string_view text, std::string_view decimalSeparator)
{
    Cursor in(text);
    in.SkipSpaces();
    NumberParts parts{in.TakeSign(), in.TakeDigits(), {}, 0};
    bool mantissa = !parts.whole.empty();
    if (in.Take(decimalSeparator)) {
        mantissa = true; // a lone separator reads as 0
        parts.fraction = in.TakeDigits();
    }
    if (!mantissa)
        return std::nullopt;

    if (in.Take('E') || in.Take('e')) {
        const bool negativeExponent = in.TakeSign();
        while (parts.exponent < kExponentReadLimit && in.PeekDigit())
            parts.exponent = parts.exponent * 10 + in.TakeDigit();
        if (negativeExponent)
            parts.exponent = -parts.exponent;
    }
    in.SkipSpaces();
    if (!in.AtEnd())
        return std::nullopt;
    return parts;
}

} // namespace

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<Extended> TextToNumber(std::string_view text, std::string_view decimalSeparator)
{
    const auto parts = ScanNumber(text, decimalSeparator);
    if (!parts)
        return std::nullopt;
    Digits digits;
    const auto add = [&digits](std::string_view part) {
        for (const char c : part) {
            digits.Add(c - '0');
            if (digits.Overflowed())
                return false;
        }
        return true;
    };
    if (!add(parts->whole) || !add(parts->fraction))
        return std::nullopt; // beyond the extended range
    Extended value = digits.Value();

    const std::int64_t scale = parts->exponent - static_cast<std::int64_t>(parts->fraction.size());
    if (scale != 0) {
        const auto power = PowerOfTen(static_cast<std::uint64_t>(scale < 0 ? -scale : scale));
        if (!power)
            return std::nullopt;
        value = scale > 0 ? value * *power : value / *power;
        if (!IsFinite(value))
            return std::nullopt;
    }
    return parts->negative ? -value : value;
}

std::optional<DecimalNumber> TextToDecimal(std::string_view text, std::string_view decimalSeparator)
{
    const auto parts = ScanNumber(text, decimalSeparator);
    if (!parts)
        return std::nullopt;
    DecimalNumber number{parts->negative, std::string(parts->whole).append(parts->fraction), 0};
    std::string& digits = number.digits;
    const std::size_t last = digits.find_last_not_of('0');
    if (last == std::string::npos) {
        digits.clear();
        return number;
    }
    const std::size_t trailingZeros = digits.size() - 1 - last;
    digits.erase(last + 1);
    digits.erase(0, digits.find_first_not_of('0'));
    number.exponent = parts->exponent - static_cast<std::int64_t>(parts->fraction.size()) +
                      static_cast<std::int64_t>(trailingZeros);
    return number;
}

} // namespace vermada
