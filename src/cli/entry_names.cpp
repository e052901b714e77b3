/*
 * Gives the loan's entries the names that usage messages print, and joins them.
 */
#include "entry_names.h"

namespace vermada::cli {

std::string_view EntryName(runs::Entry entry)
{
    switch (entry) {
    case runs::Entry::Principal:
        return "PRINCIPAL";
    case runs::Entry::Rate:
        return "RATE";
    case runs::Entry::Term:
        // Term leaves the switch so that every path returns a name, including a value outside the
        // enum.
        break;
    }
    return "TERM";
}

std::string EntriesAndPeriod(std::span<const runs::Entry> entries)
{
    std::string names;
    for (const runs::Entry entry : entries)
        names += std::string(EntryName(entry)) + ' ';
    return names + "PERIOD";
}

} // namespace vermada::cli
