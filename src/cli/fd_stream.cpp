/*
 * Reads and writes POSIX descriptors directly. Interrupted calls are retried, and a non-blocking
 * descriptor that is not ready is waited on with poll. Any other failure becomes a
 * std::runtime_error carrying the system's reason.
 */
#include "fd_stream.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace vermada::cli {
namespace {

[[noreturn]] void Fail(const char* what)
{
    // errno is read here, so Fail must be called before anything else can change it.
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// A descriptor inherited in non-blocking mode must not turn "nothing yet"
// into an error.
bool WaitFor(int fd, short events)
{
    // A timeout of -1 waits without limit, and an interrupted poll is simply retried.
    pollfd p{fd, events, 0};
    while (::poll(&p, 1, -1) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

} // namespace

std::size_t FdSource::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        // Zero bytes read is passed on as the end of input.
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno == EINTR)
            continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd_, POLLIN))
            continue;
        Fail("cannot read input");
    }
}

void FdSink::Write(std::string_view bytes) { WriteAll(fd_, bytes); }

void WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(put));
            continue;
        }
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT))
            continue;
        // A write of zero bytes sets no errno, so EIO gives the message a reason instead of a
        // stale one.
        if (put == 0)
            errno = EIO;
        Fail("cannot write output");
    }
}

} // namespace vermada::cli
