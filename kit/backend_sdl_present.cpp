// The SDL2 backend's window: titled "RovavoRoro", showing the 640 x 480 screen
// through its colour registers at the largest whole scale that fits,
// letterboxed in the border colour, about once a display frame at most. Also
// the clock, whose waits keep the window answering.
//
// When to present: a command is drawn in several steps, and the program polls
// for input between them, so a present at every poll would show its half-done
// pictures and make the last one wait for the display's pace. So the first
// poll after input is taken finds the program still at work: it neither
// waits nor presents. A present goes out when the program is idle again, at
// once if the pace allows; the pace is a budget of presents that refills at
// one a display frame and holds three, so a present after an idle moment and
// the few right after it (a box closing, the pointer moved on, a press) go
// out at once, while continuous motion presents at most about once a frame.
// What comes faster is held and goes out with the next frame; nothing is held
// longer than a frame while input keeps coming.
//
// Sections: window, presenting, backend interface.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/backend_sdl_internal.h"
#include "kit/frame_convert.h"

namespace {

constexpr int screenW = sdlScreenW;
constexpr int screenH = sdlScreenH;
constexpr uint32 frameMs = 16;     // the display's pace: one present a frame, on average
constexpr double presentBurst = 3; // presents that may go out at once after an idle moment

struct WindowScreen {
    bool videoTried = false;
    bool videoOk = false;
    SdlPlacement place;
    // The screen in the window surface's pixel format, cursor included, before scaling.
    std::vector<uint32> shown = std::vector<uint32>(screenW * screenH);
    FrameColours colours{};
    std::vector<uint8> dirty = std::vector<uint8>(screenH); // rows to show again
    std::vector<SDL_Rect> rects;

    // What was presented last, to skip frames that show nothing new.
    const BackendFrame* frame = nullptr;
    bool pending = false;
    uint32 pendingSinceMs = 0;
    // The pace's budget of presents, refilled at one a frame up to presentBurst.
    double budget = presentBurst;
    uint32 budgetMs = 0;
    // Input was handed to the program and it has not been idle since.
    bool busy = false;
    uint32 shownGeneration = 0;
    std::vector<uint8> shownPixels = std::vector<uint8>(screenW * screenH);
    uint16 shownPalette[16][3] = {};
    bool shownCursor = false;
    const CursorImage* shownShape = nullptr;
    int16 shownX = 0, shownY = 0, shownBorder = -1;
    bool everShown = false;
    std::string title = "RovavoRoro";
};
WindowScreen screen;

const auto startTime = std::chrono::steady_clock::now();

// The budget refilled up to now.
double budgetNow() {
    const uint32 now = backendMillis();
    screen.budget = std::min(presentBurst, screen.budget + double(now - screen.budgetMs) / frameMs);
    screen.budgetMs = now;
    return screen.budget;
}

// Whether a held frame goes out now: when the pace allows and the program is
// idle, or when it has been held for a frame whatever the program does.
bool presentDue() {
    if (!screen.pending || screen.frame == nullptr) return false;
    if (backendMillis() - screen.pendingSinceMs >= frameMs) return true;
    return !screen.busy && budgetNow() >= 1;
}

void hold() {
    if (!screen.pending) screen.pendingSinceMs = backendMillis();
    screen.pending = true;
}

// ---------------------------------------------------------------- window

// The largest whole factor whose window fits the usable desktop.
int desktopScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / screenW, usable.h / screenH));
}

// ---------------------------------------------------------------- presenting

bool changedSinceShown(const BackendFrame& f) {
    if (!screen.everShown || f.borderColour != screen.shownBorder ||
        f.cursorVisible != screen.shownCursor)
        return true;
    if (f.cursorVisible &&
        (f.cursor != screen.shownShape || f.cursorX != screen.shownX || f.cursorY != screen.shownY))
        return true;
    if (f.generation == screen.shownGeneration) return false;
    // A new generation may still show the same picture (a redraw of what was there).
    if (f.palette != nullptr &&
        std::memcmp(f.palette, screen.shownPalette, sizeof screen.shownPalette) != 0)
        return true;
    if (f.pixels != nullptr &&
        std::memcmp(f.pixels, screen.shownPixels.data(), screen.shownPixels.size()) != 0)
        return true;
    screen.shownGeneration = f.generation; // the same picture: no need to compare it again
    return false;
}

// Rows y0..y1-1 of `shown` into the window surface at the current scale.
void scaleRows(SDL_Surface* s, int y0, int y1) {
    const SdlPlacement& p = screen.place;
    for (int y = y0; y < y1; ++y) {
        const uint32* src = screen.shown.data() + static_cast<size_t>(y) * screenW;
        auto* first =
            reinterpret_cast<uint32*>(static_cast<uint8*>(s->pixels) +
                                      static_cast<long>(p.dest.y + y * p.scale) * s->pitch) +
            p.dest.x;
        if (p.scale == 1) {
            std::memcpy(first, src, screenW * sizeof(uint32));
            continue;
        }
        for (int x = 0; x < screenW; ++x)
            for (int k = 0; k < p.scale; ++k)
                first[x * p.scale + k] = src[x];
        for (int k = 1; k < p.scale; ++k)
            std::memcpy(reinterpret_cast<uint8*>(first) + static_cast<long>(k) * s->pitch, first,
                        static_cast<size_t>(screenW) * p.scale * sizeof(uint32));
    }
}

