// The SDL2 backend: a window titled "RovavoRoro" showing the 640 x 480 screen
// through its colour registers at the largest whole scale that fits, letterboxed
// in the border colour; mouse and keyboard fed to the kit; the speaker as a
// square wave. Nothing else in the program knows SDL.
//
// Sections: window and presenting, input, clock, speaker, pointer.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/backend.h"
#include "kit/frame_convert.h"

namespace {

constexpr int screenW = 640;
constexpr int screenH = 480;
constexpr uint32 frameMs = 16; // at most one present per display frame

struct Window {
    bool videoTried = false;
    bool videoOk = false;
    SDL_Window* window = nullptr;
    int scale = 1;
    SDL_Rect dest = {0, 0, screenW, screenH}; // the screen's place in the window
    // The screen in the window surface's pixel format, cursor included, before scaling.
    std::vector<uint32> shown = std::vector<uint32>(screenW * screenH);
    FrameColours colours{};
    std::vector<uint8> dirty = std::vector<uint8>(screenH); // rows to show again
    std::vector<SDL_Rect> rects;

    // What was presented last, to skip frames that show nothing new.
    const BackendFrame* frame = nullptr;
    bool pending = false;
    uint32 lastPresentMs = 0;
    uint32 shownGeneration = 0;
    std::vector<uint8> shownPixels = std::vector<uint8>(screenW * screenH);
    uint16 shownPalette[16][3] = {};
    bool shownCursor = false;
    const CursorImage* shownShape = nullptr;
    int16 shownX = 0, shownY = 0, shownBorder = -1;
    bool everShown = false;

    bool confined = false;
    Rect confine;
    uint16 buttons = 0;
    uint16 pendingScan = 0; // scan code of the key whose text is on its way
    // Whether the last key pressed types text. The host also sends text for
    // Alt+letter or Ctrl+digit, which the PC keyboard delivers as a key of its
    // own or not at all; that text is dropped.
    bool textExpected = false;
};
Window w;

// ---------------------------------------------------------------- window and presenting

void layOut() {
    int ww = screenW, wh = screenH;
    SDL_GetWindowSize(w.window, &ww, &wh);
    w.scale = std::max(1, std::min(ww / screenW, wh / screenH));
    w.dest = {(ww - screenW * w.scale) / 2, (wh - screenH * w.scale) / 2, screenW * w.scale,
              screenH * w.scale};
}

// The largest whole factor whose window fits the usable desktop.
int desktopScale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / screenW, usable.h / screenH));
}

bool changedSinceShown(const BackendFrame& f) {
    if (!w.everShown || f.borderColour != w.shownBorder || f.cursorVisible != w.shownCursor)
        return true;
    if (f.cursorVisible &&
        (f.cursor != w.shownShape || f.cursorX != w.shownX || f.cursorY != w.shownY))
        return true;
    if (f.generation == w.shownGeneration) return false;
    // A new generation may still show the same picture (a redraw of what was there).
    if (f.palette != nullptr && std::memcmp(f.palette, w.shownPalette, sizeof w.shownPalette) != 0)
        return true;
    if (f.pixels != nullptr &&
        std::memcmp(f.pixels, w.shownPixels.data(), w.shownPixels.size()) != 0)
        return true;
    w.shownGeneration = f.generation; // the same picture: no need to compare it again
    return false;
}

// Marks the rows a cursor image with its hot spot on row y covers.
void markCursorRows(const CursorImage* c, int y) {
    if (c == nullptr) return;
    for (int row = std::max(0, y - c->hotY); row < std::min(screenH, y - c->hotY + 16); ++row)
        w.dirty[static_cast<size_t>(row)] = 1;
}

void drawCursor(const BackendFrame& f, uint32 black, uint32 white) {
    if (!f.cursorVisible || f.cursor == nullptr) return;
    const CursorImage& c = *f.cursor;
    for (int row = 0; row < 16; ++row) {
        const int y = f.cursorY - c.hotY + row;
        if (y < 0 || y >= screenH) continue;
        for (int col = 0; col < 16; ++col) {
            const int x = f.cursorX - c.hotX + col;
            const uint16 bit = static_cast<uint16>(0x8000u >> col);
            if (x < 0 || x >= screenW || (c.mask[row] & bit) == 0) continue;
            w.shown[static_cast<size_t>(y) * screenW + x] =
                (c.image[row] & bit) != 0 ? white : black;
        }
    }
}

