/*
 * Converts between UTF-16 and UTF-8 with the Windows conversion calls, each made twice: once to
 * learn the output size, once to fill a buffer of that size. ErrorText turns a system error code
 * into trimmed English text.
 */
#include "wide_text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace vermada::win32 {

std::string Utf8FromWide(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    // One UTF-16 unit yields at most three UTF-8 bytes, so this bound keeps the output size within
    // the int the API returns.
    if (wide.size() > INT_MAX / 3)
        throw std::length_error("text too long");
    const int size = static_cast<int>(wide.size());
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

std::wstring WideFromUtf8(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    // UTF-8 never gives more UTF-16 units than bytes, so an input that fits in int also bounds the
    // output.
    if (utf8.size() > INT_MAX)
        throw std::length_error("text too long");
    const int size = static_cast<int>(utf8.size());
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), units);
    return wide;
}

std::string ErrorText(unsigned long code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length != 0 ? std::wstring(buffer, length) : std::wstring();
    ::LocalFree(buffer);
    // Trailing line ends, spaces and full stops are cut, so a message ending in ".\r\n" loses all
    // three characters.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    return text.empty() ? "error " + std::to_string(code) : Utf8FromWide(text);
}

} // namespace vermada::win32
