// The Enter Text box: a framed box with a shadow, its title in the stroke
// font and a one-line field whose editor reads the console directly. Text that
// outgrows the field scrolls left behind a "<" marker; the screen under the
// box comes back exactly when it closes.
#include "editor/text_entry.h"

#include <cstdlib>
#include <cstring>

#include "editor/kept_port.h"
#include "editor/rendering.h"
#include "editor/status_line.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "services/port_cover.h"
#include "services/points_and_lines.h"
#include "services/screen_look.h"
#include "services/palette_colours.h"

namespace {

constexpr int lineLimit = textLimit; // characters; the buffer holds the NUL too
constexpr uint8 blockChar = 0xDB;

void drawAt(int16 x, int16 y, int16 colour, const char* text) {
    kitPenColour(colour);
    kitMoveTo(x, y);
    kitDrawText(text);
}

void drawCharAt(int16 x, int16 y, int16 colour, uint8 c) {
    const char one[2] = {static_cast<char>(c), '\0'};
    drawAt(x, y, colour, one);
}

// The field painted, framed and bevelled: light along the top and left,
// dark along the right and bottom.
void drawField(const Rect& f, int16 background) {
    const int16 l = f.left, t = f.top, r = f.right, b = f.bottom;
    kitPenColour(background);
    kitFillPattern(1);
    kitPaintRect(&f);
    kitPenColour(inkColour);
    kitFrameRect(&f);
    kitPenColour(15);
    drawLine(l + 1, t + 1, r - 1, t + 1);
    drawLine(l + 1, t + 2, r - 1, t + 2);
    drawLine(l + 1, t + 1, l + 1, b - 1);
    drawLine(l + 2, t + 1, l + 2, b - 2);
    kitPenColour(0);
    drawLine(r - 1, t + 1, r - 1, b - 1);
    drawLine(l + 2, b - 1, r - 1, b - 1);
    drawLine(l + 3, b - 2, r - 1, b - 2);
    drawLine(r - 2, t + 2, r - 2, b - 1);
}

// Keys as the console delivers them. Keys without a character (a zero byte
// and then their code) and control keys are not text: they are skipped, both
// bytes of the first, so no zero byte ever cuts the line short.
uint8 readTextKey() {
    for (;;) {
        const int16 c = dosReadKey();
        if (c == 0) {
            dosReadKey();
            continue;
        }
        if (c == keyBackspace || c == keyEnter || c == keyEscape) return static_cast<uint8>(c);
        if (c < 32 || c == 127) continue;
        return static_cast<uint8>(c);
    }
}

// The line typed into the field and where it stands on the screen. The text
// scrolls left behind a "<" marker when the caret would pass the field's end.
struct TypedLine {
    Rect writing; // inside the frame
    int16 left;   // the writing's left and right edges, both inside
    int16 right;
    int16 textY;
    int16 cellWidth;
    int16 background;
    int16 textColour;
    char buffer[lineLimit + 1] = "";
    int16 caretX;
    int typed = 0;    // characters typed
    int scrolled = 0; // scroll steps: the first scrolled + 1 characters are hidden behind "<"

    void clearWriting() const {
        kitPenColour(background);
        kitFillRect(&writing, 1);
    }

    // One character left, with the marker in front.
    void scrollLeft() {
        clearWriting();
        drawAt(static_cast<int16>(left + 1), textY, textColour, "<");
        drawAt(static_cast<int16>(left + cellWidth + 1), textY, textColour, buffer + scrolled + 2);
        ++scrolled;
        caretX = static_cast<int16>(caretX - cellWidth);
    }

    void type(uint8 c) {
        if (caretX + 2 * cellWidth > right) scrollLeft();
        drawAt(caretX, textY, background, "_");
        drawAt(static_cast<int16>(caretX + cellWidth), textY, textColour, "_");
        buffer[typed] = static_cast<char>(c);
        buffer[typed + 1] = '\0';
        drawCharAt(caretX, textY, textColour, c);
        ++typed;
        caretX = static_cast<int16>(caretX + cellWidth);
    }

