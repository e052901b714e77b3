#pragma once
// Starts a program as a script does: standard input from a file, output and
// error into files that are read back, a changed environment.  The same on
// POSIX systems and on Windows.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vermada::testing_support {

struct ProcessResult {
    int status; // the exit status; -1 when the program did not exit by itself
    std::string out, err;
};

// Where the standard streams go: a path each, or empty for a temporary file
// (standard input's then holds the `input` of RunProcess).
struct Redirects {
    std::string in = {}, out = {}, err = {};
};

// Variables set to a value, or removed (nullopt).
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

ProcessResult RunProcess(const std::vector<std::string>& command, const std::string& input = "",
                         const EnvironmentChanges& environment = {}, const Redirects& to = {});

// Text as Windows programs write it, with CR LF, made LF; `loneLineFeeds`
// counts the LFs that had no CR before them.
std::string LfFromCrlf(const std::string& text, int& loneLineFeeds);

} // namespace vermada::testing_support
