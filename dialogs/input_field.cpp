// The one-line input field of the boxes: edits the caller's buffer in place
// with a blinking caret, scrolls sideways to keep the caret in view, and
// accepts only the characters the kind of box allows.
#include "dialogs/input_field.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "dialogs/dialog_box.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/layout_metrics.h"
#include "services/bell.h"
#include "services/points_and_lines.h"
#include "services/palette_colours.h"

namespace {

constexpr int16 blinkTicks = 6;
constexpr std::size_t textLimit = 79;   // 78 characters and the terminator
constexpr std::size_t oneCharLimit = 2; // kind 7: one character

// Extended keys by scan code.
constexpr uint16 scanHome = 71, scanPageUp = 73, scanLeft = 75, scanRight = 77, scanEnd = 79,
                 scanPageDown = 81, scanDelete = 83;

struct Field {
    char* buffer;
    std::size_t cursor; // index into buffer
    std::size_t limit;  // the terminator must stay below it
    bool bellWhenFull;  // a character that does not fit rings the bell
    int16 caretX;
    Rect area; // the field inside its frame; drawing is clipped to it
};

// An I-beam in the current pen colour.
void drawCaret(int16 x, const Rect& f) {
    Rect guard{static_cast<int16>(x - 2), f.top, static_cast<int16>(x + 2), f.bottom};
    kitProtectRect(&guard);
    kitMoveTo(x, static_cast<int16>(f.top + 2));
    kitLineTo(x, static_cast<int16>(f.bottom - 2));
    kitMoveTo(static_cast<int16>(x - 2), f.top);
    kitLineTo(x, static_cast<int16>(f.top + 2));
    kitLineTo(static_cast<int16>(x + 2), f.top);
    kitMoveTo(static_cast<int16>(x - 2), f.bottom);
    kitLineTo(x, static_cast<int16>(f.bottom - 2));
    kitLineTo(static_cast<int16>(x + 2), f.bottom);
    kitProtectRect(nullptr);
}

// Scrolls by a character count estimated from the cell width, then measures the real widths to
// place the caret. With left 10, right 100 and w 8, x0 is 18 and fit is 82 / 8 - 1 = 9: a cursor
// at 15 starts the text at index 6, while one at 9 or less starts it at 0.
void drawFieldText(Field& s) {
    const Rect& f = s.area;
    int16 w = screenLook.metrics.fontWidth > 0 ? screenLook.metrics.fontWidth : kitFontCellWidth();
    // w divides below, so it must be positive.
    if (w <= 0) w = 8;
    int16 midY = static_cast<int16>((f.top + f.bottom + 1) / 2);
    int16 x0 = static_cast<int16>(f.left + w);
    int fit = (f.right - x0) / w - 1;
    if (fit < 0) fit = 0;
    std::size_t start = s.cursor > static_cast<std::size_t>(fit) ? s.cursor - fit : 0;

    // Colour 0 wipes the old caret, which has to happen while caretX still holds its old position.
    kitPenColour(0);
    drawCaret(s.caretX, f);

    // drawCaret ends its own protection with a null call, so this one begins after it instead of
    // enclosing it.
    kitProtectRect(&f);
    kitPenColour(screenLook.colours.textColour);
    kitMoveTo(x0, midY);
    kitDrawText(s.buffer + start);
    // Three blanks wipe what a longer text left behind.
    for (int i = 0; i < 3; ++i)
        kitDrawChar(' ');
    kitProtectRect(nullptr);

    // Characters may differ in width, so the caret's x is the sum of those actually drawn before
    // it.
    int x = x0;
    for (std::size_t i = start; i < s.cursor; ++i)
        x += kitCharWidth(static_cast<uint8>(s.buffer[i]));
    s.caretX = static_cast<int16>(x);
}

// The filter of each kind: the character to store, or -1 when it is refused.
int acceptedChar(DialogKind kind, uint16 key) {
    using enum DialogKind;
    int c = key & 0xFF;
    switch (kind) {
    case kindDigits:
        return std::isdigit(c) ? c : -1;
    case kindHex:
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        return (std::isdigit(c) || (c >= 'A' && c <= 'F')) ? c : -1;
    case kindFileSelector: // its name field: a file name or a search pattern
        return std::strchr("/<>|", c) && c != 0 ? -1 : c;
    case kindChar:
        return c >= 32 && c <= 126 ? c : -1;
    case kindSignedDigits:
        return std::isdigit(c) || c == '-' ? c : -1;
    default:
        return c;
    }
}

// Closes the gap by moving the tail with its terminator: "abcd" with the cursor at 1 moves three
// bytes and becomes "acd". At the end of the text nothing happens.
void deleteAtCursor(Field& s) {
    std::size_t end = std::strlen(s.buffer);
    if (s.cursor >= end) return;
    std::memmove(s.buffer + s.cursor, s.buffer + s.cursor + 1, end - s.cursor);
}

void extendedKey(Field& s, uint16 scan) {
    std::size_t end = std::strlen(s.buffer);
    switch (scan) {
    case scanHome:
    case scanPageUp:
        s.cursor = 0;
        break;
    case scanLeft:
        if (s.cursor > 0) --s.cursor;
        break;
    case scanRight:
        if (s.cursor < end && s.cursor < s.limit) ++s.cursor;
        break;
    case scanEnd:
    case scanPageDown:
        s.cursor = end;
        break;
    case scanDelete:
        deleteAtCursor(s);
        break;
    default:
        break;
    }
}

// A full field drops further characters, without a word unless it says so.
void insertChar(Field& s, char c) {
    std::size_t end = std::strlen(s.buffer);
    if (end + 1 >= s.limit) {
        if (s.bellWhenFull) beep();
        return;
    }
    std::memmove(s.buffer + s.cursor + 1, s.buffer + s.cursor, end - s.cursor + 1);
    s.buffer[s.cursor] = c;
    ++s.cursor;
}

// The field erased and framed in its colours; the text's area inside the
// frame, to which drawing is clipped from here on.
Rect openField(const Rect& field) {
    Rect f = field;
    kitPenColour(inkColour);
    kitBackColour(0);
    kitRasterOp(kitOpReplace);
    kitTextMode(kitTextOpaque);
    kitTextAlign(0, 2);
    kitTextStyle(kitFaceProportional);
    kitProtectRect(&f);
    kitEraseRect(&f);
    kitFrameRect(&f);
    kitProtectRect(nullptr);

    f.left = static_cast<int16>(f.left + 2);
    f.right = static_cast<int16>(f.right - 2);
    f.top = static_cast<int16>(f.top + 1);
    f.bottom = static_cast<int16>(f.bottom - 1);
    kitClipRect(&f);
    return f;
}

// The caret blinks while nothing is queued.
struct CaretBlink {
    int16 colour = screenLook.colours.textColour;
    // The clock read without taking an event from the queue.
    uint16 next = static_cast<uint16>(dosTicks() - 1);

