// vermada-calc's batch handler on arbitrary bytes, arriving in chunks of
// arbitrary sizes: never crashes, and writes exactly one output line per
// input line.

#include "batch.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Hands out the input in chunks whose sizes the input's first byte seeds.
class ChunkedSource final : public vermada::cli::ByteSource {
public:
    ChunkedSource(std::string_view bytes, unsigned seed) : bytes_(bytes), state_(seed | 1) {}
    std::size_t Read(char* buffer, std::size_t size) override
    {
        state_ = state_ * 1103515245u + 12345u;
        const std::size_t n = std::min({size, bytes_.size(), std::size_t{1} + (state_ >> 16) % 64});
        std::copy_n(bytes_.data(), n, buffer);
        bytes_.remove_prefix(n);
        return n;
    }

private:
    std::string_view bytes_;
    unsigned state_;
};

class StringSink final : public vermada::cli::ByteSink {
public:
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ChunkedSource in(input, data[0]);
    StringSink out;
    const std::string_view separator = data[0] & 1 ? "," : ".";
    vermada::cli::RunBatch(in, out, separator);

    // A byte-order mark at the start is not part of the first line.
    const std::string_view text = input.starts_with("\xEF\xBB\xBF") ? input.substr(3) : input;
    std::size_t inputLines = std::count(text.begin(), text.end(), '\n');
    if (!text.empty() && text.back() != '\n')
        ++inputLines;
    const std::size_t outputLines = std::count(out.text.begin(), out.text.end(), '\n');
    if (inputLines != outputLines) {
        std::fprintf(stderr, "%zu input lines gave %zu output lines\n", inputLines, outputLines);
        std::abort();
    }
    return 0;
}
