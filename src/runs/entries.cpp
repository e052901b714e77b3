/*
 * Reads the principal, rate and term, each through its value record and in that order, whether
 * from fields or from numbers. ReadEach holds the order, the FPU guard and the catch that turns a
 * floating-point error into a report; its callers supply only how a record takes its field.
 * RecordedField wraps each field so that every focus move a message makes is logged as that entry.
 */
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
        // Every call is logged, repeats included, in the order the calls come.
        focusMoves_.push_back(entry_);
        field_.SetFocus();
    }

private:
    EntryField& field_;
    Entry entry_;
    std::vector<Entry>& focusMoves_;
};

// A number has no field: nothing to read, no focus to move.
class NoField final : public EntryField {
public:
    std::string_view Text() override { return {}; }
    void SetFocus() override {}
};

// The fields given, each into its record by `read(record, entry, field)`,
// in the loan's order; an error stops the reading.
template <class Read>
EntriesRead ReadEach(const EntryFields& fields, MessageSink& messages, const std::string& separator, Read read)
{
    const FpuModeGuard fpu;
    EntriesRead values;
    try {
        if (fields.principal) {
            RecordedField field(*fields.principal, Entry::Principal, values.focusMoves);
            TIntVal principal(messages, separator);
            read(principal, Entry::Principal, field);
            values.principalUnits = principal.IntValue;
        }
        if (fields.rate) {
            RecordedField field(*fields.rate, Entry::Rate, values.focusMoves);
            TFloatVal rate(messages, separator);
            read(rate, Entry::Rate, field);
            // The rate is typed as a percent, so 7.5 is stored as 0.075.
            values.rateFraction = FractionOfPercent(rate.Value);
        }
        if (fields.term) {
            RecordedField field(*fields.term, Entry::Term, values.focusMoves);
            TFloatVal term(messages, separator);
            read(term, Entry::Term, field);
            values.termYears = term.Value;
        }
    } catch (const FloatingPointError& error) {
        // Values already stored stay; the entries after the failing one keep their defaults of 0.
        values.errorReport = ErrorReportText(error.what());
    }
    return values;
}

} // namespace

std::string_view LabelOf(Entry entry)
{
    switch (entry) {
    case Entry::Principal:
        return "Principal";
    case Entry::Rate:
        return "Rate";
    case Entry::Term:
        // Term falls through to the return after the switch, which also covers any value outside
        // the three.
        break;
    }
    return "Term of Loan";
}

EntriesRead ReadEntries(const EntryFields& fields, MessageSink& messages, std::string_view decimalSeparator)
{
    // A locale change during a message's modal loop must not change how
    // the later fields read.
    const std::string separator(decimalSeparator);
    // Each record reads its field's text, with the entry's label for its messages.
    return ReadEach(fields, messages, separator,
                    [](auto& record, Entry entry, EntryField& field) { record.ReadField(LabelOf(entry), field); });
}

EntriesRead ReadEntryNumbers(const EntryNumbers& numbers, MessageSink& messages)
{
    NoField principal, rate, term;
    // Only the numbers present get a field; absent ones stay null, and ReadEach skips them.
    const EntryFields fields{numbers.principal ? &principal : nullptr, numbers.rate ? &rate : nullptr,
                             numbers.term ? &term : nullptr};
    const auto number = [&numbers](Entry entry) {
        switch (entry) {
        case Entry::Principal:
            return *numbers.principal;
        case Entry::Rate:
            return *numbers.rate;
        case Entry::Term:
            break;
        }
        return *numbers.term;
    };
    // The separator passed to the records is "." whatever the locale.
    return ReadEach(fields, messages, ".", [&number](auto& record, Entry entry, EntryField& field) {
        record.StoreNumber(LabelOf(entry), number(entry), field);
    });
}

} // namespace vermada::runs
