#pragma once
// How every function of the interface runs: in the engine's
// floating-point environment, its exceptions turned into a status, its
// outcome cleared first and given a reason for every status but
// VERMADA_OK.

#include "engine_environment.h"
#include "outcome.h"

#include <cstddef>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace vermada::lib {

// vermada_status_text's words.
const char* StatusText(int status);

// A call that reads nothing and computes nothing, in the engine's
// environment all the same.
template <class Body>
auto Guarded(Body&& body) noexcept
{
    const EngineEnvironment environment;
    return body();
}

// `body(outcome, environment)` returns the status; the outcome is the
// caller's, or one of the call's own where the caller gave none.
template <class Body>
int Call(vermada_outcome* given, Body&& body) noexcept
{
    EngineEnvironment environment;
    vermada_outcome own;
    vermada_outcome& outcome = given ? *given : own;
    Clear(outcome);
    int status;
    try {
        status = body(outcome, environment);
    } catch (const std::bad_alloc&) {
        status = VERMADA_OUT_OF_MEMORY;
    } catch (...) {
        status = VERMADA_INTERNAL_ERROR;
    }
    outcome.status = status;
    if (status != VERMADA_OK && outcome.reason.empty()) {
        try {
            outcome.reason = StatusText(status);
        } catch (...) { // no memory for even that: the status says it
        }
    }
    return status;
}

// Sets the reason of an argument that is wrong.
int Invalid(vermada_outcome& outcome, std::string reason);

// "." or ","; none for any other separator.
std::optional<std::string_view> SeparatorOf(char decimalSeparator);

// Why a number of instalments a year is not one of the ten; none where it is.
std::optional<std::string> PeriodWrong(int periodsPerYear);

// The checks every call over entry texts makes: the separator, the
// period and each text given (none NULL).  VERMADA_OK, or the status of
// the first that fails with its reason.
int CheckLoanArguments(vermada_outcome& outcome, char decimalSeparator, int periodsPerYear,
                       std::initializer_list<const char*> texts);

// Copies `text` with its NUL into the caller's buffer when it fits.
int CopyText(std::string_view text, char* buffer, std::size_t size);

} // namespace vermada::lib
