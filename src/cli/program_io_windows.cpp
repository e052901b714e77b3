/*
 * Takes the arguments from the wide command line, skips the program name and converts each one to
 * UTF-8, then puts each standard stream that has a descriptor into binary mode.
 */
#include "program_io.h"
#include "os/wide_text.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <stdexcept>

namespace vermada::cli {

std::vector<std::string> ProgramArguments(int, char**)
{
    int count = 0;
    // argc and argv are ignored here; the array comes from CommandLineToArgvW and must be released
    // with LocalFree.
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words == nullptr)
        throw std::runtime_error("cannot read the command line: " + win32::ErrorText(::GetLastError()));
    std::vector<std::string> arguments;
    try {
        for (int i = 1; i < count; ++i)
            arguments.push_back(win32::Utf8FromWide(words[i]));
    } catch (...) {
        ::LocalFree(words);
        throw;
    }
    ::LocalFree(words);
    return arguments;
}

void PrepareStandardStreams()
{
    // A stream the program was started without has no descriptor to set.
    for (FILE* stream : {stdin, stdout, stderr})
        if (const int fd = _fileno(stream); fd >= 0)
            _setmode(fd, _O_BINARY);
}

} // namespace vermada::cli
