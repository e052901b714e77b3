#pragma once
// The program's arguments and standard streams as each platform hands them
// over.

#include "byte_stream.h"

#include <string>
#include <vector>

namespace vermada::cli {

// The arguments after the program's name, in UTF-8.  On Windows they are
// read from the wide command line, whatever the console's code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Windows: standard input, output and error in binary, so that what is read
// and written is exactly the bytes.  Nothing to do elsewhere.
void PrepareStandardStreams();

// Whether text lines end with CR LF, as on Windows, rather than LF.
#ifdef _WIN32
inline constexpr bool kCrlfLineEnds = true;
#else
inline constexpr bool kCrlfLineEnds = false;
#endif

// Lines as the platform's text has them: with `crlf`, each LF that does not
// follow a CR is written as CR LF; otherwise the bytes pass unchanged.
class TextSink final : public ByteSink {
public:
    explicit TextSink(ByteSink& to, bool crlf = kCrlfLineEnds) : to_(to), crlf_(crlf) {}
    void Write(std::string_view bytes) override;

private:
    ByteSink& to_;
    bool crlf_;
    bool afterCr_ = false;
};

} // namespace vermada::cli
