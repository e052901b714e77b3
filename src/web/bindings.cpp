// The engine's calls as C functions for the page's JavaScript
// (engine_calls.js wraps them): texts in UTF-8 in, one text out, valid
// until the next call.  Plain exports rather than embind keep the single
// page small.

#include "page_calls.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

std::string answer;

const char* Answer(std::string text)
{
    answer = std::move(text);
    return answer.c_str();
}

} // namespace

using namespace vermada::web;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vermada_form() { return Answer(FormJson()); }

EMSCRIPTEN_KEEPALIVE const char* vermada_decimal_separator(const char* candidate)
{
    return Answer(DecimalSeparatorFor(candidate));
}

EMSCRIPTEN_KEEPALIVE const char* vermada_calculate(const char* principal, const char* rate, const char* term,
                                                   int periodsPerYear, const char* separator)
{
    return Answer(CalculateJson(principal, rate, term, periodsPerYear, separator));
}

EMSCRIPTEN_KEEPALIVE const char* vermada_greyed_text(const char* text, const char* background)
{
    return Answer(GreyedTextColour(text, background));
}

EMSCRIPTEN_KEEPALIVE const char* vermada_schedule(const char* principal, const char* rate, const char* term,
                                                  int periodsPerYear, const char* separator, const char* extra,
                                                  const char* firstPayment)
{
    return Answer(ScheduleJson(principal, rate, term, periodsPerYear, separator, extra, firstPayment));
}

EMSCRIPTEN_KEEPALIVE const char* vermada_payment_schedule(const char* principal, const char* rate,
                                                          int periodsPerYear, const char* separator,
                                                          const char* payment, const char* firstPayment)
{
    return Answer(PaymentScheduleJson(principal, rate, periodsPerYear, separator, payment, firstPayment));
}

EMSCRIPTEN_KEEPALIVE const char* vermada_solve(const char* question, const char* amount, const char* first,
                                               const char* second, int periodsPerYear, const char* separator)
{
    return Answer(SolveJson(question, amount, first, second, periodsPerYear, separator));
}
}
