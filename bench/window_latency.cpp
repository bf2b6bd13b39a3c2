// From an input to the last change on the screen, in a real window: drives
// the latency benchmark's program (bench/latency_app.cpp) on an X server with
// XTest and watches its window with XDamage. Each input is sent when the
// screen has been still for a while; its time is from the input's flush to
// the last damage before the screen is still again, and its frames are the
// bursts of damage (one present sends its rectangles at once). With MODE
// "project" (the program runs on a project file) the rows' inputs say so; the
// inputs are the same in both modes.
// usage: rovavororo_window_latency OBJECTS REPEATS [MODE] (DISPLAY set; prints table rows)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Session {
    Display* dpy = nullptr;
    Window window = 0;
    int damageEvent = 0;
    int left = 0, top = 0, scale = 1; // the program's screen in root coordinates
};

// The program's window: titled "RovavoRoro", or "FILE - RovavoRoro" on a project.
bool isProgramTitle(const char* title) {
    const char* suffix = " - RovavoRoro";
    const size_t n = std::strlen(title), k = std::strlen(suffix);
    return std::strcmp(title, "RovavoRoro") == 0 ||
           (n > k && std::strcmp(title + n - k, suffix) == 0);
}

Window findProgramWindow(Display* dpy, Window w) {
    char* title = nullptr;
    if (XFetchName(dpy, w, &title) && title) {
        const bool same = isProgramTitle(title);
        XFree(title);
        if (same) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; ++i)
        found = findProgramWindow(dpy, children[i]);
    if (children) XFree(children);
    return found;
}

// Damage events until none came for quietMs (or limitMs passed); returns the
// times (ms after `from`) of each event.
std::vector<double> collect(Session& s, Clock::time_point from, double quietMs, double limitMs) {
    std::vector<double> times;
    Clock::time_point lastSeen = Clock::now();
    for (;;) {
        while (XPending(s.dpy)) {
            XEvent e;
            XNextEvent(s.dpy, &e);
            if (e.type == s.damageEvent + XDamageNotify) {
                times.push_back(msSince(from));
                lastSeen = Clock::now();
            }
        }
        if (msSince(lastSeen) >= quietMs || msSince(from) >= limitMs) return times;
        pollfd p{ConnectionNumber(s.dpy), POLLIN, 0};
        poll(&p, 1, 1);
    }
}
void settle(Session& s, double quietMs = 400) {
    collect(s, Clock::now(), quietMs, 60000);
}

void moveTo(Session& s, int x, int y) { // program pixels
    XTestFakeMotionEvent(s.dpy, -1, s.left + x * s.scale + s.scale / 2,
                         s.top + y * s.scale + s.scale / 2, CurrentTime);
    XFlush(s.dpy);
}
void button(Session& s, int b, bool down) {
    XTestFakeButtonEvent(s.dpy, unsigned(b), down, CurrentTime);
    XFlush(s.dpy);
}
void key(Session& s, KeySym sym, bool down) {
    XTestFakeKeyEvent(s.dpy, XKeysymToKeycode(s.dpy, sym), down, CurrentTime);
    XFlush(s.dpy);
}
void tap(Session& s, KeySym sym) {
    key(s, sym, true);
    key(s, sym, false);
}
// A key with Control held.
void control(Session& s, KeySym sym) {
    key(s, XK_Control_L, true);
    tap(s, sym);
    key(s, XK_Control_L, false);
}
void click(Session& s, int b) {
    button(s, b, true);
    button(s, b, false);
}
// The pointer from (x0, y0) to (x1, y1) in ten steps 10 ms apart, as a hand
// moves it.
void glide(Session& s, int x0, int y0, int x1, int y1) {
    for (int k = 1; k <= 10; ++k) {
        moveTo(s, x0 + (x1 - x0) * k / 10, y0 + (y1 - y0) * k / 10);
        usleep(10000);
    }
}
// With ROVAVO_LATENCY_TRACE set, the times of the damage seen, on one line.
void trace(const std::vector<double>& t, const char* after) {
    if (!std::getenv("ROVAVO_LATENCY_TRACE")) return;
    for (const double v : t)
        std::fprintf(stderr, " %.1f", v);
    std::fprintf(stderr, "%s\n", after);
}

