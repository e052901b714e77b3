#pragma once
// Cuts a stream of chunks into lines, whatever the chunks' borders: a UTF-8
// byte-order mark at the very start is dropped, and a line longer than
// kMaxLine is reported without being kept, so that memory stays bounded.

#include <cstddef>
#include <string>
#include <string_view>

namespace vermada::cli {

class LineSplitter {
public:
    static constexpr std::size_t kMaxLine = std::size_t{1} << 20;

    struct Line {
        std::string_view text; // without its line end; empty when too long
        bool tooLong;
    };

    // Calls onLine(Line) for every line that `chunk` completes.
    template <class OnLine>
    void Feed(std::string_view chunk, OnLine&& onLine)
    {
        chunk = SkipByteOrderMark(chunk);
        for (std::size_t nl; (nl = chunk.find('\n')) != std::string_view::npos;) {
            onLine(EndLine(chunk.substr(0, nl)));
            pending_.clear();
            chunk.remove_prefix(nl + 1);
        }
        Keep(chunk);
    }

    // At the end of the input: calls onLine for a last line without line end.
    template <class OnLine>
    void Finish(OnLine&& onLine)
    {
        if (!bomDone_)
            pending_.assign(kBom.substr(0, bomMatched_)); // only part of a mark: text
        bomDone_ = true;
        if (skipping_ || !pending_.empty())
            onLine(EndLine({}));
        pending_.clear();
    }

private:
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";

    std::string_view SkipByteOrderMark(std::string_view chunk);
    // The line that `tail` ends, given what came before it.
    Line EndLine(std::string_view tail);
    void Keep(std::string_view partOfLine);

    std::string pending_; // the start of a line split across chunks
    bool skipping_ = false; // in a line that is already too long
    bool bomDone_ = false;
    std::size_t bomMatched_ = 0;
};

} // namespace vermada::cli
