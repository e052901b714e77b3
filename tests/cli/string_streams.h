/*
 * Lets the command run in-process: StringSource hands out its text in reads no larger than asked,
 * returning 0 once it is spent, and StringSink appends every write to its public text.
 */
#pragma once
// The command's byte ports over strings, for running it in-process.

#include "byte_stream.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vermada::testing_support {

class StringSource final : public vermada::cli::ByteSource {
public:
    explicit StringSource(std::string_view text) : text_(text) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t n = std::min(size, text_.size());
        std::copy_n(text_.data(), n, buffer);
        text_.remove_prefix(n);
        return n;
    }

private:
    // Only a view, so the text passed in must outlive the source.
    std::string_view text_;
};

class StringSink final : public vermada::cli::ByteSink {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

} // namespace vermada::testing_support