// Only what changed is converted and sent to the host: the rows whose indices
// differ from those shown and the rows the cursor left or reached; a new
// palette, border or window size sends everything. The window surface is
// written directly, so the host copies just those rows (measured: far cheaper
// than uploading a whole texture and drawing it again every frame).
void presentNow(const BackendFrame& f) {
    SdlPlacement& p = screen.place;
    screen.pending = false;
    screen.budget = std::max(0.0, budgetNow() - 1);
    SDL_Surface* s = p.window != nullptr ? SDL_GetWindowSurface(p.window) : nullptr;
    if (s == nullptr || f.palette == nullptr || s->format->BytesPerPixel != 4) return;
    if (s->w < p.dest.x + p.dest.w || s->h < p.dest.y + p.dest.h) sdlLayOut();
    if (s->w < p.dest.x + p.dest.w || s->h < p.dest.y + p.dest.h) return;
    const bool whole = !screen.everShown || f.borderColour != screen.shownBorder ||
                       std::memcmp(f.palette, screen.shownPalette, sizeof screen.shownPalette) != 0;
    auto map = [&](uint32 argb) {
        return SDL_MapRGB(s->format, static_cast<uint8>(argb >> 16), static_cast<uint8>(argb >> 8),
                          static_cast<uint8>(argb));
    };
    if (whole) {
        uint32 mapped[16];
        for (int i = 0; i < 16; ++i)
            mapped[i] = map(frameColour(f.palette, i));
        frameColourTable(mapped, &screen.colours);
        std::fill(screen.dirty.begin(), screen.dirty.end(), 1);
    } else {
        if (f.pixels != nullptr)
            for (int y = 0; y < screenH; ++y)
                screen.dirty[static_cast<size_t>(y)] =
                    std::memcmp(f.pixels + static_cast<size_t>(y) * screenW,
                                screen.shownPixels.data() + static_cast<size_t>(y) * screenW,
                                screenW) != 0;
        if (screen.shownCursor != f.cursorVisible || screen.shownShape != f.cursor ||
            screen.shownX != f.cursorX || screen.shownY != f.cursorY) {
            if (screen.shownCursor)
                sdlMarkCursorRows(screen.shownShape, screen.shownY, screen.dirty);
            if (f.cursorVisible) sdlMarkCursorRows(f.cursor, f.cursorY, screen.dirty);
        }
    }
    for (int y = 0; y < screenH; ++y) {
        if (!screen.dirty[static_cast<size_t>(y)]) continue;
        if (f.pixels != nullptr) {
            frameConvertRows(f.pixels, screen.shown.data(), screenW, y, y + 1, screen.colours);
            std::memcpy(screen.shownPixels.data() + static_cast<size_t>(y) * screenW,
                        f.pixels + static_cast<size_t>(y) * screenW, screenW);
        } else {
            std::fill_n(screen.shown.data() + static_cast<size_t>(y) * screenW, screenW,
                        screen.colours.single[0]);
        }
    }
    sdlDrawCursor(f, screen.shown, map(0xFF000000u), map(0xFFFFFFFFu));
    std::memcpy(screen.shownPalette, f.palette, sizeof screen.shownPalette);
    screen.shownGeneration = f.generation;
    screen.shownBorder = f.borderColour;
    screen.shownCursor = f.cursorVisible;
    screen.shownShape = f.cursor;
    screen.shownX = f.cursorX;
    screen.shownY = f.cursorY;
    screen.everShown = true;

    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    if (whole) SDL_FillRect(s, nullptr, map(frameColour(f.palette, f.borderColour)));
    screen.rects.clear();
    for (int y = 0; y < screenH;) {
        if (!screen.dirty[static_cast<size_t>(y)]) {
            ++y;
            continue;
        }
        int end = y;
        while (end < screenH && screen.dirty[static_cast<size_t>(end)])
            ++end;
        scaleRows(s, y, end);
        screen.rects.push_back({p.dest.x, p.dest.y + y * p.scale, p.dest.w, (end - y) * p.scale});
        y = end;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (whole)
        SDL_UpdateWindowSurface(p.window);
    else if (!screen.rects.empty())
        SDL_UpdateWindowSurfaceRects(p.window, screen.rects.data(),
                                     static_cast<int>(screen.rects.size()));
}

} // namespace

// ---------------------------------------------------------------- shared with the input side

const SdlPlacement& sdlPlacement() {
    return screen.place;
}

void sdlLayOut() {
    SdlPlacement& p = screen.place;
    int ww = screenW, wh = screenH;
    SDL_GetWindowSize(p.window, &ww, &wh);
    p.scale = std::max(1, std::min(ww / screenW, wh / screenH));
    p.dest = {(ww - screenW * p.scale) / 2, (wh - screenH * p.scale) / 2, screenW * p.scale,
              screenH * p.scale};
}