// Rows y0..y1-1 of `shown` into the window surface at the current scale.
void scaleRows(SDL_Surface* s, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        const uint32* src = w.shown.data() + static_cast<size_t>(y) * screenW;
        auto* first =
            reinterpret_cast<uint32*>(static_cast<uint8*>(s->pixels) +
                                      static_cast<long>(w.dest.y + y * w.scale) * s->pitch) +
            w.dest.x;
        if (w.scale == 1) {
            std::memcpy(first, src, screenW * sizeof(uint32));
            continue;
        }
        for (int x = 0; x < screenW; ++x)
            for (int k = 0; k < w.scale; ++k)
                first[x * w.scale + k] = src[x];
        for (int k = 1; k < w.scale; ++k)
            std::memcpy(reinterpret_cast<uint8*>(first) + static_cast<long>(k) * s->pitch, first,
                        static_cast<size_t>(screenW) * w.scale * sizeof(uint32));
    }
}

// Only what changed is converted and sent to the host: the rows whose indices
// differ from those shown and the rows the cursor left or reached; a new
// palette, border or window size sends everything. The window surface is
// written directly, so the host copies just those rows (measured: far cheaper
// than uploading a whole texture and drawing it again every frame).
void presentNow(const BackendFrame& f) {
    w.pending = false;
    w.lastPresentMs = backendMillis();
    SDL_Surface* s = w.window != nullptr ? SDL_GetWindowSurface(w.window) : nullptr;
    if (s == nullptr || f.palette == nullptr || s->format->BytesPerPixel != 4) return;
    if (s->w < w.dest.x + w.dest.w || s->h < w.dest.y + w.dest.h) layOut();
    if (s->w < w.dest.x + w.dest.w || s->h < w.dest.y + w.dest.h) return;
    const bool whole = !w.everShown || f.borderColour != w.shownBorder ||
                       std::memcmp(f.palette, w.shownPalette, sizeof w.shownPalette) != 0;
    auto map = [&](uint32 argb) {
        return SDL_MapRGB(s->format, static_cast<uint8>(argb >> 16), static_cast<uint8>(argb >> 8),
                          static_cast<uint8>(argb));
    };
    if (whole) {
        uint32 mapped[16];
        for (int i = 0; i < 16; ++i)
            mapped[i] = map(frameColour(f.palette, i));
        frameColourTable(mapped, &w.colours);
        std::fill(w.dirty.begin(), w.dirty.end(), 1);
    } else {
        if (f.pixels != nullptr)
            for (int y = 0; y < screenH; ++y)
                w.dirty[static_cast<size_t>(y)] =
                    std::memcmp(f.pixels + static_cast<size_t>(y) * screenW,
                                w.shownPixels.data() + static_cast<size_t>(y) * screenW,
                                screenW) != 0;
        if (w.shownCursor != f.cursorVisible || w.shownShape != f.cursor || w.shownX != f.cursorX ||
            w.shownY != f.cursorY) {
            if (w.shownCursor) markCursorRows(w.shownShape, w.shownY);
            if (f.cursorVisible) markCursorRows(f.cursor, f.cursorY);
        }
    }
    for (int y = 0; y < screenH; ++y) {
        if (!w.dirty[static_cast<size_t>(y)]) continue;
        if (f.pixels != nullptr) {
            frameConvertRows(f.pixels, w.shown.data(), screenW, y, y + 1, w.colours);
            std::memcpy(w.shownPixels.data() + static_cast<size_t>(y) * screenW,
                        f.pixels + static_cast<size_t>(y) * screenW, screenW);
        } else {
            std::fill_n(w.shown.data() + static_cast<size_t>(y) * screenW, screenW,
                        w.colours.single[0]);
        }
    }
    drawCursor(f, map(0xFF000000u), map(0xFFFFFFFFu));
    std::memcpy(w.shownPalette, f.palette, sizeof w.shownPalette);
    w.shownGeneration = f.generation;
    w.shownBorder = f.borderColour;
    w.shownCursor = f.cursorVisible;
    w.shownShape = f.cursor;
    w.shownX = f.cursorX;
    w.shownY = f.cursorY;
    w.everShown = true;

    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    if (whole) SDL_FillRect(s, nullptr, map(frameColour(f.palette, f.borderColour)));
    w.rects.clear();
    for (int y = 0; y < screenH;) {
        if (!w.dirty[static_cast<size_t>(y)]) {
            ++y;
            continue;
        }
        int end = y;
        while (end < screenH && w.dirty[static_cast<size_t>(end)])
            ++end;
        scaleRows(s, y, end);
        w.rects.push_back({w.dest.x, w.dest.y + y * w.scale, w.dest.w, (end - y) * w.scale});
        y = end;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (whole)
        SDL_UpdateWindowSurface(w.window);
    else if (!w.rects.empty())
        SDL_UpdateWindowSurfaceRects(w.window, w.rects.data(), static_cast<int>(w.rects.size()));
}

void applyConfinement() {
    if (w.window == nullptr) return;
    if (!w.confined) {
        SDL_SetWindowMouseRect(w.window, nullptr);
        return;
    }
    const SDL_Rect r = {w.dest.x + w.confine.left * w.scale, w.dest.y + w.confine.top * w.scale,
                        (w.confine.right - w.confine.left + 1) * w.scale,
                        (w.confine.bottom - w.confine.top + 1) * w.scale};
    SDL_SetWindowMouseRect(w.window, &r);
}

// ---------------------------------------------------------------- input

// SDL reports positions clipped to the confinement, but a large jump can carry
// the host pointer past its barriers; bring it back inside.
void holdInside() {
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(w.window, &wx, &wy);
    const int x = gx - wx, y = gy - wy;
    const int left = w.dest.x + w.confine.left * w.scale;
    const int top = w.dest.y + w.confine.top * w.scale;
    const int right = w.dest.x + (w.confine.right + 1) * w.scale - 1;
    const int bottom = w.dest.y + (w.confine.bottom + 1) * w.scale - 1;
    if (x >= left && x <= right && y >= top && y <= bottom) return;
    // Globally: SDL skips a warp in the window to where it believes the pointer is.
    SDL_WarpMouseGlobal(wx + std::clamp(x, left, right), wy + std::clamp(y, top, bottom));
}

Point screenPoint(int wx, int wy) {
    const int x = std::clamp((wx - w.dest.x) / w.scale, 0, screenW - 1);
    const int y = std::clamp((wy - w.dest.y) / w.scale, 0, screenH - 1);
    return {static_cast<int16>(x), static_cast<int16>(y)};
}

uint16 buttonBit(uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 4;
    default:
        return 0;
    }
}

