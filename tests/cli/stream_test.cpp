// vermada-calc --batch as a conversation: as a coprocess on pipes and on a
// terminal.  The waits are bounded only so that a hang fails instead of
// blocking the run.

#include "calc_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <utmp.h>
#include <spawn.h>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kPatienceMs = 30000;

// Reads from `fd` until `text` holds a line end or the input ends.
std::string ReadLine(int fd)
{
    std::string text;
    while (text.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kPatienceMs) <= 0)
            return text + "<no answer>";
        char buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return text + "<end>";
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

void Send(int fd, const std::string& text)
{
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// vermada-calc --batch as execv and posix_spawn take it; the strings stay
// owned by `words`.
std::vector<char*> BatchArgv(std::vector<std::string>& words)
{
    words = CalcCommand();
    words.push_back("--batch");
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

// The exit status, or -1 (and the process killed) when it does not end.
int ExitStatus(pid_t pid)
{
    for (int waited = 0; waited < kPatienceMs; waited += 10) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// vermada-calc --batch on two pipes: *toCalc is where to write its input,
// *fromCalc where to read its answers.  `nonBlockingInput`: its standard
// input is inherited in non-blocking mode.
pid_t SpawnBatch(int* toCalc, int* fromCalc, bool nonBlockingInput = false)
{
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0)
        return -1;
    if (nonBlockingInput)
        ::fcntl(in[0], F_SETFL, ::fcntl(in[0], F_GETFL) | O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    for (const int fd : {in[0], in[1], out[0], out[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<std::string> words;
    const auto argv = BatchArgv(words);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    *toCalc = in[1];
    *fromCalc = out[0];
    return pid;
}

// Until `pid` waits in poll or has ended, as far as /proc tells; without
// /proc, a moment.
void AwaitPollOrEnd(pid_t pid)
{
    for (int waited = 0; waited < kPatienceMs; waited += 10) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid)
            return;
        std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
        std::string where;
        if (!(wchan >> where)) {
            ::usleep(200000);
            return;
        }
        if (where.find("poll") != std::string::npos)
            return;
        ::usleep(10000);
    }
}

TEST(BatchConversation, CoprocessGetsEachAnswerBeforeClosingItsEnd)
{
    int toCalc = -1, fromCalc = -1;
    const pid_t pid = SpawnBatch(&toCalc, &fromCalc);
    ASSERT_GT(pid, 0);

    Send(toCalc, "1000\t12\t1\tyearly\n");
    EXPECT_EQ(ReadLine(fromCalc), "1120.00\n");
    Send(toCalc, "250000\t3.5");
    Send(toCalc, "\t25\tmonthly\n\t1\t1\t1\n");
    EXPECT_EQ(ReadLine(fromCalc), "1251.56\n0.00\tEnter please nonzero value for Principal\n");
    ::close(toCalc);
    EXPECT_EQ(ReadLine(fromCalc), "<end>");
    ::close(fromCalc);
    EXPECT_EQ(ExitStatus(pid), 1);
}

// A non-blocking standard input that has nothing yet: read() says "try
// again", and the batch waits instead of failing.
TEST(BatchConversation, NonBlockingInputWithNothingYetIsWaitedFor)
{
    // should it end early, writing to it is an error, not a signal
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    int toCalc = -1, fromCalc = -1;
    const pid_t pid = SpawnBatch(&toCalc, &fromCalc, true);
    ASSERT_GT(pid, 0);
    AwaitPollOrEnd(pid); // the first read has met an empty pipe
    Send(toCalc, "1000\t12\t1\tyearly\n");
    EXPECT_EQ(ReadLine(fromCalc), "1120.00\n");
    AwaitPollOrEnd(pid);
    Send(toCalc, "250000\t3.5\t25\tmonthly\n");
    EXPECT_EQ(ReadLine(fromCalc), "1251.56\n");
    ::close(toCalc);
    EXPECT_EQ(ReadLine(fromCalc), "<end>");
    ::close(fromCalc);
    EXPECT_EQ(ExitStatus(pid), 0);
    std::signal(SIGPIPE, previous);
}

TEST(BatchConversation, OnATerminalOneEndOfInputEndsIt)
{
    int terminal = -1, calcSide = -1;
    ASSERT_EQ(::openpty(&terminal, &calcSide, nullptr, nullptr, nullptr), 0);
    // No echo and no CR before LF, so that only the answers come back.
    termios settings{};
    ASSERT_EQ(::tcgetattr(calcSide, &settings), 0);
    settings.c_lflag &= ~tcflag_t(ECHO);
    settings.c_oflag &= ~tcflag_t(OPOST);
    ASSERT_EQ(::tcsetattr(calcSide, TCSANOW, &settings), 0);
    std::vector<std::string> words;
    const auto argv = BatchArgv(words);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(terminal);
        if (::login_tty(calcSide) == 0)
            ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(calcSide);
    Send(terminal, "1000\t12\t1\tyearly\n");
    EXPECT_EQ(ReadLine(terminal), "1120.00\n");
    Send(terminal, "250000\t3.5\t25\tmonthly\n");
    EXPECT_EQ(ReadLine(terminal), "1251.56\n");
    Send(terminal, std::string(1, static_cast<char>(settings.c_cc[VEOF]))); // Ctrl-D, once
    EXPECT_EQ(ExitStatus(pid), 0);
    ::close(terminal);
}

} // namespace
