#pragma once
// The decimal separator both front-ends take from the locale environment:
// one table, run against vermada-calc and against the window.  None of
// these locales needs to be installed.

namespace vermada::testing_support {

struct LocaleCase {
    // nullptr: the variable is unset
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    const char* separator; // the one the entries take; the other one is invalid
};

inline constexpr LocaleCase kLocaleCases[] = {
    {nullptr, nullptr, nullptr, "."},
    {"C", nullptr, nullptr, "."},
    {"POSIX", nullptr, nullptr, "."},
    {"C.UTF-8", nullptr, nullptr, "."},
    {"en_US.UTF-8", nullptr, nullptr, "."},
    {"de_DE.UTF-8", nullptr, nullptr, ","},
    {"nl_NL.UTF-8", nullptr, nullptr, ","},
    {"pt_BR.UTF-8", nullptr, nullptr, ","},
    {"ru_RU.UTF-8", nullptr, nullptr, ","},
    {"ja_JP.UTF-8", nullptr, nullptr, "."},
    // the separator these write with Arabic-Indic digits is U+066B; with 0-9 it is "."
    {"ar_EG.UTF-8", nullptr, nullptr, "."},
    {"ps_AF.UTF-8", nullptr, nullptr, "."},
    // territories that differ from their language
    {"de_CH.UTF-8", nullptr, nullptr, "."},
    {"fr_CH.UTF-8", nullptr, nullptr, "."},
    {"en_DK.UTF-8", nullptr, nullptr, ","},
    {"es_ES.UTF-8", nullptr, nullptr, ","},
    {"es_MX.UTF-8", nullptr, nullptr, "."},
    // the forms a name comes in
    {"de_DE", nullptr, nullptr, ","},
    {"de_DE.utf8", nullptr, nullptr, ","},
    {"de_AT.ISO-8859-1@euro", nullptr, nullptr, ","},
    {"sr_RS@latin", nullptr, nullptr, ","},
    {"de_CH@euro", nullptr, nullptr, "."}, // the modifier is no part of the territory
    {"fr", nullptr, nullptr, ","},
    {"de_XX.UTF-8", nullptr, nullptr, ","}, // an unknown territory: the language's
    {"xx_YY.UTF-8", nullptr, nullptr, "."},
    // which variable decides
    {nullptr, nullptr, "fr_FR.UTF-8", ","},
    {nullptr, "de_DE.UTF-8", "en_US.UTF-8", ","},
    {nullptr, "en_US.UTF-8", "de_DE.UTF-8", "."},
    {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "."},
    {"de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ","},
    {"", "de_DE.UTF-8", "en_US.UTF-8", ","}, // empty is unset
    {"", "", "de_DE.UTF-8", ","},
};

// Windows: the regional settings' separator, as Wine derives the settings
// from the locale variables and its locale data (CLDR's) gives them.
struct RegionalSettingsCase {
    const char* locale;
    const char* separator;
};

inline constexpr RegionalSettingsCase kRegionalSettingsCases[] = {
    {"de_DE.UTF-8", ","},
    {"en_US.UTF-8", "."},
    {"fr_CH.UTF-8", ","},
    {"C", "."},
};

} // namespace vermada::testing_support
