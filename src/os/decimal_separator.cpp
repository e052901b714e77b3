/*
 * Works out the decimal separator from a locale name alone, without asking the C library, so a
 * locale that is set but not generated still answers. The name is cut into language and territory;
 * the territory exceptions are checked first, the sorted comma-language list after, and "." is the
 * answer for everything else. NumericLocaleName supplies the name from the environment.
 * IsUsableDecimalSeparator, through SingleCodePoint, decides which separators from settings or
 * from the user are accepted, and UsableOrFullStop falls back to "." otherwise.
 */
#include "decimal_separator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace vermada::locale {
namespace {

// From the name alone, as glibc's locale sources give the separators, so
// that a locale that is set but not generated (common over ssh and in
// containers) still reads as the user wrote it.  Sorted.
constexpr std::array<std::string_view, 85> kCommaLanguages = {
    "ab",  "agr", "an",  "ast", "ayc", "az",  "be",  "bg",  "br",  "bs",  "ca",  "ce",  "crh", "cs",  "csb",
    "cv",  "da",  "de",  "dsb", "el",  "eo",  "es",  "et",  "eu",  "ff",  "fi",  "fo",  "fr",  "fur", "fy",
    "gl",  "hr",  "hsb", "ht",  "hu",  "ia",  "id",  "is",  "it",  "ka",  "kab", "kk",  "kl",  "ku",  "ky",
    "lb",  "li",  "lij", "ln",  "lt",  "lv",  "mg",  "mhr", "mk",  "mn",  "nb",  "nds", "nl",  "nn",  "oc",
    "os",  "pap", "pl",  "pt",  "quz", "ro",  "ru",  "rw",  "sah", "sc",  "se",  "sgs", "sk",  "sl",  "sq",
    "sr",  "sv",  "szl", "tg",  "tr",  "tt",  "uk",  "vi",  "wa",  "wo",
};

// Territories that write their language's numbers the other way.
struct TerritoryException {
    // Normalised as DecimalSeparatorOfLocale builds it: lower-case language, underscore,
    // upper-case territory.
    std::string_view locale;
    std::string_view separator;
};
// Searched before the language list, so de_CH gives "." although "de" is a comma language.
constexpr TerritoryException kExceptions[] = {
    {"az_IR", "."}, {"de_CH", "."}, {"de_LI", "."}, {"en_DK", ","}, {"es_DO", "."}, {"es_GT", "."},
    {"es_HN", "."}, {"es_MX", "."}, {"es_NI", "."}, {"es_PA", "."}, {"es_PR", "."}, {"es_SV", "."},
    {"es_US", "."}, {"fr_CH", "."}, {"it_CH", "."},
};

// ASCII-only case mapping that, unlike std::tolower, does not depend on the current C locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The code point of `text` when it is exactly one well-formed UTF-8
// sequence: no overlong forms, surrogates or values beyond U+10FFFF.
std::optional<char32_t> SingleCodePoint(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length;
    char32_t value, least;
    if (lead < 0x80) {
        length = 1, value = lead, least = 0;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt; // a continuation byte, C0, C1 or F5-FF
    }
    if (text.size() != length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        value = value << 6 | (byte & 0x3F);
    }
    // The lead byte fixed the length and the least value that length may encode: E0 80 80 decodes
    // to 0, below 0x800, and is refused as overlong; ED A0 80 gives the surrogate 0xD800; F4 90 80
    // 80 gives 0x110000, past the top.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return value;
}

} // namespace

std::string_view DecimalSeparatorOfLocale(std::string_view name)
{
    // Worked: "de_CH.UTF-8@euro" gives end 5, underscore 2, language "de", territory "CH"; "fr"
    // gives underscore = end = 2 and locale "fr_", which matches no exception, so the language
    // list decides.
    const std::size_t end = std::min(name.find_first_of(".@"), name.size());
    const std::size_t underscore = std::min(name.find('_'), end);
    std::string language(name.substr(0, underscore));
    std::transform(language.begin(), language.end(), language.begin(), Lower);
    std::string territory(underscore < end ? name.substr(underscore + 1, end - underscore - 1) : "");
    std::transform(territory.begin(), territory.end(), territory.begin(), Upper);

    const std::string locale = language + "_" + territory;
    for (const auto& exception : kExceptions)
        if (exception.locale == locale)
            return exception.separator;
    // binary_search needs kCommaLanguages kept sorted; "c" from "C" and an empty name are not in
    // it and get ".".
    return std::binary_search(kCommaLanguages.begin(), kCommaLanguages.end(), language) ? "," : ".";
}

std::string NumericLocaleName()
{
    // An empty value counts as unset, so an empty LC_ALL falls through to LC_NUMERIC.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            return value;
    return {};
}

bool IsUsableDecimalSeparator(std::string_view text)
{
    const auto c = SingleCodePoint(text);
    if (!c)
        return false;
    const bool control = *c < 0x20 || (*c >= 0x7F && *c <= 0x9F);
    const bool digit = *c >= '0' && *c <= '9';
    return !control && !digit && *c != '+' && *c != '-' && *c != 'e' && *c != 'E' && *c != ' ';
}

std::string UsableOrFullStop(std::string_view candidate)
{
    return IsUsableDecimalSeparator(candidate) ? std::string(candidate) : ".";
}

} // namespace vermada::locale
