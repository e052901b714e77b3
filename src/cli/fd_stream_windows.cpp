/*
 * Windows forms of the descriptor streams. Each C-runtime descriptor is turned into its handle,
 * and a read from a pipe whose writer has closed ends quietly. Console output is converted to
 * UTF-16 for WriteConsoleW, while any other output goes through WriteFile byte for byte.
 */
#include "fd_stream.h"
#include "os/wide_text.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vermada::cli {
namespace {

// Caps each ReadFile or WriteFile call so that the count fits the DWORD those calls take; a longer
// buffer takes several passes.
constexpr std::size_t kLargestTransfer = 1 << 30;

[[noreturn]] void Fail(const char* what, DWORD code)
{
    throw std::runtime_error(std::string(what) + ": " + win32::ErrorText(code));
}

HANDLE HandleOf(int fd, const char* what)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    // _get_osfhandle gives INVALID_HANDLE_VALUE for a descriptor without a handle, and both that
    // and a null handle are reported as an invalid handle.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        Fail(what, ERROR_INVALID_HANDLE);
    return handle;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode;
    // GetConsoleMode fails for a file or a pipe, which is how a console is told apart.
    return ::GetConsoleMode(handle, &mode) != 0;
}

} // namespace

std::size_t FdSource::Read(char* buffer, std::size_t size)
{
    const HANDLE handle = HandleOf(fd_, "cannot read input");
    DWORD got = 0;
    if (::ReadFile(handle, buffer, static_cast<DWORD>(std::min(size, kLargestTransfer)), &got, nullptr))
        return got;
    const DWORD error = ::GetLastError();
    // The writer of a pipe has closed its end: that is the end of input.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
        return 0;
    Fail("cannot read input", error);
}

void FdSink::Write(std::string_view bytes) { WriteAll(fd_, bytes); }

void WriteAll(int fd, std::string_view bytes)
{
    const HANDLE handle = HandleOf(fd, "cannot write output");
    // A console shows UTF-8 as such only when it is given UTF-16.
    if (IsConsole(handle)) {
        const std::wstring wide = win32::WideFromUtf8(bytes);
        std::wstring_view rest = wide;
        while (!rest.empty()) {
            DWORD put = 0;
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 16384));
            // put counts UTF-16 units, so rest advances by units. A count of zero fails rather
            // than looping forever.
            if (!::WriteConsoleW(handle, rest.data(), chunk, &put, nullptr) || put == 0)
                Fail("cannot write output", ::GetLastError());
            rest.remove_prefix(put);
        }
        return;
    }
    while (!bytes.empty()) {
        DWORD put = 0;
        if (!::WriteFile(handle, bytes.data(), static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer)), &put,
                         nullptr))
            Fail("cannot write output", ::GetLastError());
        // A successful write of nothing is reported as a write fault rather than retried.
        if (put == 0)
            Fail("cannot write output", ERROR_WRITE_FAULT);
        bytes.remove_prefix(put);
    }
}

} // namespace vermada::cli
