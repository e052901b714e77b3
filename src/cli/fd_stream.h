#pragma once
// ByteSource and ByteSink over file descriptors, without stdio's buffers:
// what is read is answered at once.

#include "byte_stream.h"

namespace vermada::cli {

class FdSource final : public ByteSource {
public:
    explicit FdSource(int fd) : fd_(fd) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    int fd_;
};

class FdSink final : public ByteSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    void Write(std::string_view bytes) override;

private:
    int fd_;
};

// Writes all of `bytes` to `fd`; std::runtime_error("cannot write output:
// <reason>") when it cannot.
void WriteAll(int fd, std::string_view bytes);

} // namespace vermada::cli
