#include "art/art.h"

#include <QImage>
#include <QPainter>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Starts programs by turns on the X server of DISPLAY, and measures for each the time from exec
// until its window shows its first frame, and its resident memory then. A program's window may
// be a child of a top-level window of another program, as in Wine's virtual desktop.
namespace {

using Clock = std::chrono::steady_clock;

// A part of a window's client area and the pixels the first frame shows there.
struct Patch {
    QPoint origin;
    QImage pixels;
};

QImage Filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The figure's cell with the navy bars beyond it, and the first item where the first lay-out
// puts it.
std::vector<Patch> GameFrame() {
    QImage corner = Filled({36, 36}, Qt::white);
    QPainter painter(&corner);
    painter.drawImage(0, 0, QImage(art::figure.data()));
    painter.fillRect(28, 0, 8, 36, QColor(0, 0, 128));
    painter.fillRect(0, 28, 36, 8, QColor(0, 0, 128));
    painter.end();
    return {{{350, 350}, corner},
            {{0, 0}, QImage(art::item1.data()).convertToFormat(QImage::Format_RGB32)}};
}

std::vector<Patch> EmptyFrame() {
    return {{{350, 350}, Filled({36, 36}, Qt::white)}, {{0, 0}, Filled({25, 25}, Qt::white)}};
}

// «ЗАНОВО»'s place, whose pixels the first start of a program with one button shows the probe.
const QRect ButtonPlace(400, 304, 145, 25);

struct Sample {
    double milliseconds;
    long rssKiB;
};

// A window that is not viewable yet cannot be read; the poll simply tries again.
int IgnoreErrors(Display *, XErrorEvent *) {
    return 0;
}

// Where the window's client area begins: a window framed by the program itself, as under Wine,
// has its frame inside.
QPoint clientOrigin;

bool Shows(Display *display, Window window, const std::vector<Patch> &frame) {
    for (const Patch &patch : frame) {
        const QPoint at = clientOrigin + patch.origin;
        XImage *image = XGetImage(display, window, at.x(), at.y(), patch.pixels.width(),
                                  patch.pixels.height(), AllPlanes, ZPixmap);
        if (!image)
            return false;
        bool same = true;
        for (int y = 0; same && y < patch.pixels.height(); ++y) {
            for (int x = 0; same && x < patch.pixels.width(); ++x)
                same = (XGetPixel(image, x, y) & 0xFFFFFF) == (patch.pixels.pixel(x, y) & 0xFFFFFF);
        }
        XDestroyImage(image);
        if (!same)
            return false;
    }
    return true;
}

std::optional<Patch> Read(Display *display, Window window, const QRect &place) {
    const QPoint at = clientOrigin + place.topLeft();
    XImage *image = XGetImage(display, window, at.x(), at.y(), place.width(), place.height(),
                              AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    QImage pixels(place.size(), QImage::Format_RGB32);
    for (int y = 0; y < place.height(); ++y) {
        for (int x = 0; x < place.width(); ++x)
            pixels.setPixel(x, y, 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFF));
    }
    XDestroyImage(image);
    return Patch{place.topLeft(), pixels};
}

long ProcessId(Display *display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1)
        pid = *reinterpret_cast<long *>(data);
    XFree(data);
    return pid;
}

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// A program to start, with its arguments, and the first frame it must show; the places of that
// frame it shows the probe in its first start, which is not counted.
struct Subject {
    std::vector<std::string> command;
    std::vector<Patch> frame;
    std::vector<QRect> learn;
};

std::vector<Window> TopLevels(Display *display) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    std::vector<Window> windows;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        windows.assign(children, children + count);
        XFree(children);
    }
    std::sort(windows.begin(), windows.end());
    return windows;
}

// Tiny windows, such as Wine's input method windows, are not the program's window.
bool IsProgramWindow(Display *display, Window window, pid_t pid) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state != IsUnmapped && attributes.width > 50 &&
           ProcessId(display, window) == pid;
}

// The top-level windows report the windows made inside them, such as a virtual desktop's.
void WatchInside(Display *display, Window window) {
    XSelectInput(display, window, StructureNotifyMask | SubstructureNotifyMask);
}

