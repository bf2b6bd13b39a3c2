// Compares the port, the cursor's hide level and its protection after a pass
// of the main loop with the state the pass began with, names every setting
// that differs, and puts the state back.
#include "shell/pass_check.h"

#include <cstdio>
#include <string>

#include "services/points_and_lines.h"

namespace {

// Brackets one pass of the main loop. passBegin copies the drawing state into the caller's
// PassStart, and passEnd reads the same things from the kit again. When they agree, no message is
// built; otherwise the helpers each append a piece to one message for what differs, the reporter
// receives it, and the PassStart supplies the values to put back. Nothing is kept here between
// calls, so passEnd needs a PassStart that passBegin has filled.
void toStandardError(const char* message) {
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
}

std::string rectText(const Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// Equal values add nothing, so callers need no test of their own. A level of -1 that was 0 adds ";
// cursor hide level -1 (was 0)".
void number(std::string* out, const char* name, long now, long was) {
    if (now == was) return;
    *out += "; ";
    *out += name;
    *out += " " + std::to_string(now) + " (was " + std::to_string(was) + ")";
}

void point(std::string* out, const char* name, Point now, Point was) {
    if (now.x == was.x && now.y == was.y) return;
    *out += "; ";
    *out += name;
    *out += " (" + std::to_string(now.x) + ", " + std::to_string(now.y) + ") (was (" +
            std::to_string(was.x) + ", " + std::to_string(was.y) + "))";
}

void rect(std::string* out, const char* name, const Rect& now, const Rect& was) {
    if (kitEqualRects(&now, &was)) return;
    *out += "; ";
    *out += name;
    *out += " " + rectText(now) + " (was " + rectText(was) + ")";
}

// A protection left on hides the cursor over its rectangle for good.
void protection(std::string* out, int16 now, const Rect& nowRect, int16 was, const Rect& wasRect) {
    // With no protection before or after, the rectangles mean nothing and are not compared.
    if (now == was && (now == 0 || kitEqualRects(&nowRect, &wasRect))) return;
    *out += "; cursor protection ";
    *out += now ? rectText(nowRect) : std::string("none");
    *out += " (was ";
    *out += was ? rectText(wasRect) : std::string("none");
    *out += ")";
}

// a is the state now and b the state at the start; swapped, the message would exchange new and old
// values. passEnd decides with kitSamePort, not with this list, so a setting missing here could be
// reported without its name.
std::string differences(const KitPort& a, const KitPort& b) {
    std::string d;
    // Bitmaps and fonts are compared by address, and an address would tell the reader nothing, so
    // none is printed.
    if (a.bitmap != b.bitmap) d += "; another bitmap";
    rect(&d, "port rectangle", a.portRect, b.portRect);
    point(&d, "origin", a.origin, b.origin);
    number(&d, "clip on", a.clipOn, b.clipOn);
    rect(&d, "clip rectangle", a.clipRect, b.clipRect);
    point(&d, "pen position", a.pen, b.pen);
    number(&d, "pen colour", a.penColour, b.penColour);
    number(&d, "back colour", a.backColour, b.backColour);
    number(&d, "raster operation", a.rasterOp, b.rasterOp);
    number(&d, "fill pattern", a.fillPattern, b.fillPattern);
    point(&d, "pen size", a.penSize, b.penSize);
    number(&d, "dash style", a.dashStyle, b.dashStyle);
    if (a.font != b.font) d += "; another font";
    number(&d, "horizontal text alignment", a.textAlignH, b.textAlignH);
    number(&d, "vertical text alignment", a.textAlignV, b.textAlignV);
    number(&d, "text face", a.textFace, b.textFace);
    number(&d, "text mode", a.textMode, b.textMode);
    point(&d, "text size", a.textSize, b.textSize);
    return d;
}

} // namespace

// Both the record's address and a copy of its settings are kept: the address shows that another
// record was made current, the copy that settings changed within the same one.
void passBegin(PassStart* start) {
    start->current = kitGetPort();
    kitSavePort(&start->port);
    start->cursorLevel = kitCursorLevel();
    start->protecting = kitProtectedRect(&start->protect);
}

int16 passEnd(const PassStart* start, const char* what, PassReporter reporter) {
    // Everything is read before anything is put back, so the message describes the state the pass
    // really left.
    const bool samePort = kitGetPort() == start->current;
    const bool sameSettings = kitSamePort(kitGetPort(), &start->port) != 0;
    const int16 level = kitCursorLevel();
    Rect protect;
    const int16 protecting = kitProtectedRect(&protect);
    const bool sameProtection = protecting == start->protecting &&
                                (protecting == 0 || kitEqualRects(&protect, &start->protect) != 0);
    if (samePort && sameSettings && level == start->cursorLevel && sameProtection) return 1;

    std::string message = "drawing state not put back after ";
    message += what;
    if (!samePort) message += "; another port record is current";
    if (!sameSettings) message += differences(*kitGetPort(), start->port);
    number(&message, "cursor hide level", level, start->cursorLevel);
    protection(&message, protecting, protect, start->protecting, start->protect);
    (reporter ? reporter : toStandardError)(message.c_str());

    // The record comes first: kitRestorePort is given only the settings, not the record they
    // belong to, and the origin used further down is read from the current port.
    kitSetPort(start->current);
    kitRestorePort(&start->port);
    // At most one of the two loops does anything. With a start level of 0 and a level of -2 now,
    // this one shows the cursor twice.
    for (int16 l = kitCursorLevel(); l < start->cursorLevel; ++l)
        kitShowCursor();
    for (int16 l = kitCursorLevel(); l > start->cursorLevel; --l)
        kitHideCursor();
    if (start->protecting) {
        // kitProtectRect takes port-local pixels.
        const Point o = kitGetPort()->origin;
        // Needs the origin already restored. With an origin of (51, 21), a protected left and top
        // of (100, 60) on the screen become (49, 39).
        const Rect local{narrow(start->protect.left - o.x), narrow(start->protect.top - o.y),
                         narrow(start->protect.right - o.x), narrow(start->protect.bottom - o.y)};
        kitProtectRect(&local);
    } else {
        kitProtectRect(nullptr);
    }
    return 0;
}
