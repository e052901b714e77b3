// The version, statuses in words, and amounts of money as texts.

#include "entry_point.h"

#include "calc/instalment.h"
#include "calc/money_text.h"

#include <cstring>

namespace vermada::lib {

// Fixed literals, so the pointer stays valid after the call; any status not listed gets "unknown
// status".
const char* StatusText(int status)
{
    switch (status) {
    case VERMADA_OK:
        return "ok";
    case VERMADA_NO_RESULT:
        return "no result";
    case VERMADA_INVALID_ARGUMENT:
        return "invalid argument";
    case VERMADA_BUFFER_TOO_SMALL:
        return "buffer too small";
    case VERMADA_OUT_OF_MEMORY:
        return "out of memory";
    case VERMADA_STOPPED:
        return "stopped by the callback";
    case VERMADA_INTERNAL_ERROR:
        return "internal error";
    default:
        return "unknown status";
    }
}

} // namespace vermada::lib

using namespace vermada;
using namespace vermada::lib;

extern "C" {

const char* vermada_version(void)
{
    // Guarded runs even this constant lookup in the engine's floating-point environment and
    // restores the caller's afterwards.
    return Guarded([] { return VERMADA_LIBRARY_VERSION; });
}

const char* vermada_status_text(int status)
{
    return Guarded([status] { return StatusText(status); });
}


// There is no outcome to hand back, so each reason set here is dropped; only the status reaches
// the caller.
int vermada_parse_amount(const char* text, char decimal_separator, long long* cents)
{
    return Call(nullptr, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        if (!text || !cents)
            return Invalid(out, "text or cents is NULL");
        const auto separator = SeparatorOf(decimal_separator);
        if (!separator)
            return Invalid(out, "the decimal separator is neither '.' nor ','");
        // The length comes from strlen, so `text` must end in a NUL.
        const auto amount = ParseMoney(std::string_view(text, std::strlen(text)), *separator);
        // A text that is no amount is no result rather than an invalid argument; Call then sets
        // the reason to "no result".
        if (!amount)
            return VERMADA_NO_RESULT;
        *cents = *amount;
        return VERMADA_OK;
    });
}

int vermada_format_amount(long long cents, char* buffer, size_t size)
{
    return Call(nullptr, [&](vermada_outcome&, EngineEnvironment&) -> int {
        // The amount is formatted and copied in full or not at all: a buffer not longer than the
        // text gives VERMADA_BUFFER_TOO_SMALL.
        return CopyText(FormatInstalment(cents), buffer, size);
    });
}

int vermada_amount_advice(char decimal_separator, char* buffer, size_t size)
{
    return Call(nullptr, [&](vermada_outcome& out, EngineEnvironment&) -> int {
        const auto separator = SeparatorOf(decimal_separator);
        if (!separator)
            return Invalid(out, "the decimal separator is neither '.' nor ','");
        // The advice depends on the separator, so it is checked first.
        return CopyText(AmountAdvice(*separator), buffer, size);
    });
}

} // extern "C"