Sample Launch(Display *display, Subject &subject) {
    const Window root = DefaultRootWindow(display);
    const std::vector<Window> before = TopLevels(display);
    for (Window window : before)
        WatchInside(display, window);
    XSync(display, False);
    while (XPending(display)) {
        XEvent stale;
        XNextEvent(display, &stale);
    }
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char *> arguments;
        for (const std::string &argument : subject.command)
            arguments.push_back(const_cast<char *>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    const auto giveUp = [&](const char *what) {
        std::fprintf(stderr, "%s %s\n", subject.command[0].c_str(), what);
        kill(pid, SIGKILL);
        std::exit(1);
    };
    const auto wait = [&] {
        if (Clock::now() - start > std::chrono::seconds(10))
            giveUp("showed no first frame within 10 s");
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            giveUp("ended before its first frame");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    };
    Window window = None;
    while (window == None) {
        if (!XPending(display)) {
            wait();
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            const Window made = event.xcreatewindow.window;
            if (event.xcreatewindow.parent == root)
                WatchInside(display, made);
            else
                XSelectInput(display, made, StructureNotifyMask);
            if (IsProgramWindow(display, made, pid))
                window = made;
        } else if (event.type == MapNotify && IsProgramWindow(display, event.xmap.window, pid)) {
            window = event.xmap.window;
        }
    }
    while (!Shows(display, window, subject.frame))
        wait();
    const Sample sample{std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                        ResidentKiB(pid)};
    if (!subject.learn.empty()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (const QRect &place : subject.learn) {
            if (const std::optional<Patch> patch = Read(display, window, place))
                subject.frame.push_back(*patch);
            else
                giveUp("could not be read");
        }
        subject.learn.clear();
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    // Lets the window manager forget the window, and a virtual desktop that the program
    // brought up end, before the next start.
    const Clock::time_point ended = Clock::now();
    while (TopLevels(display) != before && Clock::now() - ended < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return sample;
}

template <class T> T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// KIND:PROGRAM [ARGUMENT...], KIND naming the first frame: game, empty, or button (empty with
// «ЗАНОВО»'s place as the first start shows it).
Subject Parse(const std::string &argument) {
    const auto colon = argument.find(':');
    const std::string kind = argument.substr(0, colon);
    if (colon == std::string::npos || (kind != "game" && kind != "empty" && kind != "button")) {
        std::fprintf(stderr, "not game:, empty: or button:PROGRAM: %s\n", argument.c_str());
        std::exit(2);
    }
    Subject subject{{}, kind == "game" ? GameFrame() : EmptyFrame(), {}};
    if (kind == "button")
        subject.learn.push_back(ButtonPlace);
    std::istringstream words(argument.substr(colon + 1));
    for (std::string word; words >> word;)
        subject.command.push_back(word);
    return subject;
}

} // namespace

int main(int argc, char **argv) {
    if (argc > 2 && std::string(argv[1]) == "--client") {
        int left = 0, top = 0;
        std::sscanf(argv[2], "%d,%d", &left, &top);
        clientOrigin = {left, top};
        argc -= 2;
        argv += 2;
    }
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s [--client LEFT,TOP] RUNS KIND:PROGRAM KIND:PROGRAM...\n"
                     "KIND is game, empty or button; each KIND:PROGRAM is one argument and may\n"
                     "hold the program's arguments after spaces, as in 'empty:empty_window\n"
                     "caption'. --client says where the client area begins in the window.\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Subject> subjects;
    for (int i = 2; i < argc; ++i)
        subjects.push_back(Parse(argv[i]));
    const int count = int(subjects.size());
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // One start of each first, uncounted, so that all run from a warm cache.
    for (Subject &subject : subjects)
        Launch(display, subject);
    std::vector<std::vector<double>> times(count);
    std::vector<std::vector<long>> memory(count);
    for (int i = 0; i < count; ++i)
        std::printf("%d: %s\n", i + 1, argv[i + 2]);
    std::printf("run");
    for (int i = 0; i < count; ++i)
        std::printf("  %2d ms", i + 1);
    for (int i = 0; i < count; ++i)
        std::printf("  %2d RSS KiB", i + 1);
    std::printf("\n");
    for (int run = 0; run < runs; ++run) {
        // Each run begins with the next program, so that each takes every place in turn.
        for (int turn = 0; turn < count; ++turn) {
            const int which = (run + turn) % count;
            const Sample sample = Launch(display, subjects[which]);
            times[which].push_back(sample.milliseconds);
            memory[which].push_back(sample.rssKiB);
        }
        std::printf("%3d", run + 1);
        for (int i = 0; i < count; ++i)
            std::printf("  %5.1f", times[i].back());
        for (int i = 0; i < count; ++i)
            std::printf("  %10ld", memory[i].back());
        std::printf("\n");
    }
    std::printf("medians of %d runs:\n", runs);
    std::vector<double> time(count);
    std::vector<long> rss(count);
    for (int i = 0; i < count; ++i) {
        time[i] = Median(times[i]);
        rss[i] = Median(memory[i]);
        std::printf("%d: first frame %.1f ms, RSS %ld KiB\n", i + 1, time[i], rss[i]);
    }
    for (int i = 1; i < count; ++i)
        std::printf("1 against %d: first frame %.2f, RSS %.2f\n", i + 1, time[0] / time[i],
                    double(rss[0]) / double(rss[i]));
    XCloseDisplay(display);
    return 0;
}
