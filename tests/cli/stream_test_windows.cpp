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

// vermada-calc --batch with its standard input and output on pipes of
// their own, standard error shared with the test.
struct Coprocess {
    HANDLE toChild = nullptr, fromChild = nullptr;
    PROCESS_INFORMATION process{};
};

Coprocess StartBatch()
{
    Coprocess c;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    EXPECT_TRUE(::CreatePipe(&childIn, &c.toChild, &inherit, 0));
    EXPECT_TRUE(::CreatePipe(&c.fromChild, &childOut, &inherit, 0));
    ::SetHandleInformation(c.toChild, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(c.fromChild, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::wstring line = L"\"" + vermada::win32::WideFromUtf8(CalcCommand().back()) + L"\" --batch";
    EXPECT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                 &startup, &c.process));
    ::CloseHandle(childIn);
    ::CloseHandle(childOut);
    return c;
}

// The exit status once it has ended by itself, or -1 when the patience is spent.
long long ExitStatus(const Coprocess& c)
{
    if (::WaitForSingleObject(c.process.hProcess, kPatienceMs) != WAIT_OBJECT_0)
        return -1;
    DWORD status = 0;
    ::GetExitCodeProcess(c.process.hProcess, &status);
    return status;
}

void Close(Coprocess& c)
{
    if (::WaitForSingleObject(c.process.hProcess, 0) != WAIT_OBJECT_0)
        ::TerminateProcess(c.process.hProcess, 99);
    ::CloseHandle(c.process.hThread);
    ::CloseHandle(c.process.hProcess);
    if (c.toChild != nullptr)
        ::CloseHandle(c.toChild);
    ::CloseHandle(c.fromChild);
}

TEST(BatchConversation, CoprocessOnPipesGetsEachAnswerBeforeTheNextQuestion)
{
    Coprocess c = StartBatch();
    ASSERT_NE(c.process.hProcess, nullptr);
    Send(c.toChild, "100000\t6\t30\tmonthly\n");
    EXPECT_EQ(ReadLine(c.fromChild), "599.56\r\n");
    Send(c.toChild, "1000\t10\t1\tdaily\r\n");
    EXPECT_EQ(ReadLine(c.fromChild), "2.88\r\n");
    Send(c.toChild, "1000\tabc\t1\tyearly");
    ::CloseHandle(c.toChild); // the end of input answers the unfinished line and ends the batch
    c.toChild = nullptr;
    EXPECT_EQ(ReadLine(c.fromChild), "\tRate is invalid (enter digital value please).\r\n");
    EXPECT_EQ(ExitStatus(c), 1);
    Close(c);
}

// As Windows' own tools do: a line of Ctrl+Z ends the batch while the pipe
// is still open, and what follows it is not read.
TEST(BatchConversation, ALineOfCtrlZEndsTheBatchOnAnOpenPipe)
{
    for (const std::string end : {"\x1A\r\n", "\x1A\n"}) {
        Coprocess c = StartBatch();
        ASSERT_NE(c.process.hProcess, nullptr);
        Send(c.toChild, "100000\t6\t30\tmonthly\r\n");
        EXPECT_EQ(ReadLine(c.fromChild), "599.56\r\n");
        Send(c.toChild, end + "1000\tabc\t1\tyearly\r\n");
        EXPECT_EQ(ExitStatus(c), 0) << testing::PrintToString(end);
        EXPECT_EQ(ReadLine(c.fromChild), "<end>") << testing::PrintToString(end);
        Close(c);
    }
}

} // namespace
