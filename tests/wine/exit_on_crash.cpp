// Linked into every Windows test program: an unhandled exception ends the
// process with the exception's code, never 0, and says so.

#include <windows.h>

#include <cstdio>

namespace {

LONG WINAPI ExitOnCrash(EXCEPTION_POINTERS* exception)
{
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    std::fprintf(stderr, "unhandled exception 0x%08lx: the test program ends\n", static_cast<unsigned long>(code));
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), code != 0 ? code : 1);
    return EXCEPTION_EXECUTE_HANDLER;
}

const bool installed = (::SetUnhandledExceptionFilter(ExitOnCrash), true);

} // namespace
