#pragma once
// Which decimal separator the entries take: the same answer in the window
// and on the command line, whether the user's locale is installed or not.

#include <string>
#include <string_view>

namespace vermada::locale {

// "," for a locale whose numbers are written with a decimal comma, "." for
// every other one: "C", "POSIX", empty, unknown names and locales whose own
// separator goes with other digits than 0-9.  `name` is a locale name as the
// environment holds it: language[_TERRITORY][.codeset][@modifier].
std::string_view DecimalSeparatorOfLocale(std::string_view name);

// The numeric locale the environment names: the first non-empty one of
// LC_ALL, LC_NUMERIC and LANG; empty when none is set.
std::string NumericLocaleName();

// The separator of the user's settings.  On Windows, the one the regional
// settings name (LOCALE_SDECIMAL) when IsUsableDecimalSeparator takes it,
// and "." otherwise; elsewhere DecimalSeparatorOfLocale(NumericLocaleName()).
std::string DecimalSeparator();

// `candidate` when IsUsableDecimalSeparator takes it, "." otherwise: what a
// separator from the system's settings comes down to.
std::string UsableOrFullStop(std::string_view candidate);

// Whether `text` can be a decimal separator chosen by the user: exactly one
// character in well-formed UTF-8, and not one that the number syntax or the
// batch columns already give a meaning (digits, "+", "-", "e", "E", space,
// TAB and every other control character).
bool IsUsableDecimalSeparator(std::string_view text);

} // namespace vermada::locale
