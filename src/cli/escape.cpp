/*
 * Writes user text into messages, with every unprintable byte as a hexadecimal escape.
 */
#include "escape.h"

namespace vermada::cli {

void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped too. A typed "\x1b" comes out as "\x5cx1b", so it cannot pass
        // for a real escape, while ESC itself becomes \x1b.
        if (u < 0x20 || u >= 0x7f || c == '\\') {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
}

std::string Escaped(std::string_view text)
{
    std::string out;
    AppendEscaped(out, text);
    return out;
}

} // namespace vermada::cli
