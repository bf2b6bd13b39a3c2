// The pointing device and the mouse cursor: probing and selecting the device,
// the nesting show/hide level, the protected rectangle, the shapes, warping and
// confinement. The cursor is never drawn into the screen bitmap; the backend
// draws it over the presented image, so saved screen areas never contain it.
#include <array>
#include <cstring>

#include "kit/kit.h"
#include "kit/platform_internal.h"

namespace {

using Picture = std::array<const char*, 16>;

// '#' black, 'o' white, anything else transparent.
constexpr Picture arrowPicture = {
    "#...............", "##..............", "#o#.............", "#oo#............",
    "#ooo#...........", "#oooo#..........", "#ooooo#.........", "#oooooo#........",
    "#ooooooo#.......", "#oooooooo#......", "#ooooo#####.....", "#oo#oo#.........",
    "#o#.#oo#........", "##...#oo#.......", "......#oo#......", ".......##.......",
};
constexpr Picture crossPicture = {
    "......#o#.......", "......#o#.......", "......#o#.......", "......#o#.......",
    "......###.......", "................", "#####.....#####.", "#oooo..o..oooo#.",
    "#####.....#####.", "................", "......###.......", "......#o#.......",
    "......#o#.......", "......#o#.......", "......#o#.......", "................",
};
constexpr Picture handPicture = {
    "................", "................", "................", "....##.##.##....",
    "...#oo#oo#oo##..", "...#oo#oo#oo#o#.", "..##oooooooo#o#.", ".#o#oooooooooo#.",
    ".#oooooooooooo#.", ".#ooooooooooo#..", "..#oooooooooo#..", "..#ooooooooo#...",
    "...#oooooooo#...", "....#ooooooo#...", "....#ooooooo#...", "....#########...",
};
constexpr Picture hourglassPicture = {
    "###############.", "#ooooooooooooo#.", ".#ooooooooooo#..", "..#ooooooooo#...",
    "...#ooo#ooo#....", "....#o###o#.....", ".....#o#o#......", "......#o#.......",
    "......#o#.......", ".....#ooo#......", "....#oo#oo#.....", "...#oo###oo#....",
    "..#ooo###ooo#...", ".#oo#######oo#..", "#ooooooooooooo#.", "###############.",
};

// Column 0 lands in bit 15, so each row becomes one 16-bit word with its leftmost pixel highest.
// Black sets only the mask bit, white sets mask and image, and anything else sets neither. The
// arrow's row "#oo#............" gives mask 0xF000 and image 0x6000.
CursorImage makeImage(const Picture& p, int16 hotX, int16 hotY) {
    CursorImage c{};
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 16 && p[row][col] != '\0'; ++col) {
            const uint16 bit = static_cast<uint16>(0x8000u >> col);
            if (p[row][col] == '#' || p[row][col] == 'o') c.mask[row] |= bit;
            if (p[row][col] == 'o') c.image[row] |= bit;
        }
    }
    c.hotX = hotX;
    c.hotY = hotY;
    return c;
}

// The hot spot is the picture cell that sits on the pointer position: the arrow's tip at (0, 0),
// the lone white pixel in the middle of the cross at (7, 7).
const CursorImage arrowImage = makeImage(arrowPicture, 0, 0);
const CursorImage crossImage = makeImage(crossPicture, 7, 7);
const CursorImage handImage = makeImage(handPicture, 8, 8);
const CursorImage hourglassImage = makeImage(hourglassPicture, 7, 7);

// The level starts at -1, so the cursor stays hidden until the first kitShowCursor.
struct CursorState {
    int16 level = -1; // shown when 0; each hide takes it one lower
    int16 shape = 0;
    bool protecting = false;
    Rect protect; // screen pixels, edges included
    bool tracking = true;
    Point frozen;     // where the cursor stays while tracking is off
    int16 device = 0; // selected pointing device, 0 none
};
CursorState cursor;

Point drawnAt() {
    if (cursor.tracking) return {kitPointer().x, kitPointer().y};
    return cursor.frozen;
}

// Tests the whole 16 x 16 cell, transparent pixels included, with inclusive edges. The cross at x
// = 100 covers columns 93 to 108, so a protected rectangle starting at column 108 overlaps and one
// starting at 109 does not.
bool overlapsProtect() {
    if (!cursor.protecting) return false;
    const CursorImage* img = kitCursorImage(cursor.shape);
    const Point at = drawnAt();
    const int left = at.x - img->hotX, top = at.y - img->hotY;
    return left <= cursor.protect.right && left + 15 >= cursor.protect.left &&
           top <= cursor.protect.bottom && top + 15 >= cursor.protect.top;
}

} // namespace

// Shapes pair up: 2 and 3 share the cross, 4 and 5 the hand, 6 and 7 the hourglass, and the rest
// fall to the arrow. The result points at one of four static images, which lets sameFrame notice a
// changed picture by comparing addresses.
const CursorImage* kitCursorImage(int16 shape) {
    switch (shape) {
    case kitCursorCross:
    case 3:
        return &crossImage;
    case 4:
    case kitCursorHand:
        return &handImage;
    case 6:
    case kitCursorHourglass:
        return &hourglassImage;
    default:
        return &arrowImage;
    }
}

