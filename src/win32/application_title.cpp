/*
 * Turns a Windows executable path into the window title. The shared title rule works on UTF-8 text
 * with Windows separators, and its lowering step goes through wide text and CharLowerBuffW, as the
 * system lowers. The running program's own path comes from GetModuleFileNameW.
 */
#include "application_title.h"

#include "os/wide_text.h"
#include "window/application_title.h"

#include <windows.h>

namespace vermada::win32 {

std::wstring ApplicationTitle(std::wstring_view executablePath)
{
    auto lower = [](std::string_view text) {
        std::wstring wide = WideFromUtf8(text);
        // An empty text skips CharLowerBuffW and comes back empty.
        if (!wide.empty())
            ::CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
        return Utf8FromWide(wide);
    };
    return WideFromUtf8(window::ApplicationTitle(Utf8FromWide(executablePath), window::kWindowsSeparators, lower));
}

std::wstring RunningApplicationTitle()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // No path at all: the program's fixed name is the title.
        if (length == 0)
            return WideFromUtf8(window::kProgramName);
        if (length < path.size()) {
            path.resize(length);
            return ApplicationTitle(path);
        }
        // A path that fills the buffer may be cut short, so the buffer doubles, 260 then 520 and
        // so on, and the path is asked for again.
        path.resize(path.size() * 2);
    }
}

} // namespace vermada::win32
