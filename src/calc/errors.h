#pragma once
// The floating-point errors that typed entries can raise, and the text with
// which the application's error report shows any error.

#include <stdexcept>
#include <string>
#include <string_view>

namespace vermada {

class FloatingPointError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number that converts but lies beyond the double range.
class FloatOverflowError : public FloatingPointError {
public:
    FloatOverflowError() : FloatingPointError("Floating point overflow") {}
};

// A value of magnitude 2^63 or more rounded to an integer.
class FloatInvalidOperationError : public FloatingPointError {
public:
    FloatInvalidOperationError() : FloatingPointError("Invalid floating point operation") {}
};

// The error's text, with a full stop added when its last character sorts
// after ".".
std::string ErrorReportText(std::string_view message);

} // namespace vermada