    // Backspace: the last character goes; a scrolled line comes back one step.
    void takeBack() {
        if (typed == 0) return; // nothing to take back
        if (scrolled == 0) {
            drawCharAt(caretX, textY, background, blockChar);
            caretX = static_cast<int16>(caretX - cellWidth);
            drawCharAt(caretX, textY, background, blockChar);
            drawAt(caretX, textY, textColour, "_");
            buffer[--typed] = '\0';
            return;
        }
        buffer[--typed] = '\0';
        clearWriting();
        drawAt(static_cast<int16>(left + 1), textY, textColour, "<");
        if (scrolled > 1) {
            --scrolled;
            drawAt(static_cast<int16>(left + cellWidth + 1), textY, textColour,
                   buffer + scrolled + 1);
        } else {
            drawCharAt(static_cast<int16>(left + 1), textY, background, blockChar);
            drawAt(static_cast<int16>(left + 1), textY, textColour, buffer);
            scrolled = 0;
        }
        drawAt(caretX, textY, textColour, "_");
    }
};

// The field drawn empty with its caret, in fixed cells of the built-in font.
void openLine(TypedLine& line, const Rect& field, int16 background, int16 textColour) {
    coverScreen();
    kitPenSize(0, 0);
    kitPenDash(0);
    kitRasterOp(kitOpReplace);
    kitTextMode(kitTextOpaque);
    drawField(field, background);

    const int16 top = static_cast<int16>(field.top + 3);
    const int16 bottom = static_cast<int16>(field.bottom - 3);
    line.left = static_cast<int16>(field.left + 3);
    line.right = static_cast<int16>(field.right - 3);
    line.writing = {line.left, top, static_cast<int16>(line.right + 1),
                    static_cast<int16>(bottom + 1)};
    kitSetFont(nullptr);
    kitTextStyle(kitFacePlain); // fixed cells: the editing counts in them
    kitTextSize(0, 0);
    kitTextAlign(0, 2);
    kitBackColour(background);
    line.cellWidth = kitCharWidth(blockChar);
    line.textY = static_cast<int16>(top + (bottom - top - 1) / 2 + 2);
    line.background = background;
    line.textColour = textColour;
    line.caretX = static_cast<int16>(line.left + 1);
    drawAt(line.caretX, line.textY, textColour, "_");
}

} // namespace

void* heapAllocate(std::size_t bytes) {
    return std::malloc(bytes);
}

std::optional<std::string> editLine(const Rect* field, int16 background, int16 textColour) {
    TypedLine line;
    openLine(line, *field, background, textColour);
    uint8 c = readTextKey();
    while (c != keyEnter && c != keyEscape) {
        if (c == keyBackspace) {
            line.takeBack();
        } else if (line.typed > lineLimit - 1) {
            // The limit holds for any field, however wide; in the box's field
            // the line has long scrolled when it is reached.
            dosBell();
        } else {
            line.type(c);
        }
        c = readTextKey();
    }

    std::optional<std::string> result;
    if (c == keyEnter) result = std::string(line.buffer);
    kitTextAlign(0, 1);
    kitBackColour(0);
    return result;
}

std::optional<std::string> enterText(Editor& editor, int16 x, int16 y) {
    KeptPort kept;
    kitRasterOp(kitOpReplaceTransparent);
    moveCrosshair(editor, {0, 0});
    coverScreen();
    const Rect saved = {x, y, static_cast<int16>(x + 310), static_cast<int16>(y + 90)};
    const int32 size = kitImageSize(&saved);
    // Without room for the screen under it the box cannot open; the form is
    // kept and nothing is created.
    void* under = size > 0 ? editor.textBoxAllocate(static_cast<std::size_t>(size)) : nullptr;
    if (!under) {
        dosBell();
        return std::nullopt;
    }
    kitHideCursor();
    kitReadImage(&saved, under, size);

    drawBoxObject(screenLook.regions.screenRect,
                  {x, y, static_cast<int16>(x + 300), static_cast<int16>(y + 80)},
                  LineStyle::doubleLine, FillKind{13});
    kitPenColour(inkColour);
    kitFillPattern(1);
    const Rect shadows[2] = {
        {static_cast<int16>(x + 300), static_cast<int16>(y + 10), static_cast<int16>(x + 310),
         static_cast<int16>(y + 90)},
        {static_cast<int16>(x + 10), static_cast<int16>(y + 80), static_cast<int16>(x + 300),
         static_cast<int16>(y + 90)},
    };
    for (const Rect& r : shadows)
        kitPaintRect(&r);

    kitSetFont(kitFontRomanTriplex());
    kitTextStyle(kitFacePlain);
    kitTextSize(20, 20);
    kitTextAlign(0, 3);
    const char* title = "Enter Text";
    drawAt(static_cast<int16>(x + (300 - kitTextWidth(title)) / 2), static_cast<int16>(y + 2),
           inkColour, title);

    kitShowCursor();
    const Rect field = {static_cast<int16>(x + 10), static_cast<int16>(y + 48),
                        static_cast<int16>(x + 290), static_cast<int16>(y + 68)};
    std::optional<std::string> result = editLine(&field, 3, inkColour);

    coverScreen();
    kitHideCursor();
    kitWriteImage(&saved, under, size);
    kitShowCursor();
    std::free(under);
    return result;
}
