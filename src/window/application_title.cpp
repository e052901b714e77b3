/*
 * Takes the executable's name from a path by cutting off its folders and last extension. Its first
 * UTF-8 character is kept as it is, and the rest goes through the given lowering.
 */
#include "application_title.h"

namespace vermada::window {
namespace {

// The bytes of the UTF-8 character that `text` begins with.
std::size_t FirstCharacterLength(std::string_view text)
{
    std::size_t length = text.empty() ? 0 : 1;
    // Bytes of the form 10xxxxxx continue a character, so a multi-byte first letter stays whole.
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

std::string ApplicationTitle(std::string_view path, std::string_view separators, const LowerCase& lower)
{
    std::string_view name = path;
    if (const auto separator = name.find_last_of(separators); separator != std::string_view::npos)
        name.remove_prefix(separator + 1);
    // ".profile" becomes empty, since its only dot is at the start.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    const std::size_t first = FirstCharacterLength(name);
    return std::string(name.substr(0, first)) + lower(name.substr(first));
}

} // namespace vermada::window
