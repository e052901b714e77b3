// vermada-calc --batch as a coprocess on Windows pipes: each answer comes
// before the next question is asked.  The waits are bounded only so that a
// hang fails instead of blocking the run.

#include "calc_command.h"
#include "os/wide_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

constexpr DWORD kPatienceMs = 30000;

// Reads from `pipe` until a line end has come, the writer has gone or the
// patience is spent.
std::string ReadLine(HANDLE pipe)
{
    std::string text;
    const ULONGLONG start = ::GetTickCount64();
    while (text.find('\n') == std::string::npos) {
        DWORD available = 0;
        if (!::PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr))
            return text + "<end>";
        if (available == 0) {
            if (::GetTickCount64() - start > kPatienceMs)
                return text + "<no answer>";
            ::Sleep(5);
            continue;
        }
        char buffer[256];
        DWORD got = 0;
        if (!::ReadFile(pipe, buffer, sizeof buffer < available ? sizeof buffer : available, &got, nullptr))
            return text + "<end>";
        text.append(buffer, got);
    }
    return text;
}

void Send(HANDLE pipe, const std::string& text)
{
    DWORD put = 0;
    ASSERT_TRUE(::WriteFile(pipe, text.data(), static_cast<DWORD>(text.size()), &put, nullptr));
    ASSERT_EQ(put, text.size());
}

TEST(BatchConversation, CoprocessOnPipesGetsEachAnswerBeforeTheNextQuestion)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE toChild = nullptr, childIn = nullptr, fromChild = nullptr, childOut = nullptr;
    ASSERT_TRUE(::CreatePipe(&childIn, &toChild, &inherit, 0));
    ASSERT_TRUE(::CreatePipe(&fromChild, &childOut, &inherit, 0));
    ::SetHandleInformation(toChild, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(fromChild, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::wstring line = L"\"" + vermada::win32::WideFromUtf8(CalcCommand().back()) + L"\" --batch";
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                 &startup, &process));
    ::CloseHandle(childIn);
    ::CloseHandle(childOut);

    Send(toChild, "100000\t6\t30\tmonthly\n");
    EXPECT_EQ(ReadLine(fromChild), "599.56\r\n");
    Send(toChild, "1000\t10\t1\tdaily\r\n");
    EXPECT_EQ(ReadLine(fromChild), "2.88\r\n");
    Send(toChild, "1000\tabc\t1\tyearly");
    ::CloseHandle(toChild); // the end of input answers the unfinished line and ends the batch
    EXPECT_EQ(ReadLine(fromChild), "\tRate is invalid (enter digital value please).\r\n");

    EXPECT_EQ(::WaitForSingleObject(process.hProcess, kPatienceMs), WAIT_OBJECT_0);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    EXPECT_EQ(status, 1u);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(fromChild);
}

} // namespace