// The BIOS keyboard flag bytes from the host's modifier state.
uint16 shiftFlags(SDL_Keymod m) {
    uint16 f = 0;
    if (m & KMOD_RSHIFT) f |= 0x01;
    if (m & KMOD_LSHIFT) f |= 0x02;
    if (m & KMOD_CTRL) f |= 0x04;
    if (m & KMOD_ALT) f |= 0x08;
    if (m & KMOD_SCROLL) f |= 0x10;
    if (m & KMOD_NUM) f |= 0x20;
    if (m & KMOD_CAPS) f |= 0x40;
    if (m & KMOD_LCTRL) f |= 0x0100;
    if (m & KMOD_LALT) f |= 0x0200;
    return f;
}

void keyDown(const SDL_KeyboardEvent& k) {
    const SDL_Keymod mod = static_cast<SDL_Keymod>(k.keysym.mod);
    kitFeedShiftFlags(shiftFlags(mod));
    HostKey host;
    host.usage = static_cast<uint16>(k.keysym.scancode);
    const SDL_Keycode sym = k.keysym.sym;
    host.symbol = (sym & SDLK_SCANCODE_MASK) == 0 ? static_cast<uint32>(sym) : 0;
    host.shift = (mod & KMOD_SHIFT) != 0;
    host.altGr = (mod & (KMOD_RALT | KMOD_MODE)) != 0;
    host.ctrl = (mod & KMOD_CTRL) != 0 && !host.altGr;
    host.alt = (mod & KMOD_LALT) != 0;
    host.numLock = (mod & KMOD_NUM) != 0;
    const KeyCode code = kitTranslateKey(host);
    // Keys the table does not know (the extra keys of some national
    // keyboards) keep their text unless Ctrl or Alt is held.
    w.textExpected =
        code.route == KeyRoute::Text || (code.route == KeyRoute::Ignore && !host.ctrl && !host.alt);
    switch (code.route) {
    case KeyRoute::Ignore:
        break;
    case KeyRoute::Text:
        w.pendingScan = code.scan;
        break;
    case KeyRoute::Key:
        kitFeedKey(code.key, code.scan);
        break;
    case KeyRoute::Shift:
        if (k.repeat == 0) kitFeedKey(0, 0);
        break;
    }
}

