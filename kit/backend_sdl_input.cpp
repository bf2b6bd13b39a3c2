// The SDL2 backend's input: window events, mouse positions scaled back to
// screen pixels, host keys through the kit's key translation, and the pointer
// warped and confined to what the kit allows; Alt+Enter switches full screen.
//
// Sections: pointer, keyboard, events, backend interface.
#include <algorithm>

#include "kit/backend.h"
#include "kit/backend_sdl_internal.h"

namespace {

struct HostPointer {
    bool confined = false;
    Rect confine; // screen pixels, edges included
    uint16 buttons = 0;
};
HostPointer pointer;

struct HostKeyboard {
    uint16 pendingScan = 0; // scan code of the key whose text is on its way
    // Whether the last key pressed types text. The host also sends text for
    // Alt+letter or Ctrl+digit, which the PC keyboard delivers as a key of its
    // own or not at all; that text is dropped.
    bool textExpected = false;
};
HostKeyboard keyboard;

// ---------------------------------------------------------------- pointer

// SDL reports positions clipped to the confinement, but a large jump can carry
// the host pointer past its barriers; bring it back inside.
void holdInside() {
    const SdlPlacement& p = sdlPlacement();
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(p.window, &wx, &wy);
    const int x = gx - wx, y = gy - wy;
    const int left = p.dest.x + pointer.confine.left * p.scale;
    const int top = p.dest.y + pointer.confine.top * p.scale;
    const int right = p.dest.x + (pointer.confine.right + 1) * p.scale - 1;
    const int bottom = p.dest.y + (pointer.confine.bottom + 1) * p.scale - 1;
    if (x >= left && x <= right && y >= top && y <= bottom) return;
    // Globally: SDL skips a warp in the window to where it believes the pointer is.
    SDL_WarpMouseGlobal(wx + std::clamp(x, left, right), wy + std::clamp(y, top, bottom));
}

Point screenPoint(int wx, int wy) {
    const SdlPlacement& p = sdlPlacement();
    const int x = std::clamp((wx - p.dest.x) / p.scale, 0, sdlScreenW - 1);
    const int y = std::clamp((wy - p.dest.y) / p.scale, 0, sdlScreenH - 1);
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

// ---------------------------------------------------------------- keyboard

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

// Alt+Enter belongs to the window, as on other desktop programs with an old
// screen: full screen and back. The program never sees the key.
bool fullScreenKey(const SDL_KeyboardEvent& k) {
    const SDL_Keycode sym = k.keysym.sym;
    return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT) != 0 &&
           (k.keysym.mod & KMOD_CTRL) == 0;
}

void keyDown(const SDL_KeyboardEvent& k) {
    if (fullScreenKey(k)) {
        if (k.repeat == 0) sdlToggleFullScreen();
        keyboard.textExpected = false;
        return;
    }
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
    keyboard.textExpected =
        code.route == KeyRoute::Text || (code.route == KeyRoute::Ignore && !host.ctrl && !host.alt);
    switch (code.route) {
    case KeyRoute::Ignore:
        break;
    case KeyRoute::Text:
        keyboard.pendingScan = code.scan;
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
    if (!keyboard.textExpected) return;
    kitFeedText(utf8, keyboard.pendingScan);
    keyboard.pendingScan = 0;
}

// ---------------------------------------------------------------- events

void handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        kitFeedQuitRequest();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            kitFeedQuit();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            sdlLayOut();
            sdlApplyConfinement();
            sdlShowAllAgain();
        }
        break;
    case SDL_MOUSEMOTION: {
        const Point p = screenPoint(e.motion.x, e.motion.y);
        kitFeedMouse(p.x, p.y, pointer.buttons);
        if (pointer.confined) holdInside();
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const uint16 bit = buttonBit(e.button.button);
        if (bit == 0) break;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            pointer.buttons |= bit;
        else
            pointer.buttons &= static_cast<uint16>(~bit);
        const Point p = screenPoint(e.button.x, e.button.y);
        kitFeedMouse(p.x, p.y, pointer.buttons);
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

} // namespace

// ---------------------------------------------------------------- shared with presenting

void sdlApplyConfinement() {
    const SdlPlacement& p = sdlPlacement();
    if (p.window == nullptr) return;
    if (!pointer.confined) {
        SDL_SetWindowMouseRect(p.window, nullptr);
        return;
    }
    const SDL_Rect r = {p.dest.x + pointer.confine.left * p.scale,
                        p.dest.y + pointer.confine.top * p.scale,
                        (pointer.confine.right - pointer.confine.left + 1) * p.scale,
                        (pointer.confine.bottom - pointer.confine.top + 1) * p.scale};
    SDL_SetWindowMouseRect(p.window, &r);
}

void sdlReleaseButtons() {
    pointer.buttons = 0;
}

// ---------------------------------------------------------------- backend interface

void backendPump(int waitMs) {
    if (sdlPlacement().window == nullptr) {
        if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
        return;
    }
    SDL_Event e;
    bool got = SDL_PollEvent(&e) != 0;
    if (!got) {
        const int timeout = sdlPumpTimeout(waitMs);
        if (timeout > 0) got = SDL_WaitEventTimeout(&e, timeout) != 0;
    }
    if (got) sdlInputTaken();
    while (got) {
        handle(e);
        got = SDL_PollEvent(&e) != 0;
    }
    sdlPresentIfDue();
    sdlUpdateSpeaker();
}

bool backendHasPointer() {
    return backendHasDisplay();
}

void backendWarpPointer(int16 x, int16 y) {
    const SdlPlacement& p = sdlPlacement();
    if (p.window == nullptr) return;
    // Globally: a warp in the window is lost while a mouse rectangle confines
    // the pointer (the zoom rectangle and the rubber bands warp in there).
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(p.window, &wx, &wy);
    SDL_WarpMouseGlobal(wx + p.dest.x + x * p.scale + p.scale / 2,
                        wy + p.dest.y + y * p.scale + p.scale / 2);
}

void backendConfinePointer(const Rect* r) {
    pointer.confined = r != nullptr;
    if (r != nullptr) pointer.confine = *r;
    sdlApplyConfinement();
}
