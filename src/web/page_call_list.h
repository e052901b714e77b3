#pragma once
// Every call the page makes of the engine, listed once.  bindings.cpp
// makes a C export of each and hands the list to JavaScript, whose
// wrappers (engine_calls.js) and client (page/engine_client.js) follow it.
//
// CALL(export, JavaScript name, function of page_calls.h, answer, parameters...)
// The answer is json or text.  Each parameter is text(name) or
// number(name), in the function's order: written where text and number
// are types, that declares the export's parameters, and as casts it
// passes them on.  JavaScript takes the arguments by these names.
#define VERMADA_PAGE_CALLS(CALL)                                                                                       \
    CALL(vermada_form, form, FormJson, json)                                                                           \
    CALL(vermada_decimal_separator, decimalSeparator, DecimalSeparatorFor, text, text(candidate))                      \
    CALL(vermada_calculate, calculate, CalculateJson, json, text(principal), text(rate), text(term),                   \
         number(periodsPerYear), text(decimalSeparator))                                                               \
    CALL(vermada_greyed_text, greyedText, GreyedTextColour, text, text(foreground), text(background))                  \
    CALL(vermada_schedule, schedule, ScheduleJson, json, text(principal), text(rate), text(term),                      \
         number(periodsPerYear), text(decimalSeparator), text(extra), text(firstPayment), text(asked))                 \
    CALL(vermada_payment_schedule, paymentSchedule, PaymentScheduleJson, json, text(principal), text(rate),            \
         number(periodsPerYear), text(decimalSeparator), text(payment), text(firstPayment))                            \
    CALL(vermada_solve, solve, SolveJson, json, text(question), text(amount), text(first), text(second),               \
         number(periodsPerYear), text(decimalSeparator))
