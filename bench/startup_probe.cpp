// Starts a program under an X server and reports, in milliseconds from
// exec, when its first top-level window was mapped and when its pixels
// stopped changing (first paint complete); then, once idle, its resident
// and proportional memory.  Output: "map_ms paint_ms rss_kib pss_kib".

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

long SmapsField(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0)
            return std::strtol(line.c_str() + n, nullptr, 10);
    return -1;
}

std::vector<char> Grab(Display* d, Window root, int x, int y, unsigned w, unsigned h)
{
    XImage* image = XGetImage(d, root, x, y, w, h, AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return pixels;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    // Mapped: the first top-level window the server maps after the start.
    Window window = 0;
    Clock::time_point mapped;
    while (window == 0) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && e.xmap.event == root) {
            window = e.xmap.window;
            mapped = Clock::now();
        }
        if (Ms(start, Clock::now()) > 10000) {
            kill(child, SIGKILL);
            std::fprintf(stderr, "startup_probe: no window within 10 s\n");
            return 1;
        }
    }
    XWindowAttributes a;
    XGetWindowAttributes(d, window, &a);

    // Painted: the last change to its pixels before they stay still for 300 ms.
    std::vector<char> last = Grab(d, root, a.x, a.y, a.width, a.height);
    Clock::time_point painted = mapped;
    while (Ms(painted, Clock::now()) < 300) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        std::vector<char> now = Grab(d, root, a.x, a.y, a.width, a.height);
        if (now != last) {
            painted = Clock::now();
            last = std::move(now);
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // idle
    const long rss = SmapsField(child, "Rss:");
    const long pss = SmapsField(child, "Pss:");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(d);
    std::printf("%.1f %.1f %ld %ld\n", Ms(start, mapped), Ms(start, painted), rss, pss);
    return 0;
}