    void waitForEvent(Event& event, const Field& s, const Rect& f) {
        while (!nextEvent(false, &event)) {
            // A signed difference keeps the caret blinking across the clock's wrap.
            if (static_cast<int16>(event.time - next) > 0) {
                next = static_cast<uint16>(next + blinkTicks);
                colour =
                    colour == screenLook.colours.textColour ? 0 : screenLook.colours.textColour;
                kitPenColour(colour);
                drawCaret(s.caretX, f);
            }
        }
    }
};

// What a press ends the field with: Cancel or Ok; nothing elsewhere.
std::optional<DialogEnd> pressEnd(const DialogLayout& layout, const Event& event) {
    if (pointInRect(layout.cancelRect, event.x, event.y)) return DialogEnd::cancelButton;
    if (pointInRect(layout.okRect, event.x, event.y)) return DialogEnd::okButton;
    return std::nullopt;
}

// A key other than Enter: Backspace, an extended key or a character the kind
// takes. False when the character is refused (with the beep) and nothing
// changed.
bool editByKey(Field& s, DialogKind kind, const Event& event) {
    const uint16 key = event.key;
    if (key == keyBackspace) {
        if (s.cursor > 0) {
            --s.cursor;
            deleteAtCursor(s);
        }
    } else if (key == 0 || key == 0xE0) {
        extendedKey(s, event.scan & 0xFF);
    } else {
        const int c = acceptedChar(kind, key);
        if (c < 0) {
            beep();
            return false;
        }
        insertChar(s, static_cast<char>(c));
    }
    return true;
}

} // namespace

namespace {

FieldEnd runField(DialogKind kind, const DialogLayout* layout, char* buffer, std::size_t limit,
                  bool bellWhenFull) {
    KitPort saved;
    kitSavePort(&saved);
    const Rect f = openField(layout->fieldRect);
    Field s{buffer, std::strlen(buffer), limit, bellWhenFull, static_cast<int16>(f.right + 1), f};
    CaretBlink blink;
    drawFieldText(s);

    FieldEnd result;
    for (;;) {
        blink.waitForEvent(result.event, s, f);
        const Event& event = result.event;
        const EventKind k = classifyEvent(&event);
        if (k == EventKind::press) {
            if (const std::optional<DialogEnd> end = pressEnd(*layout, event)) {
                result.end = *end;
                break;
            }
            continue;
        }
        if (k != EventKind::key) continue;
        if (event.key == keyEnter) {
            result.end = DialogEnd::enterKey;
            break;
        }
        if (!editByKey(s, kind, event)) continue;
        drawFieldText(s);
        kitPenColour(screenLook.colours.textColour);
        drawCaret(s.caretX, f);
    }

    drawFieldText(s);
    kitRestorePort(&saved);
    return result;
}

} // namespace

FieldEnd editField(DialogKind kind, const DialogLayout* layout, char* buffer) {
    return runField(kind, layout, buffer, kind == DialogKind::kindChar ? oneCharLimit : textLimit,
                    false);
}

FieldEnd editFieldOver(DialogKind kind, const DialogLayout* layout, char* buffer,
                       std::size_t size) {
    return runField(kind, layout, buffer, size, true);
}
