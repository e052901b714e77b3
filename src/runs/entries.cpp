#include "entries.h"

#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/instalment.h"

namespace vermada::runs {
namespace {

// A field whose focus moves are recorded as its entry.
class RecordedField final : public EntryField {
public:
    RecordedField(EntryField& field, Entry entry, std::vector<Entry>& focusMoves)
        : field_(field), entry_(entry), focusMoves_(focusMoves)
    {
    }
    std::string_view Text() override { return field_.Text(); }
    void SetFocus() override
    {
        focusMoves_.push_back(entry_);
        field_.SetFocus();
    }

private:
    EntryField& field_;
    Entry entry_;
    std::vector<Entry>& focusMoves_;
};

} // namespace

std::string_view LabelOf(Entry entry)
{
    switch (entry) {
    case Entry::Principal:
        return "Principal";
    case Entry::Rate:
        return "Rate";
    case Entry::Term:
        break;
    }
    return "Term of Loan";
}

EntriesRead ReadEntries(const EntryFields& fields, MessageSink& messages, std::string_view decimalSeparator)
{
    const FpuModeGuard fpu;
    // A locale change during a message's modal loop must not change how
    // the later fields read.
    const std::string separator(decimalSeparator);
    EntriesRead read;
    try {
        if (fields.principal) {
            RecordedField field(*fields.principal, Entry::Principal, read.focusMoves);
            TIntVal principal(messages, separator);
            principal.ReadField(LabelOf(Entry::Principal), field);
            read.principalUnits = principal.IntValue;
        }
        if (fields.rate) {
            RecordedField field(*fields.rate, Entry::Rate, read.focusMoves);
            TFloatVal rate(messages, separator);
            rate.ReadField(LabelOf(Entry::Rate), field);
            read.rateFraction = FractionOfPercent(rate.Value);
        }
        if (fields.term) {
            RecordedField field(*fields.term, Entry::Term, read.focusMoves);
            TFloatVal term(messages, separator);
            term.ReadField(LabelOf(Entry::Term), field);
            read.termYears = term.Value;
        }
    } catch (const FloatingPointError& error) {
        read.errorReport = ErrorReportText(error.what());
    }
    return read;
}

} // namespace vermada::runs
