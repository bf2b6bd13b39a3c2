// The document viewer of the help and about texts: loading the file, the
// window with its title bar, close box, text area and scroll bar, and the
// modal loop that pages through the lines until the close box or Ctrl+C.
// The caller keeps the viewer (and with it the text) and repaints what the
// window covered.
#include "dialogs/document_viewer.h"

#include <cstdio>

#include "dialogs/dialog_box.h"
#include "dialogs/document_lines.h"
#include "dialogs/scroll_bar.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/layout_metrics.h"
#include "services/bevel_frames.h"
#include "services/points_and_lines.h"
#include "services/palette_colours.h"

namespace {

constexpr int32 bufferLimit = 65535; // the file and 100 bytes more in one buffer
constexpr int32 bufferSlack = 100;
constexpr int drawTextLimit = 127; // characters per kitDrawText

Rect inset(const Rect& r, int16 dx, int16 dy) {
    return {narrow(r.left + dx), narrow(r.top + dy), narrow(r.right - dx), narrow(r.bottom - dy)};
}

int16 lineSpacing() {
    const int16 lh = kitFontLineSpacing();
    return lh > 0 ? lh : 1;
}

// The message boxes show their second line from a buffer of their own.
std::nullopt_t failure(DialogState& dialogs, const char* message, const char* path) {
    char line[160];
    std::snprintf(line, sizeof line, "%s", path != nullptr ? path : "");
    runDialog(dialogs, DialogKind::kindMessage, message, path != nullptr ? line : nullptr);
    return std::nullopt;
}

// A raised square, lit from the top left.
void raisedSquare(const Rect& c) {
    kitPenColour(screenLook.colours.lightEdge);
    kitMoveTo(c.left, c.bottom);
    kitLineTo(c.left, c.top);
    kitLineTo(c.right, c.top);
    kitPenColour(screenLook.colours.darkEdge);
    kitMoveTo(c.right, c.top);
    kitLineTo(c.right, c.bottom);
    kitLineTo(c.left, c.bottom);
}

// The window over the saved screen: title bar, title and close box. The
// saved pixels are never written back; the caller repaints instead.
void drawViewerFrame(DialogState& dialogs, DocumentViewer& v, const Rect& rect, const char* title) {
    saveAndDrawBox(dialogs, &rect);
    kitProtectRect(&rect);
    const int16 tb = narrow(rect.top + scaleY(30));
    kitPenColour(screenLook.colours.darkEdge);
    drawLine(rect.left, tb, rect.right, tb);
    kitPenColour(screenLook.colours.lightEdge);
    drawLine(rect.left, narrow(tb + 1), rect.right, narrow(tb + 1));

    kitTextAlign(1, 2);
    kitTextStyle(kitFaceProportional);
    kitTextMode(kitTextOpaque);
    kitBackColour(screenLook.colours.fillColour);
    kitPenColour(screenLook.colours.textColour);
    kitMoveTo(narrow((rect.left + rect.right) / 2), narrow((rect.top + tb) / 2));
    kitDrawText(title);
    drawRaisedFrame(&rect);

    Rect c = inset(Rect{rect.left, rect.top, narrow(rect.left + scaleX(30)), tb}, 4, 4);
    c = Rect{narrow(c.left + 2), narrow(c.top + 2), narrow(c.right + 2), narrow(c.bottom + 2)};
    raisedSquare(c);
    v.closeBoxRect = c;
    raisedSquare(inset(c, 3, 3));
    kitPenColour(0);
    kitProtectRect(nullptr);
}

void openViewer(DialogState& dialogs, DocumentViewer& v, const char* title) {
    Rect port;
    kitScreenRect(&port);
    v.viewerRect = inset(port, scaleX(120), scaleY(90));
    drawViewerFrame(dialogs, v, v.viewerRect, title);

    const Rect& w = v.viewerRect;
    kitProtectRect(&w);
    Rect t{narrow(w.left + scaleX(25)), narrow(w.top + scaleY(50)), narrow(w.right - scaleX(50)),
           0};
    const int16 lh = lineSpacing();
    const int32 rows = (w.bottom - scaleY(25) - t.top) / lh;
    t.bottom = narrow(t.top + rows * lh + 3);
    kitPenColour(0);
    kitFrameRect(&t);
    kitBackColour(0);
    kitEraseRect(&t);

    ScrollBar& bar = v.viewerBar;
    bar = ScrollBar{};
    bar.barRect = Rect{narrow(t.right + 1), t.top, narrow(t.right + scaleX(25)), t.bottom};
    v.textRect = inset(t, 1, 1);
    bar.minValue = 0;
    bar.value = 0;
    bar.maxValue = 100;
    drawScrollBar(&bar);
    kitProtectRect(nullptr);
}

// One line's characters from the pen on, in pieces the kit can draw, until
// the text area's right edge cuts the rest.
void drawLineText(const Rect& textRect, const char* text, int32 length) {
    char piece[drawTextLimit + 1];
    for (int32 at = 0; at < length;) {
        int n = 0;
        while (n < drawTextLimit && at < length && text[at] != '\0')
            piece[n++] = text[at++];
        piece[n] = '\0';
        kitDrawText(piece);
        Point pen;
        kitGetPen(&pen);
        if (at < length && text[at] == '\0') return; // the text ends at a zero byte
        if (pen.x >= textRect.right) return;
    }
}

// n lines from line `first` on, from the pen's position downwards, each with
// the bands left and right of it wiped.
void drawDocLines(const DocumentViewer& v, int32 first, int32 n) {
    const int32 maxValue = v.viewerBar.maxValue;
    if (first < 0 || first > maxValue) return;
    if (first + n > maxValue + 1) n = maxValue - first + 1;
    Point pen;
    kitGetPen(&pen);
    const int16 x = pen.x, lh = lineSpacing();
    int16 y = pen.y;
    Rect port;
    kitScreenRect(&port);
    const char* text = v.text.data();
    const int32 size = static_cast<int32>(v.text.size());
    int32 at = docLineStart(text, size, first);
    for (int32 i = 0; i < n && at < size; ++i) {
        const int32 end = docLineEnd(text, size, at);
        kitMoveTo(x, y);
        kitPenColour(inkColour);
        drawLineText(v.textRect, text + at, end - at);
        Point after;
        kitGetPen(&after);
        const Rect left{port.left, narrow(y - lh + 1), narrow(x - 1), narrow(y + 1)};
        const Rect right{after.x, narrow(y - lh + 1), port.right, narrow(y + 1)};
        kitEraseRect(&left);
        kitEraseRect(&right);
        at = docNextLine(text, size, end);
        y = narrow(y + lh);
    }
}

// Shows the running viewer to an observer, if one is installed, while its
// loop runs.
struct ShownWhileRunning {
    DialogObserver* observer;
    ShownWhileRunning(DialogObserver* o, const DocumentViewer& v) : observer(o) {
        if (observer) observer->viewer = &v;
    }
    ~ShownWhileRunning() {
        if (observer) observer->viewer = nullptr;
    }
    ShownWhileRunning(const ShownWhileRunning&) = delete;
    ShownWhileRunning& operator=(const ShownWhileRunning&) = delete;
};

// Where the text area's lines go: the spacing, how many rows it shows, and
// the pen position of the first row's text.
struct TextRows {
    int16 lineHeight;
    int32 rows;
    int16 x;
    int16 firstY;
};

TextRows textRows(const Rect& t) {
    const int16 lh = lineSpacing();
    const int16 w =
        screenLook.metrics.fontWidth > 0 ? screenLook.metrics.fontWidth : kitFontCellWidth();
    return {lh, (t.bottom - t.top) / lh, narrow((t.left + w + 7) / 8 * 8), narrow(t.top + lh)};
}

// The bar's value after a scroll code; none when a line scroll cannot move.
std::optional<int32> scrolledValue(const ScrollBar& bar, int16 code, int32 rows) {
    int32 value = bar.value;
    switch (code) {
    case scrollLineUp:
        if (value <= bar.minValue) return std::nullopt;
        --value;
        break;
    case scrollLineDown:
        if (value >= bar.maxValue) return std::nullopt;
        ++value;
        break;
    case scrollPageUp:
        value -= rows - 1;
        if (value < bar.minValue) value = bar.minValue;
        break;
    case scrollPageDown: {
        // Never back: an empty document's last line lies before its first.
        const int32 to = value + rows - 1;
        if (to <= bar.maxValue)
            value = to;
        else if (bar.maxValue > value)
            value = bar.maxValue;
        break;
    }
    default:
        break;
    }
    return value;
}

// A line scroll moves the text and draws the one line that comes in; any
// other code draws every row from `value` on.
void drawScrolledLines(const DocumentViewer& v, const TextRows& r, int16 code, int32 value) {
    const Rect& t = v.textRect;
    const int16 lh = r.lineHeight;
    if (code == scrollLineDown) {
        kitScrollRect(&t, 0, narrow(-lh));
        kitMoveTo(r.x, narrow(r.firstY + (r.rows - 1) * lh));
        drawDocLines(v, value + r.rows - 1, 1);
    } else if (code == scrollLineUp) {
        kitScrollRect(&t, 0, lh);
        kitMoveTo(r.x, r.firstY);
        drawDocLines(v, value, 1);
    } else {
        kitMoveTo(r.x, r.firstY);
        drawDocLines(v, value, r.rows);
    }
}

// No line's band reaches the rows above the first line's, but a line-down
// scroll carries the bottom of the old first line's cell (its descenders)
// there: they take colour 0 as when the window opened. With the end in view,
// below the last line's bottom row is plain colour 0 too.
void eraseAroundLines(const DocumentViewer& v, const TextRows& r, int32 value) {
    const Rect& t = v.textRect;
    const int16 lh = r.lineHeight;
    const Rect above{t.left, t.top, t.right, narrow(r.firstY - lh + 1)};
    kitEraseRect(&above);
    if (value + r.rows > v.viewerBar.maxValue) {
        const int32 yEnd = r.firstY + lh * (int32{v.viewerBar.maxValue} - value) + lh / 2;
        if (yEnd < t.bottom) {
            const Rect below{t.left, narrow(yEnd), t.right, t.bottom};
            kitEraseRect(&below);
        }
        const Rect gap{t.left, narrow(yEnd - (lh / 2 - 1)), t.right, narrow(yEnd)};
        kitEraseRect(&gap);
    }
}

} // namespace

