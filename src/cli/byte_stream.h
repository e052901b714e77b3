#pragma once
// Where a batch reads its bytes from and writes its answers to.

#include <cstddef>
#include <string_view>

namespace vermada::cli {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes of what is available, waiting only when nothing
    // is; 0 at the end of the input.  Throws std::runtime_error on failure.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // All of `bytes`, or std::runtime_error.
    virtual void Write(std::string_view bytes) = 0;
};

} // namespace vermada::cli
