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
    kitPenColour(8);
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
        if (c == 8 || c == 13 || c == 27) return static_cast<uint8>(c);
        if (c < 32 || c == 127) continue;
        return static_cast<uint8>(c);
    }
}

} // namespace

void* heapAllocate(std::size_t bytes) {
    return std::malloc(bytes);
}

std::optional<std::string> editLine(const Rect* field, int16 background, int16 textColour) {
    coverScreen();
    kitPenSize(0, 0);
    kitPenDash(0);
    kitRasterOp(kitOpReplace);
    kitTextMode(kitTextOpaque);
    drawField(*field, background);

    const int16 fl = static_cast<int16>(field->left + 3), ft = static_cast<int16>(field->top + 3);
    const int16 fr = static_cast<int16>(field->right - 3),
                fb = static_cast<int16>(field->bottom - 3);
    const Rect writing = {fl, ft, static_cast<int16>(fr + 1), static_cast<int16>(fb + 1)};
    kitSetFont(nullptr);
    kitTextStyle(kitFacePlain); // fixed cells: the editing below counts in them
    kitTextSize(0, 0);
    kitTextAlign(0, 2);
    kitBackColour(background);
    const int16 cw = kitCharWidth(blockChar);
    const int16 y = static_cast<int16>(ft + (fb - ft - 1) / 2 + 2);

    char buffer[lineLimit + 1] = "";
    int16 x = static_cast<int16>(fl + 1);
    int n = 0; // characters typed
    int s = 0; // scroll steps: the first s + 1 characters are hidden behind "<"
    drawAt(x, y, textColour, "_");
    auto clearField = [&] {
        kitPenColour(background);
        kitFillRect(&writing, 1);
    };

    uint8 c = readTextKey();
    while (c != 13 && c != 27) {
        // The limit holds for any field, however wide; in the box's field the
        // line has long scrolled when it is reached.
        if (c != 8 && n > lineLimit - 1) {
            dosBell();
            c = readTextKey();
            continue;
        }
        if (x + 2 * cw > fr && c != 8) {
            clearField();
            drawAt(static_cast<int16>(fl + 1), y, textColour, "<");
            drawAt(static_cast<int16>(fl + cw + 1), y, textColour, buffer + s + 2);
            ++s;
            x = static_cast<int16>(x - cw);
        }
        if (c != 8) {
            drawAt(x, y, background, "_");
            drawAt(static_cast<int16>(x + cw), y, textColour, "_");
            buffer[n] = static_cast<char>(c);
            buffer[n + 1] = '\0';
            drawCharAt(x, y, textColour, c);
            ++n;
            x = static_cast<int16>(x + cw);
        } else if (n == 0) {
            // nothing to take back
        } else if (s == 0) {
            drawCharAt(x, y, background, blockChar);
            x = static_cast<int16>(x - cw);
            drawCharAt(x, y, background, blockChar);
            drawAt(x, y, textColour, "_");
            buffer[--n] = '\0';
        } else {
            buffer[--n] = '\0';
            clearField();
            drawAt(static_cast<int16>(fl + 1), y, textColour, "<");
            if (s > 1) {
                --s;
                drawAt(static_cast<int16>(fl + cw + 1), y, textColour, buffer + s + 1);
            } else {
                drawCharAt(static_cast<int16>(fl + 1), y, background, blockChar);
                drawAt(static_cast<int16>(fl + 1), y, textColour, buffer);
                s = 0;
            }
            drawAt(x, y, textColour, "_");
        }
        c = readTextKey();
    }

    std::optional<std::string> result;
    if (c == 13) result = std::string(buffer);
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
    kitPenColour(8);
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
    drawAt(static_cast<int16>(x + (300 - kitTextWidth(title)) / 2), static_cast<int16>(y + 2), 8,
           title);

    kitShowCursor();
    const Rect field = {static_cast<int16>(x + 10), static_cast<int16>(y + 48),
                        static_cast<int16>(x + 290), static_cast<int16>(y + 68)};
    std::optional<std::string> result = editLine(&field, 3, 8);

    coverScreen();
    kitHideCursor();
    kitWriteImage(&saved, under, size);
    kitShowCursor();
    std::free(under);
    return result;
}
