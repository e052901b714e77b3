/*
 * Reads one entry field's text into a number and reports what is wrong with it. Empty or
 * unreadable text gets a message and the focus and leaves Value at 0, and a readable number goes
 * on to StoreNumber. StoreNumber throws on an infinity and flags a negative number, which it still
 * keeps. TIntVal runs the same path and then rounds Value into IntValue, even after a complaint.
 */
#include "entry_values.h"

#include "errors.h"
#include "extended.h"
#include "text_to_number.h"

#include <cmath>

namespace vermada {

void TFloatVal::Complain(const std::string& message, EntryField& field)
{
    messages_.ShowMessage(message);
    field.SetFocus();
}

void TFloatVal::ReadField(std::string_view label, EntryField& field)
{
    const std::string_view text = field.Text();
    if (Trim(text).empty()) {
        Complain("Enter please nonzero value for " + std::string(label), field);
        return;
    }
    const auto number = TextToNumber(text, decimalSeparator_);
    if (!number) {
        Complain(std::string(label) + " is invalid (enter digital value please).", field);
        return;
    }
    StoreNumber(label, number->ToDouble(), field);
}

void TFloatVal::StoreNumber(std::string_view label, double stored, EntryField& field)
{
    // The infinity is caught before Value is assigned, so a throw leaves Value untouched.
    if (std::isinf(stored))
        throw FloatOverflowError();
    Value = stored;
    if (Value < 0)
        Complain("Enter please positive value for " + std::string(label), field);
}

void TIntVal::ReadField(std::string_view label, EntryField& field)
{
    // StoreNumber is not virtual, so the base's ReadField calls TFloatVal::StoreNumber and the
    // rounding runs once, here.
    TFloatVal::ReadField(label, field);
    Round();
}

void TIntVal::StoreNumber(std::string_view label, double stored, EntryField& field)
{
    TFloatVal::StoreNumber(label, stored, field);
    Round();
}

void TIntVal::Round()
{
    const auto rounded = RoundHalfEven(Extended(Value));
    // Trunc64 gives no result at a magnitude of 2^63 or more.
    if (!rounded)
        throw FloatInvalidOperationError();
    IntValue = *rounded;
}

} // namespace vermada
