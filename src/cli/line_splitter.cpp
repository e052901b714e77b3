#include "line_splitter.h"

namespace vermada::cli {
namespace {

// A CR before the line end is not part of the line's length.
bool TooLong(std::string_view line)
{
    const bool crlf = !line.empty() && line.back() == '\r';
    return line.size() - crlf > LineSplitter::kMaxLine;
}

} // namespace

std::string_view LineSplitter::SkipByteOrderMark(std::string_view chunk)
{
    if (bomDone_)
        return chunk;
    while (bomMatched_ < kBom.size() && !chunk.empty() && chunk.front() == kBom[bomMatched_]) {
        ++bomMatched_;
        chunk.remove_prefix(1);
    }
    if (bomMatched_ == kBom.size()) {
        bomDone_ = true;
    } else if (!chunk.empty()) {
        bomDone_ = true;
        pending_.assign(kBom.substr(0, bomMatched_)); // a mark's first bytes, then other text
    }
    return chunk;
}

LineSplitter::Line LineSplitter::EndLine(std::string_view tail)
{
    if (skipping_) {
        skipping_ = false;
        return {{}, true};
    }
    std::string_view line = tail;
    if (!pending_.empty()) {
        if (pending_.size() + tail.size() > kMaxLine + 1)
            return {{}, true};
        pending_ += tail;
        line = pending_;
    }
    if (TooLong(line))
        return {{}, true};
    return {line, false};
}

void LineSplitter::Keep(std::string_view partOfLine)
{
    if (skipping_)
        return;
    // One byte more than the limit may still be the CR of a CRLF.
    if (pending_.size() + partOfLine.size() > kMaxLine + 1) {
        skipping_ = true;
        pending_.clear();
        return;
    }
    pending_ += partOfLine;
}

} // namespace vermada::cli