void keyUp(const SDL_KeyboardEvent& k) {
    kitFeedShiftFlags(shiftFlags(static_cast<SDL_Keymod>(k.keysym.mod)));
    HostKey host;
    host.usage = static_cast<uint16>(k.keysym.scancode);
    if (kitTranslateKey(host).route == KeyRoute::Shift) kitFeedShiftRelease();
}

// Typed text arrives as UTF-8; the kit turns it into code page bytes.
void textInput(const char* utf8) {
    if (!w.textExpected) return;
    kitFeedText(utf8, w.pendingScan);
    w.pendingScan = 0;
}

void handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        kitFeedQuit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            kitFeedQuit();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            layOut();
            applyConfinement();
            if (w.frame != nullptr) w.everShown = false, w.pending = true;
        }
        break;
    case SDL_MOUSEMOTION: {
        const Point p = screenPoint(e.motion.x, e.motion.y);
        kitFeedMouse(p.x, p.y, w.buttons);
        if (w.confined) holdInside();
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const uint16 bit = buttonBit(e.button.button);
        if (bit == 0) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            w.buttons |= bit;
        else
            w.buttons &= static_cast<uint16>(~bit);
        const Point p = screenPoint(e.button.x, e.button.y);
        kitFeedMouse(p.x, p.y, w.buttons);
        break;
    }
    case SDL_KEYDOWN:
        keyDown(e.key);
        break;
    case SDL_KEYUP:
        keyUp(e.key);
        break;
    case SDL_TEXTINPUT:
        textInput(e.text.text);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- speaker

struct Speaker {
    bool tried = false;
    SDL_AudioDeviceID device = 0;
    int rate = 44100;
    std::atomic<int> freq{0};
    std::atomic<int> bellSamples{0};
    double phase = 0; // audio thread only
    bool running = false;
};
Speaker speaker;

constexpr int bellFreq = 880;
constexpr int16 amplitude = 2500;

void SDLCALL fillAudio(void*, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<int16*>(stream);
    const int n = bytes / 2;
    for (int i = 0; i < n; ++i) {
        int f = speaker.freq.load(std::memory_order_relaxed);
        if (speaker.bellSamples.load(std::memory_order_relaxed) > 0) {
            speaker.bellSamples.fetch_sub(1, std::memory_order_relaxed);
            f = bellFreq;
        }
        if (f <= 0) {
            out[i] = 0;
            continue;
        }
        speaker.phase += static_cast<double>(f) / speaker.rate;
        if (speaker.phase >= 1.0) speaker.phase -= 1.0;
        out[i] = speaker.phase < 0.5 ? amplitude : static_cast<int16>(-amplitude);
    }
}

// ALSA reports a missing card on standard error; a machine without one is
// simply silent, so ALSA is tried only when the kernel lists a sound card.
bool hasSoundCard() {
    FILE* f = std::fopen("/proc/asound/cards", "r");
    if (f == nullptr) return false;
    char line[128] = {};
    const bool listed = std::fgets(line, sizeof line, f) != nullptr &&
                        std::strstr(line, "no soundcards") == nullptr;
    std::fclose(f);
    return listed;
}

