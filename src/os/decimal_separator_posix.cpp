/*
 * On POSIX systems the separator comes from the environment's locale name alone.
 */
#include "decimal_separator.h"

namespace vermada::locale {

std::string DecimalSeparator() { return std::string(DecimalSeparatorOfLocale(NumericLocaleName())); }

} // namespace vermada::locale
