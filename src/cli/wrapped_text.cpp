/*
 * Fills a paragraph greedily, moving a word to a new indented line when it and its space would
 * pass the width.
 */
#include "wrapped_text.h"

namespace vermada::cli {

std::string Wrapped(std::string_view lead, std::string_view words, std::size_t indent, std::size_t width)
{
    std::string text(lead);
    std::size_t lineStart = 0;
    bool lineHasWord = false;
    for (std::size_t at = 0; at < words.size();) {
        std::size_t end = words.find(' ', at);
        if (end == std::string_view::npos)
            end = words.size();
        const std::string_view word = words.substr(at, end - at);
        // The length counts the lead or the indent. A line's first word is never moved, so an
        // overlong word stands alone.
        if (lineHasWord && text.size() - lineStart + 1 + word.size() > width) {
            text += '\n';
            lineStart = text.size();
            text.append(indent, ' ');
            lineHasWord = false;
        }
        if (lineHasWord)
            text += ' ';
        text += word;
        lineHasWord = true;
        // Steps past the space; after the last word, at passes the end and the loop stops.
        at = end + 1;
    }
    return text + '\n';
}

} // namespace vermada::cli