bool openSpeaker() {
    if (speaker.tried) return speaker.device != 0;
    speaker.tried = true;
    SDL_AudioSpec want{}, got{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fillAudio;
    // The sound servers of a desktop fail quietly when absent; others (and the
    // drivers that make no sound) are not tried.
    for (const char* name : {"pipewire", "pulseaudio", "alsa"}) {
        if (speaker.device != 0) break;
        if (std::strcmp(name, "alsa") == 0 && !hasSoundCard()) continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) continue;
        speaker.device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (speaker.device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (speaker.device == 0) return false;
    speaker.rate = got.freq;
    return true;
}

// The device runs only while it sounds, so a silent program costs nothing.
void updateSpeaker() {
    if (speaker.device == 0) return;
    const bool sounding = speaker.freq.load() > 0 || speaker.bellSamples.load() > 0;
    if (sounding != speaker.running) {
        SDL_PauseAudioDevice(speaker.device, sounding ? 0 : 1);
        speaker.running = sounding;
    }
}

const auto startTime = std::chrono::steady_clock::now();

} // namespace

// ---------------------------------------------------------------- backend interface

bool backendHasDisplay() {
    if (!w.videoTried) {
        w.videoTried = true;
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // The close button already queues its Esc through the window event; an
        // SDL_QUIT after it would queue a second one, which would also end the
        // program when the first only cancelled a drawing. SDL_QUIT still comes
        // from SIGINT and SIGTERM.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        w.videoOk = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // SDL falls back to drivers that show nothing; for a person that is no display.
        const char* driver = w.videoOk ? SDL_GetCurrentVideoDriver() : nullptr;
        if (driver != nullptr &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            w.videoOk = false;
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
    return w.videoOk;
}

bool backendOpenWindow() {
    if (w.window != nullptr) return true;
    if (!backendHasDisplay()) return false;
    const int scale = desktopScale();
    w.window = SDL_CreateWindow("RovavoRoro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                screenW * scale, screenH * scale, SDL_WINDOW_RESIZABLE);
    if (w.window == nullptr) return false;
    // The screen is written into the window surface; its pixels must be 32-bit.
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        backendCloseWindow();
        return false;
    }
    SDL_SetWindowMinimumSize(w.window, screenW, screenH);
    SDL_ShowCursor(SDL_DISABLE); // the kit's cursor is drawn into the image instead
    SDL_StartTextInput();
    layOut();
    w.everShown = false;
    return true;
}

void backendCloseWindow() {
    // A frame held back for the display's pace is the last thing drawn; show it.
    if (w.pending && w.frame != nullptr) presentNow(*w.frame);
    if (w.window != nullptr) {
        SDL_StopTextInput();
        SDL_DestroyWindow(w.window);
    }
    w.window = nullptr;
    w.frame = nullptr;
    w.pending = false;
    w.everShown = false;
    w.buttons = 0;
}

void backendPresent(const BackendFrame* frame) {
    if (w.window == nullptr) return;
    w.frame = frame;
    if (!changedSinceShown(*frame)) {
        w.pending = false;
        return;
    }
    if (backendMillis() - w.lastPresentMs >= frameMs)
        presentNow(*frame);
    else
        w.pending = true;
}

void backendPresentNow(const BackendFrame* frame) {
    if (w.window == nullptr) return;
    w.frame = frame;
    if (changedSinceShown(*frame)) presentNow(*frame);
}

void backendPump(int waitMs) {
    if (w.window == nullptr) {
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        return;
    }
    int timeout = waitMs;
    if (w.pending) {
        const uint32 since = backendMillis() - w.lastPresentMs;
        timeout = std::min<int>(timeout, since >= frameMs ? 0 : static_cast<int>(frameMs - since));
    }
    SDL_Event e;
    bool got = timeout > 0 ? SDL_WaitEventTimeout(&e, timeout) != 0 : SDL_PollEvent(&e) != 0;
    while (got) {
        handle(e);
        got = SDL_PollEvent(&e) != 0;
    }
    if (w.pending && w.frame != nullptr && backendMillis() - w.lastPresentMs >= frameMs)
        presentNow(*w.frame);
    updateSpeaker();
}

uint32 backendMillis() {
    return static_cast<uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - startTime)
                                   .count());
}

void backendDelay(int ms) {
    // Keeps the window answering the desktop while the program waits; input
    // stays in SDL's queue until the next poll.
    if (w.window != nullptr) SDL_PumpEvents();
    // A frame held back for the display's pace goes out once it is due, so
    // what was drawn before a wait is seen during it.
    if (w.pending && w.frame != nullptr && backendMillis() - w.lastPresentMs >= frameMs)
        presentNow(*w.frame);
    updateSpeaker();
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void backendTone(int freq) {
    if (freq > 0 && !openSpeaker()) return;
    speaker.freq.store(std::max(freq, 0));
    updateSpeaker();
}

void backendBell() {
    if (w.window == nullptr || !openSpeaker()) return;
    speaker.bellSamples.store(speaker.rate / 8);
    updateSpeaker();
}

bool backendHasPointer() {
    return backendHasDisplay();
}

void backendWarpPointer(int16 x, int16 y) {
    if (w.window == nullptr) return;
    // Globally: a warp in the window is lost while a mouse rectangle confines
    // the pointer (the zoom rectangle and the rubber bands warp in there).
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w.window, &wx, &wy);
    SDL_WarpMouseGlobal(wx + w.dest.x + x * w.scale + w.scale / 2,
                        wy + w.dest.y + y * w.scale + w.scale / 2);
}

void backendConfinePointer(const Rect* r) {
    w.confined = r != nullptr;
    if (r != nullptr) w.confine = *r;
    applyConfinement();
}

void backendConsoleEcho(bool, const char*, int) {}
