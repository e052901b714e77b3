/*
 * Finds the decimal separator of the environment's numeric locale, and tells whether a text is one
 * character by the UTF-8 rules for lead and continuation bytes.
 */
#include "decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace vermada::cli {

std::string LocaleDecimalSeparator()
{
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (numeric == locale_t{})
        return ".";
    // The text is copied into a std::string before freelocale, which may release the memory that
    // nl_langinfo_l's result points into.
    std::string separator = nl_langinfo_l(RADIXCHAR, numeric);
    freelocale(numeric);
    return separator.empty() ? "." : separator;
}

bool IsOneCharacter(const std::string& text)
{
    if (text.size() == 1)
        return true;
    if (text.size() < 2 || text.size() > 4)
        return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte sets the length. For example, C3 A9 expects 2 bytes, and A9 passes the
    // continuation-byte check below, so the text counts as one character.
    const std::size_t expected = lead >= 0xF0 && lead <= 0xF4 ? 4
                                 : lead >= 0xE0               ? 3
                                 : lead >= 0xC2 && lead < 0xE0 ? 2
                                                               : 0;
    if (expected != text.size())
        return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return false;
    return true;
}

} // namespace vermada::cli