// Worked out afresh on each call, so protection hides and reveals the cursor as it moves without
// touching the show/hide level.
bool kitCursorShowing() {
    return kitGraphicsShown() && cursor.level >= 0 && !overlapsProtect();
}
int16 kitCurrentCursorShape() {
    return cursor.shape;
}
int16 kitSelectedInput() {
    return cursor.device;
}

// The host pointer stands in for the mouse driver; no serial mouse ever answers.
int16 kitProbeInput(int16 device) {
    return device == 0x01 && backendHasPointer() ? 0 : 1;
}

void kitSelectInput(int16 device) {
    cursor.device = device;
}

// Lifts any limits set by kitCursorLimits, in the kit's pointer state and at the backend alike;
// level, shape and protection stay as they are.
void kitStopInput() {
    cursor.device = 0;
    kitSetPointerLimits({0, 0, kitScreenWidth - 1, kitScreenHeight - 1});
    backendConfinePointer(nullptr);
}

void kitCursorShape(int16 shape) {
    // A number outside 0 to 7 is ignored and the previous shape stays.
    if (shape >= kitCursorArrow && shape <= kitCursorHourglass) cursor.shape = shape;
}

void kitShowCursor() {
    // Stops at 0, so surplus shows are not saved up and a single later hide still hides the
    // cursor.
    if (cursor.level < 0) ++cursor.level;
}

void kitHideCursor() {
    // Hides nest: after two of them, two shows are needed before the cursor returns.
    --cursor.level;
}

int16 kitCursorLevel() {
    return cursor.level;
}

void kitProtectRect(const Rect* r) {
    if (r == nullptr) {
        cursor.protecting = false;
        return;
    }
    // Converted once with the origin of the port current now, so a later kitMovePort does not
    // shift the protected area. With the origin at x = 100, a left edge of 10 is stored as 110.
    const Point o = kitGetPort()->origin;
    cursor.protect = {static_cast<int16>(r->left + o.x), static_cast<int16>(r->top + o.y),
                      static_cast<int16>(r->right + o.x), static_cast<int16>(r->bottom + o.y)};
    cursor.protecting = true;
}

int16 kitProtectedRect(Rect* r) {
    if (r != nullptr) *r = cursor.protecting ? cursor.protect : Rect{};
    return cursor.protecting ? 1 : 0;
}

void kitTrackCursor(int16 on) {
    // Only the change from on to off records the position; a repeated off keeps the cursor where
    // it first froze.
    if (on == 0 && cursor.tracking) cursor.frozen = {kitPointer().x, kitPointer().y};
    cursor.tracking = on != 0;
}

void kitMoveCursor(int16 x, int16 y) {
    const Point o = kitGetPort()->origin;
    kitSetPointerPosition(static_cast<int16>(x + o.x), static_cast<int16>(y + o.y));
    // Reads the position back instead of reusing the arguments, because the cursor limits may have
    // clamped it and the host pointer has to agree.
    backendWarpPointer(kitPointer().x, kitPointer().y);
}

void kitCursorLimits(const Rect* r) {
    const Rect screen = {0, 0, kitScreenWidth - 1, kitScreenHeight - 1};
    Rect limits = r != nullptr ? *r : screen;
    if (limits.left < 0) limits.left = 0;
    if (limits.top < 0) limits.top = 0;
    if (limits.right > screen.right) limits.right = screen.right;
    if (limits.bottom > screen.bottom) limits.bottom = screen.bottom;
    // Reversed edges collapse to a single column or row: left 300 with right 200 becomes 300 to
    // 300.
    if (limits.right < limits.left) limits.right = limits.left;
    if (limits.bottom < limits.top) limits.bottom = limits.top;
    // Must be a copy: kitPointer returns a reference to the live state, which would compare equal
    // to itself after the new limits had moved the pointer.
    const PointerState before = kitPointer();
    kitSetPointerLimits(limits);
    // Rect is four 16-bit fields without padding, so comparing bytes compares the edges. Limits
    // equal to the full screen count as no confinement.
    const bool whole = std::memcmp(&limits, &screen, sizeof limits) == 0;
    backendConfinePointer(whole ? nullptr : &limits);
    if (before.x != kitPointer().x || before.y != kitPointer().y)
        backendWarpPointer(kitPointer().x, kitPointer().y);
}

void kitReadCursor(int16* x, int16* y, int16* buttons) {
    *x = kitPointer().x;
    *y = kitPointer().y;
    *buttons = static_cast<int16>(kitPointer().buttons);
}

// For the present step: where and how the cursor shows.
void kitCursorFrame(BackendFrame* frame) {
    // When this is false, sameFrame skips the picture and position, so moving a hidden cursor does
    // not cause a new present.
    frame->cursorVisible = kitCursorShowing();
    frame->cursor = kitCursorImage(cursor.shape);
    const Point at = drawnAt();
    frame->cursorX = at.x;
    frame->cursorY = at.y;
}

void kitCursorReset() {
    // Restores this module's state only; kitReset releases the backend's confinement itself.
    cursor = CursorState{};
}
