#pragma once
// Decimal text as the C library's strtold rounds it: correctly, in the
// "C" locale whatever the process's, as an oracle independent of ours.

#include <cstdlib>
#include <string>
#ifndef _WIN32
#include <locale.h>
#endif

namespace vermada::testing_support {

#ifdef _WIN32
// MinGW-w64's strtold is David Gay's gdtoa; a test program stays in "C".
inline long double CLibraryStrtold(const std::string& text) { return std::strtold(text.c_str(), nullptr); }
#else
inline long double CLibraryStrtold(const std::string& text)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtold_l(text.c_str(), nullptr, c);
}
#endif

} // namespace vermada::testing_support
