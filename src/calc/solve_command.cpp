/*
 * Each command reads its two given entries under one FPU guard, passing messages through a
 * WatchedMessages wrapper, and gives no answer if any entry showed a message. Otherwise it passes
 * the values read to the matching solver. The term command reads the rate entry only for its
 * messages, then converts the typed text to a decimal and builds the per-instalment rate from
 * that.
 */
#include "solve_command.h"

#include "extended.h"
#include "text_to_number.h"

#include <string>

namespace vermada {
namespace {

// Remembers whether any message was shown.
class WatchedMessages final : public MessageSink {
public:
    // The sink is held by reference, so it must outlive this wrapper; every message is still
    // forwarded unchanged.
    explicit WatchedMessages(MessageSink& to) : to_(to) {}
    void ShowMessage(const std::string& text) override
    {
        shown_ = true;
        to_.ShowMessage(text);
    }
    // Once set it never resets, so one wrapper covers exactly one command run.
    bool Shown() const { return shown_; }

private:
    MessageSink& to_;
    bool shown_ = false;
};

// Each entry as ReadAndCalculate reads it; call under the FPU guard.
std::int64_t ReadPrincipal(EntryField& field, MessageSink& messages, std::string_view separator)
{
    TIntVal principal(messages, separator);
    principal.ReadField("Principal", field);
    return principal.IntValue;
}

double ReadRate(EntryField& field, MessageSink& messages, std::string_view separator)
{
    TFloatVal rate(messages, separator);
    rate.ReadField("Rate", field);
    // The quotient is formed in Extended and converted to double only once, at the end.
    return (Extended(rate.Value) / 100).ToDouble(); // percent to fraction
}

double ReadTerm(EntryField& field, MessageSink& messages, std::string_view separator)
{
    TFloatVal term(messages, separator);
    term.ReadField("Term of Loan", field);
    return term.Value;
}

} // namespace

std::optional<PrincipalAnswer> SolvePrincipalCommand(std::int64_t instalment, EntryField& rate, EntryField& term,
                                                     int periodsPerYear, MessageSink& messages,
                                                     std::string_view decimalSeparator)
{
    const FpuModeGuard fpu;
    // The string owns its characters, so the readers below keep a stable separator even if the
    // caller's view changes.
    const std::string separator(decimalSeparator); // the run keeps the one it began with
    WatchedMessages watched(messages);
    // Both entries are read before the check, so a message on the first does not hide a message on
    // the second.
    const double rateValue = ReadRate(rate, watched, separator);
    const double termValue = ReadTerm(term, watched, separator);
    // No answer here means the messages already say why; the solver is never reached with a value
    // that produced a message.
    if (watched.Shown())
        return std::nullopt;
    return SolvePrincipal(instalment, rateValue, termValue, periodsPerYear);
}

std::optional<RateAnswer> SolveRateCommand(std::int64_t instalment, EntryField& principal, EntryField& term,
                                           int periodsPerYear, MessageSink& messages,
                                           std::string_view decimalSeparator)
{
    const FpuModeGuard fpu;
    const std::string separator(decimalSeparator);
    WatchedMessages watched(messages);
    const std::int64_t principalValue = ReadPrincipal(principal, watched, separator);
    const double termValue = ReadTerm(term, watched, separator);
    if (watched.Shown())
        return std::nullopt;
    return SolveRate(instalment, principalValue, termValue, periodsPerYear);
}

std::optional<TermAnswer> SolveTermCommand(std::int64_t payment, EntryField& principal, EntryField& rate,
                                           int periodsPerYear, MessageSink& messages,
                                           std::string_view decimalSeparator)
{
    const FpuModeGuard fpu;
    const std::string separator(decimalSeparator);
    WatchedMessages watched(messages);
    const std::int64_t principalValue = ReadPrincipal(principal, watched, separator);
    ReadRate(rate, watched, separator); // for its messages: the rows take the rate as typed
    if (watched.Shown())
        return std::nullopt;
    // The entry has read this text already, so it follows the syntax.
    const auto typed = TextToDecimal(rate.Text(), separator);
    // This failure showed no message, so it comes back as an answer holding a reason rather than
    // as no answer.
    if (!typed)
        return Unanswerable{"the rate cannot be read as typed"};
    // The rate per instalment is built from the typed decimal, not from the double read above, so
    // each table row uses the rate as written.
    return SolveTerm(payment, principalValue, cli::RatePerInstalment(*typed, periodsPerYear));
}

} // namespace vermada
