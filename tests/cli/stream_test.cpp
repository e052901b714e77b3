// The program's streams as other programs hand them over: the batch as a
// coprocess on pipes and on a terminal, a full non-blocking output, a read
// cut short by a signal.  The waits are bounded only so that a hang fails
// instead of blocking the run.

#include "calc_command.h"
#include "fd_stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <pthread.h>
#include <poll.h>
#include <pty.h>
#include <utmp.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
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

// Everything readable from `fd` until its end; "<no answer>" appended when
// it stops without ending.
std::string ReadToEnd(int fd)
{
    std::string text;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kPatienceMs) <= 0)
            return text + "<no answer>";
        char buffer[65536];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return text;
        if (got < 0 && errno != EINTR && errno != EAGAIN)
            return text + "<read failed>";
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    }
}

struct Outcome {
    int status;
    std::string out;
};

// vermada-calc with `args` and its standard output on a pipe;
// `nonBlockingOutput`: the pipe is inherited in non-blocking mode, and
// left full until the program waits for room or has ended.
Outcome RunWithSlowReader(const std::vector<std::string>& args, bool nonBlockingOutput)
{
    int out[2];
    if (::pipe(out) != 0)
        return {-1, "<no pipe>"};
    if (nonBlockingOutput)
        ::fcntl(out[1], F_SETFL, ::fcntl(out[1], F_GETFL) | O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<std::string> words = CalcCommand();
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (pid <= 0) {
        ::close(out[0]);
        return {-1, "<not started>"};
    }
    if (nonBlockingOutput)
        AwaitPollOrEnd(pid); // the pipe is full: a write said "try again"
    Outcome run{0, ReadToEnd(out[0])};
    ::close(out[0]);
    run.status = ExitStatus(pid);
    return run;
}

// A non-blocking standard output that is full: write() says "try again",
// and the program waits for room instead of failing.
TEST(Output, NonBlockingOutputThatIsFullIsWaitedFor)
{
    const std::vector<std::string> args = {"--schedule", "100000", "6", "30", "daily"};
    const Outcome blocking = RunWithSlowReader(args, false);
    ASSERT_EQ(blocking.status, 0);
    ASSERT_GT(blocking.out.size(), std::size_t{4} << 16) << "more than the pipe holds";
    const Outcome nonBlocking = RunWithSlowReader(args, true);
    EXPECT_EQ(nonBlocking.out.size(), blocking.out.size());
    EXPECT_TRUE(nonBlocking.out == blocking.out);
    EXPECT_EQ(nonBlocking.status, 0);
}

volatile std::sig_atomic_t gSignalsHandled = 0;
void CountSignal(int) { gSignalsHandled = gSignalsHandled + 1; }

// Whether thread `tid` of this process is blocked in a system call; no
// answer when /proc does not say.
std::optional<bool> InSystemCall(pid_t tid)
{
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/syscall");
    std::string first;
    if (!(file >> first))
        return std::nullopt;
    return first != "running" && first != "-1";
}

// Until `done` holds; false when it did not within the patience.
template <class Condition>
bool Await(Condition done)
{
    for (int waited = 0; waited < kPatienceMs; waited += 1) {
        if (done())
            return true;
        ::usleep(1000);
    }
    return false;
}

// A signal whose handler was installed without SA_RESTART ends a blocked
// read() with EINTR: the read is tried again, and no error is reported.
TEST(Input, ASignalDuringAReadIsNoFailure)
{
    struct sigaction action {}, previous{};
    action.sa_handler = CountSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    gSignalsHandled = 0;
    int p[2];
    ASSERT_EQ(::pipe(p), 0);

    std::atomic<pid_t> readerTid{0};
    std::atomic<bool> readerDone{false};
    std::string got, failure;
    std::thread reader([&] {
        readerTid = static_cast<pid_t>(::syscall(SYS_gettid));
        try {
            vermada::cli::FdSource in(p[0]);
            char buffer[64];
            got.assign(buffer, in.Read(buffer, sizeof buffer));
        } catch (const std::exception& e) {
            failure = e.what();
        }
        readerDone = true;
    });
    const auto blocked = [&] { return readerTid != 0 && InSystemCall(readerTid) == true; };
    const bool sawTheRead = Await(blocked);
    if (sawTheRead) {
        ::pthread_kill(reader.native_handle(), SIGUSR1);
        Await([] { return gSignalsHandled != 0; });
        Await([&] { return readerDone || blocked(); }); // reading again, or given up
    }
    const std::string line = "1000\t12\t1\tyearly\n";
    EXPECT_EQ(::write(p[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    reader.join();
    ::sigaction(SIGUSR1, &previous, nullptr);
    ::close(p[0]);
    ::close(p[1]);
    if (!sawTheRead)
        GTEST_SKIP() << "/proc does not show where the reading thread waits";
    EXPECT_EQ(gSignalsHandled, 1);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(got, line);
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