struct Result {
    double lastMs = 0;
    int frames = 0;
};
// What followed an input flushed at `from`.
Result measure(Session& s, Clock::time_point from) {
    const std::vector<double> t = collect(s, from, 400, 10000);
    trace(t, "");
    Result r;
    for (size_t i = 0; i < t.size(); ++i)
        if (i == 0 || t[i] - t[i - 1] > 2.0) ++r.frames;
    if (!t.empty()) r.lastMs = t.back();
    return r;
}

struct Series {
    const char* what;
    std::vector<Result> runs;
};

void printRow(int objects, const Series& s, const char* mode) {
    const std::string what = std::string(s.what) + mode;
    if (s.runs.empty()) {
        std::printf("| %-58s | %6d | %8s | %15s | %5s |\n", what.c_str(), objects, "-", "-", "-");
        return;
    }
    std::vector<double> ms;
    int fmin = 1 << 30, fmax = 0;
    for (const Result& r : s.runs) {
        ms.push_back(r.lastMs);
        fmin = std::min(fmin, r.frames);
        fmax = std::max(fmax, r.frames);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    std::printf("| %-58s | %6d | %8.1f | %6.1f - %6.1f | %d - %d |\n", what.c_str(), objects,
                median, ms.empty() ? 0 : ms.front(), ms.empty() ? 0 : ms.back(), fmin, fmax);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const int objects = argc > 1 ? std::atoi(argv[1]) : 0;
    const int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
    const char* mode = argc > 3 && std::strcmp(argv[3], "project") == 0 ? " (project)" : "";
    Session s;
    s.dpy = XOpenDisplay(nullptr);
    if (!s.dpy) return std::fprintf(stderr, "no display\n"), 1;
    int xtestEvent, xtestError, major, minor, damageError;
    if (!XTestQueryExtension(s.dpy, &xtestEvent, &xtestError, &major, &minor) ||
        !XDamageQueryExtension(s.dpy, &s.damageEvent, &damageError))
        return std::fprintf(stderr, "the X server lacks XTest or DAMAGE\n"), 1;
    for (int i = 0; i < 200 && !s.window; ++i) {
        s.window = findProgramWindow(s.dpy, DefaultRootWindow(s.dpy));
        if (!s.window) usleep(100000);
    }
    if (!s.window) return std::fprintf(stderr, "no RovavoRoro window\n"), 1;
    XWindowAttributes a;
    XGetWindowAttributes(s.dpy, s.window, &a);
    Window child;
    int rx = 0, ry = 0;
    XTranslateCoordinates(s.dpy, s.window, DefaultRootWindow(s.dpy), 0, 0, &rx, &ry, &child);
    s.scale = std::max(1, std::min(a.width / 640, a.height / 480));
    s.left = rx + (a.width - 640 * s.scale) / 2;
    s.top = ry + (a.height - 480 * s.scale) / 2;
    XDamageCreate(s.dpy, s.window, XDamageReportRawRectangles);
    XSync(s.dpy, False);

    // Past the title picture, onto the status line, the form drawn.
    moveTo(s, 600, 470);
    settle(s, 1000);
    tap(s, XK_space);
    settle(s, 1500);

    Series firstZoom{"zoom in by key I, the first time (a new size)", {}},
        keyZoom{"zoom in by key I", {}}, keyOut{"zoom out by key O", {}},
        keyWhole{"whole page by key F (from zoomed in)", {}},
        keyCentre{"centre at the pointer by key K (zoomed in)", {}},
        pullDown{"opening the View pull-down", {}}, menuZoom{"View > Zoom In by the menu", {}},
        zoomDrag{"zoom to the rectangle dragged after key Z", {}},
        drop{"dropping a box after a move", {}},
        pickUp{"picking a box up right after a message box was dismissed", {}},
        typing{"typing a letter into the Enter Text box", {}},
        resize{"resizing a box, the press that ends it", {}},
        deleteKey{"deleting a box by key D", {}},
        undo{*mode ? "undo by Ctrl+Z" : "undo by Ctrl+Z (no project: only the bell)", {}},
        redo{*mode ? "redo by Ctrl+Y" : "redo by Ctrl+Y (no project: only the bell)", {}};
    const int bx = 70 + 130, by = 40 + 130; // the box's middle, screen pixels
    for (int r = 0; r < repeats; ++r) {
        // Zoom in by key, then back out by key; the first zoom in of the run
        // draws at a size met for the first time.
        auto t0 = Clock::now();
        tap(s, XK_i);
        (r == 0 ? firstZoom : keyZoom).runs.push_back(measure(s, t0));
        t0 = Clock::now();
        tap(s, XK_o);
        keyOut.runs.push_back(measure(s, t0));
        settle(s);
        // Zoomed in: K centres the view at the pointer, F shows the whole page.
        tap(s, XK_i);
        settle(s);
        moveTo(s, 250, 200);
        settle(s);
        t0 = Clock::now();
        tap(s, XK_k);
        keyCentre.runs.push_back(measure(s, t0));
        t0 = Clock::now();
        tap(s, XK_f);
        keyWhole.runs.push_back(measure(s, t0));
        settle(s);

        // View > Zoom In: press on the menu's title (the pull-down opens),
        // onto the item, let go.
        moveTo(s, 154, 9);
        settle(s);
        t0 = Clock::now();
        button(s, 1, true);
        pullDown.runs.push_back(measure(s, t0));
        settle(s);
        moveTo(s, 191, 26);
        settle(s);
        t0 = Clock::now();
        button(s, 1, false);
        menuZoom.runs.push_back(measure(s, t0));
        tap(s, XK_o);
        settle(s);

        // Z at one corner, the pointer to the other, and the press that zooms
        // there; F then shows the whole page again (not measured).
        moveTo(s, 150, 100);
        settle(s);
        tap(s, XK_z);
        settle(s);
        glide(s, 150, 100, 400, 350);
        settle(s);
        t0 = Clock::now();
        button(s, 1, true);
        zoomDrag.runs.push_back(measure(s, t0));
        button(s, 1, false);
        settle(s);
        tap(s, XK_f);
        settle(s);

        // Select the box (right button), pick it up, move it 40 pixels and drop it;
        // then the same back.
        moveTo(s, bx, by);
        settle(s);
        click(s, 3);
        settle(s);
        for (int way = 0; way < 2; ++way) {
            const int d = way == 0 ? 40 : -40, from = way == 0 ? 0 : 40;
            moveTo(s, bx + from, by + from);
            click(s, 1);
            settle(s);
            glide(s, bx + from, by + from, bx + from + d, by + from + d);
            settle(s);
            t0 = Clock::now();
            button(s, 1, true);
            drop.runs.push_back(measure(s, t0));
            button(s, 1, false);
            settle(s);
        }

        // File > Make PRG File, its message box dismissed with Enter, and at
        // once the pointer onto the box and a press that picks it up; then it
        // is dropped where it was.
        moveTo(s, 50, 9);
        settle(s);
        button(s, 1, true);
        settle(s);
        moveTo(s, 100, 82);
        settle(s);
        button(s, 1, false);
        settle(s);
        // Enter shows the Ok button pressed; the box closes about 0.3 s later.
        // Right after that change on the screen, the pointer and the press.
        const auto enter = Clock::now();
        tap(s, XK_Return);
        for (std::vector<double> t; (t.empty() || t.back() < 100) && msSince(enter) < 5000;) {
            t = collect(s, enter, 3, 5000);
            trace(t, " (after Enter)");
        }
        moveTo(s, bx, by);
        t0 = Clock::now();
        button(s, 1, true);
        pickUp.runs.push_back(measure(s, t0));
        button(s, 1, false);
        settle(s);
        click(s, 1);
        settle(s);

        // The box still selected: a press on its bottom right corner mark,
        // the pointer 20 pixels further and a press that ends the resize
        // (grid points, so that the grid keeps them); then the same back.
        for (int way = 0; way < 2; ++way) {
            const int from = way == 0 ? 30 : 50, to = way == 0 ? 50 : 30;
            moveTo(s, bx + from - 4, by + from - 4);
            click(s, 1);
            settle(s);
            glide(s, bx + from - 4, by + from - 4, bx + to, by + to);
            settle(s);
            t0 = Clock::now();
            button(s, 1, true);
            resize.runs.push_back(measure(s, t0));
            button(s, 1, false);
            settle(s);
        }

        // A box drawn over the box (its corners on the grid), which D deletes:
        // the design is as before in both modes. In a project Ctrl+Z brings it
        // back and Ctrl+Y deletes it again; without one both ring the bell.
        tap(s, XK_q);
        settle(s);
        moveTo(s, bx - 30, by - 30);
        settle(s);
        click(s, 1);
        settle(s);
        glide(s, bx - 30, by - 30, bx + 30, by + 30);
        settle(s);
        click(s, 1);
        settle(s);
        t0 = Clock::now();
        tap(s, XK_d);
        deleteKey.runs.push_back(measure(s, t0));
        t0 = Clock::now();
        control(s, XK_z);
        undo.runs.push_back(measure(s, t0));
        t0 = Clock::now();
        control(s, XK_y);
        redo.runs.push_back(measure(s, t0));

        // The text tool, a press on the page far from the box: the Enter Text
        // box opens; three letters typed one by one, then Esc (nothing made)
        // and the box tool again.
        moveTo(s, 25, 195);
        settle(s);
        click(s, 1);
        settle(s);
        moveTo(s, 450, 300);
        settle(s);
        click(s, 1);
        settle(s);
        for (const KeySym letter : {XK_a, XK_b, XK_c}) {
            t0 = Clock::now();
            tap(s, letter);
            typing.runs.push_back(measure(s, t0));
        }
        tap(s, XK_Escape);
        settle(s);
        moveTo(s, 25, 45);
        settle(s);
        click(s, 1);
        settle(s);
    }
    for (const Series* series :
         {&firstZoom, &keyZoom, &keyOut, &keyCentre, &keyWhole, &zoomDrag, &pullDown, &menuZoom,
          &drop, &pickUp, &typing, &resize, &deleteKey, &undo, &redo})
        printRow(objects, *series, mode);

    // The pointer moving over the page, about 200 moves a second for 2 s: the
    // presents a second (bursts of damage), which the pace holds near 60.
    std::vector<double> times;
    const auto start = Clock::now();
    for (int i = 0; i < 400; ++i) {
        moveTo(s, 100 + (i * 3) % 500, 80 + (i * 7) % 350);
        const auto step = Clock::now();
        while (msSince(step) < 5) {
            const std::vector<double> t = collect(s, start, 0.5, msSince(start) + 1);
            times.insert(times.end(), t.begin(), t.end());
        }
    }
    const double seconds = msSince(start) / 1000;
    int bursts = 0;
    for (size_t i = 0; i < times.size(); ++i)
        if (i == 0 || times[i] - times[i - 1] > 2.0) ++bursts;
    std::printf("| %-58s | %6d | %8.1f presents a second over %.1f s |\n",
                (std::string("pointer moving (200 moves a second)") + mode).c_str(), objects,
                bursts / seconds, seconds);
    tap(s, XK_Escape);
    XCloseDisplay(s.dpy);
    return 0;
}
