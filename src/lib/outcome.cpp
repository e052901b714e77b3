/*
 * Resets and fills the outcome, and reads it back through C accessors, each run under Guarded and
 * each answering a NULL outcome with a neutral value. The strings handed out point into the
 * outcome, so they hold only until the next call that clears it or until it is freed.
 */
#include "outcome.h"

#include "entry_point.h"

namespace vermada::lib {

void Clear(vermada_outcome& outcome)
{
    outcome.status = VERMADA_OK;
    outcome.messages.clear();
    outcome.focus.clear();
    outcome.errorReport.reset();
    outcome.reason.clear();
}

void Report(vermada_outcome& outcome, std::vector<std::string>&& messages, std::vector<runs::Entry>&& focusMoves)
{
    // A run appends the error report after its entry messages and gives it no focus move; for
    // example, 3 messages with 2 moves means the last one is the report.
    if (messages.size() > focusMoves.size()) {
        outcome.errorReport = std::move(messages.back());
        messages.pop_back();
    }
    outcome.messages = std::move(messages);
    outcome.focus = std::move(focusMoves);
}

std::string ReasonOfMessages(const vermada_outcome& outcome)
{
    if (outcome.errorReport)
        return *outcome.errorReport;
    // With neither an error report nor a message the reason is empty, and Call then falls back to
    // the status text.
    return outcome.messages.empty() ? std::string() : "an entry has a message: " + outcome.messages.front();
}

} // namespace vermada::lib

using vermada::lib::Guarded;

extern "C" {

vermada_outcome* vermada_outcome_new(void)
{
    // With nothrow a failed allocation returns NULL instead of throwing.
    return Guarded([] { return new (std::nothrow) vermada_outcome; });
}

void vermada_outcome_free(vermada_outcome* outcome)
{
    Guarded([outcome] { delete outcome; });
}

int vermada_outcome_status(const vermada_outcome* outcome)
{
    return Guarded([outcome] { return outcome ? outcome->status : VERMADA_INVALID_ARGUMENT; });
}

size_t vermada_outcome_message_count(const vermada_outcome* outcome)
{
    return Guarded([outcome] { return outcome ? outcome->messages.size() : 0; });
}

const char* vermada_outcome_message(const vermada_outcome* outcome, size_t index)
{
    return Guarded([=]() -> const char* {
        return outcome && index < outcome->messages.size() ? outcome->messages[index].c_str() : nullptr;
    });
}

int vermada_outcome_focus(const vermada_outcome* outcome, size_t index)
{
    return Guarded([=] {
        // -1 marks an index past the focus moves or a NULL outcome.
        return outcome && index < outcome->focus.size() ? static_cast<int>(outcome->focus[index]) : -1;
    });
}

const char* vermada_outcome_error_report(const vermada_outcome* outcome)
{
    return Guarded([outcome]() -> const char* {
        return outcome && outcome->errorReport ? outcome->errorReport->c_str() : nullptr;
    });
}

const char* vermada_outcome_reason(const vermada_outcome* outcome)
{
    return Guarded([outcome] { return outcome ? outcome->reason.c_str() : ""; });
}

} // extern "C"
