// Vermada.exe as a user starts it: its window found by its caption, a loan
// typed in and calculated through the window system alone, what a screen
// reader hears of its fields asked across the process, then closed.
//   window_outside_test             starts the build's Vermada.exe
//   window_outside_test --find EXE  waits for the window of a Vermada.exe
//                                   started otherwise (from its shortcut):
//                                   EXE, its full Windows path

#include "os/wide_text.h"
#include "win32/control_ids.h"

#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

using namespace vermada::win32;

int failures = 0;

void Check(bool ok, const std::string& what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        ++failures;
    }
}

// Sent with a limit: a window that waits in a message box must not hang
// the test.
LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 10000, &result) == 0) {
        Check(false, "no answer to message " + std::to_string(message));
        return 0;
    }
    return static_cast<LRESULT>(result);
}

HWND Item(HWND window, std::string_view name)
{
    return ::GetDlgItem(window, ControlId(vermada::form::ControlRow(name)));
}

std::wstring TextOf(HWND window)
{
    wchar_t text[256] = {};
    Send(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// The program that shows `window`, opened to wait for its end: the one
// at `expectedPath`, or none.
HANDLE ProcessOf(HWND window, const std::wstring& expectedPath)
{
    DWORD id = 0;
    ::GetWindowThreadProcessId(window, &id);
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (process == nullptr) {
        Check(false, "cannot open the window's program: " + ErrorText(::GetLastError()));
        return nullptr;
    }
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    ::QueryFullProcessImageNameW(process, 0, path, &size);
    if (::lstrcmpiW(path, expectedPath.c_str()) != 0) {
        Check(false, "the window belongs to " + Utf8FromWide(path));
        ::CloseHandle(process);
        return nullptr;
    }
    return process;
}

// The name and description of a control, as a screen reader in another
// process hears them; "(no object)" where it hands out none.
std::wstring Heard(HWND control)
{
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&object))))
        return L"(no object)";
    VARIANT self;
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    std::wstring heard;
    for (auto get : {&IAccessible::get_accName, &IAccessible::get_accDescription}) {
        BSTR text = nullptr;
        if (SUCCEEDED((object->*get)(self, &text)) && text != nullptr)
            heard += std::wstring(text, ::SysStringLen(text));
        ::SysFreeString(text);
        heard += L"|";
    }
    object->Release();
    return heard;
}

} // namespace

int main(int argc, char** argv)
{
    const bool find = argc == 3 && std::string(argv[1]) == "--find";
    PROCESS_INFORMATION process{};
    if (!find) {
        std::wstring command = L"\"" + WideFromUtf8(VERMADA_WINDOW) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process)) {
            std::fprintf(stderr, "FAIL: cannot start %s: %s\n", VERMADA_WINDOW, ErrorText(::GetLastError()).c_str());
            return 1;
        }
        ::WaitForInputIdle(process.hProcess, 30000);
    }
    const std::wstring caption = L"Zorvan Loan Repayment Calculator";
    HWND window = nullptr;
    for (int tries = 0; tries < 300 && window == nullptr; ++tries) {
        HWND found = ::FindWindowW(nullptr, caption.c_str());
        DWORD owner = 0;
        // Shown once its controls are made.
        if (found != nullptr && ::IsWindowVisible(found) && ::GetWindowThreadProcessId(found, &owner) != 0 &&
            (find || owner == process.dwProcessId))
            window = found;
        else
            ::Sleep(100);
    }
    Check(window != nullptr, "no window captioned \"Zorvan Loan Repayment Calculator\"");
    if (find && window != nullptr) {
        process.hProcess = ProcessOf(window, WideFromUtf8(argv[2]));
        if (process.hProcess == nullptr)
            return 1;
    }
    if (process.hProcess == nullptr)
        return 1;
    if (window != nullptr) {
        for (const auto& [name, text] : {std::pair{"edPrincipal", L"100000"}, {"edRate", L"6"}, {"edTerm", L"30"}})
            Send(Item(window, name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        Send(Item(window, "RadioButton6"), BM_CLICK, 0, 0);
        Check(Send(Item(window, "RadioButton6"), BM_GETCHECK, 0, 0) == BST_CHECKED, "monthly is not checked");
        Check(Send(Item(window, "RadioButton1"), BM_GETCHECK, 0, 0) == BST_UNCHECKED, "yearly is still checked");
        Send(Item(window, "btnCalculate"), BM_CLICK, 0, 0);
        const std::wstring result = TextOf(Item(window, "edResult"));
        Check(result == L"599.56", "edResult shows \"" + Utf8FromWide(result) + "\"");
        const bool apartment = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        Check(apartment, "no COM apartment to ask the screen-reader texts in");
        if (apartment) {
            for (const auto& [name, heard] : {std::pair{"edRate", L"Nominal Annual Interest Rate|in %|"},
                                              {"RadioButton8", L"fortnightly|Instalment Period|"}}) {
                const std::wstring got = Heard(Item(window, name));
                Check(got == heard, std::string(name) + " is heard as \"" + Utf8FromWide(got) + "\"");
            }
            ::CoUninitialize();
        }
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // Closing the window ends the program.
    const bool ended = ::WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0;
    Check(ended, "the program did not end when its window closed");
    DWORD code = 1;
    if (ended) {
        ::GetExitCodeProcess(process.hProcess, &code);
        Check(code == 0, "the program ended with " + std::to_string(code));
    } else {
        ::TerminateProcess(process.hProcess, 1);
    }
    if (process.hThread != nullptr)
        ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (failures == 0)
        std::printf("started, calculated 599.56, heard by a screen reader and closed\n");
    return failures == 0 ? 0 : 1;
}
