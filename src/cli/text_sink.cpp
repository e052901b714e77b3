#include "program_io.h"

namespace vermada::cli {

void TextSink::Write(std::string_view bytes)
{
    if (!crlf_)
        return to_.Write(bytes);
    // One write per run of bytes between lone line feeds.
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        if (c == '\n' && !afterCr_)
            text += '\r';
        text += c;
        afterCr_ = c == '\r';
    }
    to_.Write(text);
}

} // namespace vermada::cli
