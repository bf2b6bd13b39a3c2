// The narrow boundary between the kit and the host. Exactly one backend is
// linked: the SDL2 one (kit/backend_sdl_*.cpp) into the program,
// kit/backend_headless.cpp into the tests. Nothing above the kit includes this
// header.
//
// Input flows in through the kit's feed functions (kitFeed*), which the backend
// calls from backendPump; the kit turns them into queue events. The kit calls
// backendPresent only when the screen, the palette, the border or the cursor
// changed, and only at the points where the program polls for input or waits,
// so a half-drawn screen never reaches the host.
#pragma once

#include "kit/kit_types.h"

// A 16 x 16 pointer picture: rows top to bottom, bit 15 the leftmost pixel.
// Pixels in `mask` are drawn, black where `image` is 0 and white where it is 1.
struct CursorImage {
    uint16 mask[16];
    uint16 image[16];
    int16 hotX;
    int16 hotY;
};

struct BackendFrame {
    const uint8* pixels = nullptr;        // 640 x 480 colour indices (may be null)
    const uint16 (*palette)[3] = nullptr; // 16 registers, 16-bit components
    uint32 generation = 0;                // grows whenever pixels or palette change
    int16 borderColour = 0;               // register shown around the screen
    bool cursorVisible = false;
    const CursorImage* cursor = nullptr; // the current shape
    int16 cursorX = 0;                   // screen pixels of the hot spot
    int16 cursorY = 0;
};

bool backendHasDisplay(); // can a window be opened at all
bool backendOpenWindow(); // false = failed
void backendCloseWindow();
void backendSetTitle(const char* title); // for the window now and any opened later
// Shows the frame; a backend may hold it back until the next display frame is
// due (it keeps the pointer and presents from backendPump then).
void backendPresent(const BackendFrame* frame);
// The same at once, whatever the display's pace (for benchmarks).
void backendPresentNow(const BackendFrame* frame);
// Whether the last frame handed over is still held back, not shown yet.
bool backendFrameHeld();
// Delivers pending host input through kitFeed*; waits at most waitMs for some.
void backendPump(int waitMs);
uint32 backendMillis();     // monotonic milliseconds (virtual when headless)
void backendDelay(int ms);  // lets time pass (virtual when headless)
void backendTone(int freq); // square wave; 0 = off; silent without audio
void backendBell();         // a short tone, if the host can sound one
bool backendHasPointer();
void backendWarpPointer(int16 x, int16 y); // screen pixels
void backendConfinePointer(const Rect* r); // screen pixels, edges included; nullptr = free
void backendConsoleEcho(bool toErr, const char* text, int length); // copy of what was printed

// Feed side, implemented by the kit (kit/input_feed.cpp).
void kitFeedMouse(int16 x, int16 y, uint16 buttons); // absolute screen position
void kitFeedKey(uint16 key, uint16 scan);            // a key press (repeats too)
// Typed text as UTF-8: each character becomes a key of its code page 437 byte,
// the first with the scan code of the key that typed it. A character the
// built-in font lacks is refused: with the bell while the console has the
// keyboard.
void kitFeedText(const char* utf8, uint16 scan);
void kitFeedShiftRelease();
void kitFeedShiftFlags(uint16 flags); // BIOS keyboard flag bytes
void kitFeedQuit();                   // window closed: queues Esc
void kitFeedQuitRequest();            // the host asks the program to end: Esc, and asked

// Key translation for window backends (kit/keyboard_codes.cpp): a host key,
// named by its USB HID keyboard usage id (the physical key), becomes what the
// PC keyboard handler would deliver. Keys that type a character take the Text
// route: the backend waits for the host's text input, which honours the user's
// layout, and feeds each character with the scan code given here.
struct HostKey {
    uint16 usage = 0;  // USB HID keyboard usage id
    uint32 symbol = 0; // the layout's unshifted character of the key, 0 if none
    bool shift = false;
    bool ctrl = false;
    bool alt = false; // left Alt; AltGr is altGr
    bool altGr = false;
    bool numLock = false;
};
enum class KeyRoute : uint8 { Ignore, Text, Key, Shift };
struct KeyCode {
    KeyRoute route = KeyRoute::Ignore;
    uint16 key = 0;  // character code for the Key route (0 or 0xE0 without one)
    uint16 scan = 0; // PC scan code
};
KeyCode kitTranslateKey(const HostKey& k);
// The code page 437 byte of a Unicode character; -1 when the code page lacks it.
int16 kitCp437FromUnicode(uint32 codePoint);