std::optional<DocumentViewer> loadDocument(DialogState& dialogs, const char* path,
                                           const char* title) {
    FileEntry entry;
    if (path == nullptr || kitFindFiles(path, &entry, 1) != 1)
        return failure(dialogs, "Can't open file:", path);
    const int32 n = static_cast<int32>(entry.fileSize > uint32{bufferLimit} ? uint32{bufferLimit}
                                                                            : entry.fileSize);
    if (n + bufferSlack > bufferLimit) return failure(dialogs, "Not enough memory!", nullptr);
    DocumentViewer v;
    // Read with room to spare; what lies past the size taken is dropped.
    v.text.assign(static_cast<size_t>(n + bufferSlack), '\0');
    // An empty file reads as 0 bytes and shows an empty window.
    const int32 got = kitLoadFile(path, v.text.data(), n + bufferSlack);
    if (got < 0) return failure(dialogs, "Can't read file:", path);
    // A file that grew since the lookup is shown as far as it was then.
    v.text.resize(static_cast<size_t>(got < n ? got : n));

    KitPort saved;
    kitSavePort(&saved);
    openViewer(dialogs, v, title != nullptr ? title : "");
    kitRestorePort(&saved);
    v.viewerBar.maxValue =
        narrow(countDocLines(v.text.data(), static_cast<int32>(v.text.size())) - 1);
    return v;
}

