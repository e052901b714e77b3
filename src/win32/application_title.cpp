#include "application_title.h"

#include <windows.h>

namespace vermada::win32 {

std::wstring ApplicationTitle(std::wstring_view executablePath)
{
    const auto slash = executablePath.find_last_of(L"\\/:");
    std::wstring name(slash == std::wstring_view::npos ? executablePath : executablePath.substr(slash + 1));
    if (const auto dot = name.rfind(L'.'); dot != std::wstring::npos)
        name.erase(dot);
    if (name.size() > 1)
        ::CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
    return name;
}

std::wstring RunningApplicationTitle()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return L"Vermada";
        if (length < path.size()) {
            path.resize(length);
            return ApplicationTitle(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace vermada::win32
