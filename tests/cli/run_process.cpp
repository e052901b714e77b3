/*
 * Runs a command as a child process whose standard input, output and error are files, with an
 * environment changed by name, where a name with no value is removed. RunProcess writes the input
 * into a folder kept for the whole process and passes file paths to Run. On Windows Run uses
 * CreateProcessW; elsewhere it uses posix_spawnp. RunProcess then reads back output and error
 * unless the caller sent them elsewhere. Every call reuses the same three files, so calls must not
 * overlap. LfFromCrlf turns CR LF into LF and counts line feeds that had no CR.
 */
#include "run_process.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifdef _WIN32
#include "os/wide_text.h"
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace vermada::testing_support {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes, with no newline translation.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One folder for the process's runs, one after the other, taken away at
// exit.  Not one per run: under Wine a program that has ended may hold its
// files a while longer, and the folder could not go at once.
class RunFolder {
public:
    RunFolder()
    {
#ifdef _WIN32
        const auto process = ::GetCurrentProcessId();
#else
        const auto process = ::getpid();
#endif
        // The process id keeps test processes that run at the same time apart; create_directories
        // does not fail if the folder already exists.
        path_ = fs::temp_directory_path() / ("vermada-run-" + std::to_string(process));
        fs::create_directories(path_);
    }
    ~RunFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of a destructor at
        // exit.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// An empty path means the caller gave no redirect, so the run folder's file is used.
std::string Or(const std::string& given, const fs::path& fallback)
{
    return given.empty() ? fallback.string() : given;
}

#ifdef _WIN32

// The command line that CommandLineToArgvW and the C run-time split back
// into `words`.
std::wstring CommandLine(const std::vector<std::string>& words)
{
    std::wstring line;
    for (const auto& word : words) {
        const std::wstring w = win32::WideFromUtf8(word);
        if (!line.empty())
            line += L' ';
        // A word is quoted if it is empty or holds a space, tab, newline, vertical tab or quote,
        // so an empty word still splits back as an argument.
        if (!w.empty() && w.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
            line += w;
            continue;
        }
        line += L'"';
        // Backslashes are doubled only before a quote: a\"b becomes "a\\\"b", while a\b stays a\b
        // inside the quotes.
        std::size_t backslashes = 0;
        for (const wchar_t c : w) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        // Trailing backslashes are doubled so they do not escape the closing quote: `x y\` becomes
        // "x y\\".
        line.append(backslashes * 2, L'\\');
        line += L'"';
    }
    return line;
}

// This process's environment with `changes`, as CreateProcessW takes it.
std::wstring EnvironmentBlock(const EnvironmentChanges& changes)
{
    std::vector<std::wstring> entries;
    wchar_t* strings = ::GetEnvironmentStringsW();
    // The block is NUL-separated strings ended by an empty string.
    for (const wchar_t* p = strings; *p != L'\0'; p += wcslen(p) + 1)
        entries.emplace_back(p);
    ::FreeEnvironmentStringsW(strings);
    for (const auto& [name, value] : changes) {
        const std::wstring key = win32::WideFromUtf8(name) + L"=";
        // Names are matched without regard to case, with the '=' included, so changing PATH leaves
        // PATHEXT alone.
        std::erase_if(entries, [&](const std::wstring& e) { return _wcsnicmp(e.c_str(), key.c_str(), key.size()) == 0; });
        if (value)
            entries.push_back(key + win32::WideFromUtf8(*value));
    }
    std::wstring block;
    for (const auto& e : entries)
        block += e + L'\0';
    // The final extra NUL ends the block after the last entry's own NUL.
    return block + L'\0';
}

HANDLE Open(const std::string& path, bool write)
{
    // The handles are inheritable so the child receives them through STARTF_USESTDHANDLES with
    // bInheritHandles TRUE.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE h = ::CreateFileW(win32::WideFromUtf8(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path + ": " + win32::ErrorText(::GetLastError()));
    return h;
}

int Run(const std::vector<std::string>& command, const EnvironmentChanges& changes, const std::string& in,
        const std::string& out, const std::string& err)
{
    const HANDLE handles[] = {Open(in, false), Open(out, true), Open(err, true)};
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = handles[0];
    startup.hStdOutput = handles[1];
    startup.hStdError = handles[2];
    std::wstring line = CommandLine(command);
    std::wstring environment = EnvironmentBlock(changes);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(), nullptr,
                                          &startup, &process);
    // The error is read before CloseHandle can overwrite it.
    const DWORD error = ::GetLastError();
    // The child has its own inherited copies, so the parent's copies can close whether or not the
    // start succeeded.
    for (const HANDLE h : handles)
        ::CloseHandle(h);
    if (!started)
        throw std::runtime_error("cannot start " + command.front() + ": " + win32::ErrorText(error));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // A crash's status is the exception's code.
    return status >= 0xC0000000u ? -1 : static_cast<int>(status);
}

#else

int Run(const std::vector<std::string>& command, const EnvironmentChanges& changes, const std::string& in,
        const std::string& out, const std::string& err)
{
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e)
        entries.emplace_back(*e);
    for (const auto& [name, value] : changes) {
        const std::string key = name + "=";
        // The prefix includes '=', so changing LANG does not remove LANGUAGE; matching here is
        // case-sensitive.
        std::erase_if(entries, [&](const std::string& e) { return e.compare(0, key.size(), key) == 0; });
        if (value)
            entries.push_back(key + *value);
    }
    std::vector<char*> envp, argv;
    for (auto& e : entries)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // argv needs non-const char*, so the command is copied; words and entries must outlive the
    // spawn.
    std::vector<std::string> words = command;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These file actions run in the child and replace descriptors 0, 1 and 2; output files are
    // created or truncated with mode 0644.
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot start " + command.front());
    int status = 0;
    // waitpid is retried until it succeeds, since a signal can interrupt it.
    while (::waitpid(pid, &status, 0) < 0)
        ;
    // A child ended by a signal gives -1, as a crash does on Windows.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& command, const std::string& input,
                         const EnvironmentChanges& environment, const Redirects& to)
{
    // The tests run one after the other: one set of files serves them all.
    static const RunFolder folder;
    const fs::path& dir = folder.Path();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the child starts.
    std::ofstream(dir / "in", std::ios::binary | std::ios::trunc) << input;
    ProcessResult r;
    r.status = Run(command, environment, Or(to.in, dir / "in"), Or(to.out, dir / "out"), Or(to.err, dir / "err"));
    // When the caller redirected output elsewhere, the result's text stays empty.
    r.out = to.out.empty() ? Slurp(dir / "out") : "";
    r.err = to.err.empty() ? Slurp(dir / "err") : "";
    return r;
}

// A CR is dropped only when an LF follows it, so a lone CR is kept: "a\r\nb\nc\r" gives
// "a\nb\nc\r" and one lone line feed.
std::string LfFromCrlf(const std::string& text, int& loneLineFeeds)
{
    std::string lf;
    loneLineFeeds = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        // The preceding character is read from the input, not from the result, which no longer
        // holds the dropped CR.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            ++loneLineFeeds;
        lf += text[i];
    }
    return lf;
}

} // namespace vermada::testing_support