void viewerScroll(DocumentViewer& v, int16 code) {
    const Rect& t = v.textRect;
    const TextRows r = textRows(t);
    const std::optional<int32> value = scrolledValue(v.viewerBar, code, r.rows);
    if (!value) return;
    v.viewerBar.value = narrow(*value);

    KitPort saved;
    kitSavePort(&saved);
    kitProtectRect(&t);
    kitClipRect(&t);
    kitBackColour(0);
    kitPenColour(screenLook.colours.textColour);
    kitRasterOp(kitOpReplace);
    kitTextMode(kitTextOpaque);
    kitTextAlign(0, 1);
    kitTextStyle(kitFaceProportional);
    drawScrolledLines(v, r, code, *value);
    eraseAroundLines(v, r, *value);

    Rect port;
    kitScreenRect(&port);
    kitClipRect(&port);
    kitProtectRect(nullptr);
    kitRestorePort(&saved);
}

// Only the close box and Ctrl+C end it; Esc is a key like any other here.
ViewerEnd runViewer(DialogState& dialogs, DocumentViewer& v) {
    const ShownWhileRunning visible(dialogs.observer, v);
    v.viewerBar.onScroll = [&v](int16 code) { viewerScroll(v, code); };
    viewerScroll(v, scrollToValue);
    for (;;) {
        Event event;
        nextEvent(true, &event);
        if ((event.kind & evKeyPress) && event.key == keyCtrlC) return ViewerEnd::ctrlC;
        if (classifyEvent(&event) != EventKind::press) continue;
        const Point p{event.x, event.y};
        if (kitPointInRect(&p, &v.viewerBar.barRect))
            trackScrollBar(&v.viewerBar, event);
        else if (kitPointInRect(&p, &v.closeBoxRect))
            return ViewerEnd::closeBox;
    }
}
