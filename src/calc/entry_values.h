#pragma once
// Value records: one entry field's text read into a number, checked, and
// what is wrong with it told to the user.

#include <cstdint>
#include <string>
#include <string_view>

namespace vermada {

// A single-line entry field as the records see it.
class EntryField {
public:
    virtual ~EntryField() = default;
    // The untrimmed text, UTF-8; valid until the next call on this field.
    virtual std::string_view Text() = 0;
    virtual void SetFocus() = 0;
};

// Shows one message to the user and returns once it has been seen.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

// TFloatVal, TIntVal and their Value, IntValue and ReadField keep the
// names the program's design gives its value records.
class TFloatVal {
public:
    TFloatVal(MessageSink& messages, std::string_view decimalSeparator)
        : messages_(messages), decimalSeparator_(decimalSeparator)
    {
    }

    // Empty, invalid and negative entries get a message and the focus;
    // Value keeps 0 for the first two and the number for the third.
    // Throws FloatOverflowError for a number beyond the double range.
    void ReadField(std::string_view label, EntryField& field);

    // What ReadField does once the text has become `stored`: a number
    // given as a double, for callers with no text; never NaN, which no
    // text reads as.  Throws FloatOverflowError for an infinity, as for a
    // text beyond the range.
    void StoreNumber(std::string_view label, double stored, EntryField& field);

    double Value = 0;

private:
    void Complain(const std::string& message, EntryField& field);

    MessageSink& messages_;
    std::string_view decimalSeparator_;
};

class TIntVal : public TFloatVal {
public:
    using TFloatVal::TFloatVal;

    // As TFloatVal, then IntValue = Value rounded half to even, whatever
    // the checks found.  Throws FloatInvalidOperationError for a magnitude
    // of 2^63 or more.
    void ReadField(std::string_view label, EntryField& field);
    void StoreNumber(std::string_view label, double stored, EntryField& field);

    std::int64_t IntValue = 0;

private:
    void Round();
};

} // namespace vermada