void sdlToggleFullScreen() {
    SdlPlacement& p = screen.place;
    if (p.window == nullptr) return;
    const Uint32 desktop = SDL_WINDOW_FULLSCREEN_DESKTOP;
    const bool full = (SDL_GetWindowFlags(p.window) & desktop) == desktop;
    // The desktop's own mode, never a mode change: the screen takes the
    // largest whole scale that fits, letterboxed, as in a window. Back in a
    // window, SDL gives it its old size again.
    if (SDL_SetWindowFullscreen(p.window, full ? 0 : desktop) != 0) return;
    sdlLayOut();
    sdlApplyConfinement();
    sdlShowAllAgain();
}

void sdlShowAllAgain() {
    if (screen.frame != nullptr) screen.everShown = false, hold();
}

int sdlPumpTimeout(int waitMs) {
    if (waitMs <= 0) { // the program has more input queued: still at work
        sdlPresentIfDue();
        return 0;
    }
    if (screen.busy) { // the first poll after input: the program is still drawing its answer
        screen.busy = false;
        return 0;
    }
    sdlPresentIfDue();
    if (!screen.pending) return waitMs;
    // Until the budget has a present again.
    const double wait = std::ceil((1 - budgetNow()) * frameMs);
    return std::min(waitMs, std::max(1, static_cast<int>(wait)));
}

void sdlInputTaken() {
    screen.busy = true;
}

void sdlPresentIfDue() {
    if (presentDue()) presentNow(*screen.frame);
}

// ---------------------------------------------------------------- backend interface

bool backendHasDisplay() {
    if (!screen.videoTried) {
        screen.videoTried = true;
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // The close button already queues its Esc through the window event; an
        // SDL_QUIT after it would also end the program when the Esc only
        // cancelled a drawing. The quit signals are the kit's own
        // (kit/quit_signals.cpp), SIGHUP among them.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        screen.videoOk = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // SDL falls back to drivers that show nothing; for a person that is no display.
        const char* driver = screen.videoOk ? SDL_GetCurrentVideoDriver() : nullptr;
        if (driver != nullptr &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            screen.videoOk = false;
        }
        // On X11 the window surface lives in the server's shared memory, so an
        // update sends only its rectangles; through SDL's default texture every
        // update redraws and swaps the whole window. Drivers without a surface
        // of their own keep the texture.
        if (driver != nullptr && std::strcmp(driver, "x11") == 0)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // No SDL_Quit at exit: when the X server goes away, Xlib ends the
        // process from its I/O error handler, and an SDL_Quit run from there
        // waits forever on the dead connection. The host tidies up after us.
    }
    return screen.videoOk;
}

bool backendOpenWindow() {
    SdlPlacement& p = screen.place;
    if (p.window != nullptr) return true;
    if (!backendHasDisplay()) return false;
    const int scale = desktopScale();
    p.window =
        SDL_CreateWindow(screen.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         screenW * scale, screenH * scale, SDL_WINDOW_RESIZABLE);
    if (p.window == nullptr) return false;
    // The screen is written into the window surface; its pixels must be 32-bit.
    SDL_Surface* surface = SDL_GetWindowSurface(p.window);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        backendCloseWindow();
        return false;
    }
    SDL_SetWindowMinimumSize(p.window, screenW, screenH);
    SDL_ShowCursor(SDL_DISABLE); // the kit's cursor is drawn into the image instead
    SDL_StartTextInput();
    sdlLayOut();
    screen.everShown = false;
    return true;
}

void backendSetTitle(const char* title) {
    screen.title = title;
    if (screen.place.window != nullptr) SDL_SetWindowTitle(screen.place.window, title);
}

void backendCloseWindow() {
    SdlPlacement& p = screen.place;
    // A frame held back for the display's pace is the last thing drawn; show it.
    if (screen.pending && screen.frame != nullptr) presentNow(*screen.frame);
    if (p.window != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(p.window);
    }
    p.window = nullptr;
    screen.frame = nullptr;
    screen.pending = false;
    screen.everShown = false;
    sdlReleaseButtons();
}

void backendPresent(const BackendFrame* frame) {
    if (screen.place.window == nullptr) return;
    screen.frame = frame;
    if (!changedSinceShown(*frame)) {
        screen.pending = false;
        return;
    }
    hold();
    sdlPresentIfDue();
}

void backendPresentNow(const BackendFrame* frame) {
    if (screen.place.window == nullptr) return;
    screen.frame = frame;
    if (changedSinceShown(*frame)) presentNow(*frame);
}

bool backendFrameHeld() {
    return screen.pending;
}

uint32 backendMillis() {
    return static_cast<uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - startTime)
                                   .count());
}

void backendDelay(int ms) {
    // Keeps the window answering the desktop while the program waits; input
    // stays in SDL's queue until the next poll.
    if (screen.place.window != nullptr) SDL_PumpEvents();
    // A wait on the clock is a pause the picture must be seen in: the program
    // is not at work on input, and what it held goes out once the pace allows.
    screen.busy = false;
    sdlPresentIfDue();
    sdlUpdateSpeaker();
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

// The window has no console of its own; what is printed reaches the terminal.
void backendConsoleEcho(bool, const char*, int) {}
