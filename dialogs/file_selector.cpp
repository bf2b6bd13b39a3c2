// The file selector behind the file kind of dialog box: the directory line,
// the name field, the sorted list of matching entries with its scroll bar,
// walking directories and drives, and choosing a file by Ok, a double-click
// or Enter. Every entry it reads is one the listing holds, and every text it
// builds fits its buffer.
//
// Sections: [state], [drawing] the path lines and the list, [rows] hits and
// highlights, [listing], [events], then the interface.
#include "dialogs/file_selector.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "dialogs/file_paths.h"
#include "dialogs/scroll_bar.h"
#include "kit/dos_services.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/layout_metrics.h"
#include "services/tick_delay.h"
#include "services/bell.h"
#include "services/bevel_frames.h"
#include "services/points_and_lines.h"

namespace {

// ---------------------------------------------------------------- [state]

constexpr int32 listingLimit = 65535; // bytes the entries of one listing may take
constexpr uint16 enter = 13;
constexpr int32 none = noEntry;

Rect inset(const Rect& r, int16 by) {
    return {narrow(r.left + by), narrow(r.top + by), narrow(r.right - by), narrow(r.bottom - by)};
}

int16 lineSpacing() {
    const int16 lh = kitFontLineSpacing();
    return lh > 0 ? lh : 1;
}

int16 charWidth() {
    return screenLook.metrics.fontWidth > 0 ? screenLook.metrics.fontWidth : kitFontCellWidth();
}

// The list's inside and the number of rows it holds.
Rect listArea() {
    return inset(fileLayout.listRect, 2);
}
int32 listRows() {
    const Rect a = listArea();
    return (a.bottom - a.top) / lineSpacing();
}

const FileEntry* entryAt(int32 i) {
    return selector.fileArray && i >= 0 && i < selector.held ? &selector.fileArray[i] : nullptr;
}

// The search spec, or the chosen path: the directory and the name.
void fillBuffer() {
    std::snprintf(selector.buffer, fileBufferSize, "%s%s", selector.dirText, selector.nameText);
}

void resetClip() {
    Rect port;
    kitScreenRect(&port);
    kitClipRect(&port);
}

// ---------------------------------------------------------------- [drawing]

void drawPathLines() {
    const DialogLayout& f = fileLayout;
    kitProtectRect(&f.boxRect);
    kitRasterOp(kitOpReplace);
    kitPenColour(8);
    kitBackColour(0);
    kitEraseRect(&f.promptRect);
    kitEraseRect(&f.fieldRect);
    kitFrameRect(&f.fieldRect);
    kitTextMode(kitTextOpaque);
    kitTextAlign(0, 2);
    kitTextStyle(kitFaceProportional);
    kitPenColour(screenLook.colours.textColour);
    const Rect& p = f.promptRect;
    kitClipRect(&p);
    kitMoveTo(narrow(p.left + charWidth()), narrow((p.top + p.bottom + 1) / 2));
    kitDrawText(selector.dirText);
    const Rect& n = f.fieldRect;
    kitClipRect(&n);
    kitMoveTo(narrow(n.left + charWidth() + 2), narrow((n.top + n.bottom + 1) / 2));
    kitDrawText(selector.nameText);
    resetClip();
    kitProtectRect(nullptr);
}

// Name, extension and date in their columns; directories as "\NAME".
void drawEntryRow(const FileEntry& e, int16 left, int16 y) {
    const int16 w = charWidth();
    int16 x = left;
    x = narrow(x + x % 8);
    char name[sizeof e.fileName + 1];
    std::memcpy(name, e.fileName, sizeof e.fileName);
    name[sizeof e.fileName] = '\0';
    char text[sizeof name + 2];
    if (e.fileAttributes & 0x10) {
        std::snprintf(text, sizeof text, "\\%s", name);
        kitMoveTo(x, y);
        kitDrawText(text);
        x = narrow(x + 15 * w);
    } else {
        std::snprintf(text, sizeof text, " %s", name);
        char* dot = std::strchr(text, '.');
        if (dot != nullptr) *dot = '\0';
        kitMoveTo(x, y);
        kitDrawText(text);
        x = narrow(x + 10 * w);
        if (dot != nullptr) {
            kitMoveTo(x, y);
            kitDrawText(dot + 1);
        }
        x = narrow(x + 5 * w);
    }
    // Two digits of the year whatever the century, so the column holds.
    const int day = e.fileDate & 0x1F, month = (e.fileDate >> 5) & 0x0F;
    const int year = ((e.fileDate >> 9) + 80) % 100;
    char date[12];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, day, year);
    kitMoveTo(x, y);
    kitDrawText(date);
}

// count rows from entry `first` (none: "Too Many Files!!"; count -1: "No
// Files!!"). One step either way moves the rows by a line and paints only the
// one that came into view.
void drawFileList(int32 count, int32 first) {
    const bool message = count < 0 || first == none || entryAt(first) == nullptr;
    int step = 0;
    if (!message && selector.firstShown != none) {
        if (first == selector.firstShown - 1) step = -1;
        if (first == selector.firstShown + 1) step = 1;
    }
    selector.firstShown = first;

    kitProtectRect(&fileLayout.boxRect);
    kitRasterOp(kitOpReplace);
    const Rect area = listArea();
    const int16 w = charWidth(), lh = lineSpacing(), d = kitFontDescent();
    const int32 rows = listRows();
    kitBackColour(0);
    if (step == 0) {
        kitPenColour(8);
        kitEraseRect(&fileLayout.listRect);
        kitFrameRect(&fileLayout.listRect);
    }

    kitClipRect(&area);
    const int16 y = narrow(area.top + lh);
    kitPenColour(screenLook.colours.textColour);
    kitTextMode(kitTextOpaque);
    kitTextAlign(0, 0);
    kitTextStyle(kitFaceProportional);
    if (message) {
        kitMoveTo(narrow(area.left + w), y);
        kitDrawText(count == -1 ? "No Files!!" : "Too Many Files!!");
    } else {
        int32 from = 0, n = count < rows ? count : rows;
        // The kit moves pixels within the rectangle it is given: the rows
        // that move and the row they move into.
        if (step == -1) {
            const Rect moved{area.left, area.top, area.right, narrow(area.top + rows * lh + d)};
            kitScrollRect(&moved, 0, lh);
            n = n > 0 ? 1 : 0;
        } else if (step == 1) {
            const Rect moved{area.left, narrow(area.top + d), area.right, area.bottom};
            kitScrollRect(&moved, 0, narrow(-lh));
            from = rows - 1;
            n = count >= rows ? 1 : 0;
        }
        for (int32 i = from; i < from + n; ++i) {
            const FileEntry* e = entryAt(first + i);
            if (e == nullptr) break;
            drawEntryRow(*e, narrow(area.left + w), narrow(y + i * lh));
        }
    }
    resetClip();
    kitProtectRect(nullptr);
}

// ---------------------------------------------------------------- [rows]

// A raised frame around the row in the two colours given.
void rowFrame(const Rect& r, int16 dark, int16 light) {
    const int16 k = screenLook.metrics.padUnit;
    const Rect a{r.left, narrow(r.bottom - k + 2), r.right, narrow(r.bottom + 2)};
    const Rect b{narrow(r.right - k), r.top, r.right, narrow(r.bottom + 1)};
    kitProtectRect(&fileLayout.listRect);
    kitPenColour(dark);
    kitFillRect(&b, 1);
    kitFillRect(&a, 1);
    kitRasterOp(kitOpReplace);
    kitPenColour(light);
    bevelLines(&r, k);
    kitProtectRect(nullptr);
}

void drawRowHighlight(const Rect& r) {
    rowFrame(r, screenLook.colours.darkEdge, screenLook.colours.lightEdge);
}
void eraseRowHighlight(const Rect& r) {
    rowFrame(r, 0, 0);
}

void dropHighlight() {
    if (selector.selection.left != -1) eraseRowHighlight(selector.selection);
    selector.selection.left = -1;
}

// The row under (x, y) among the first visibleCount, highlighted; -1 for none.
int32 hitFileRow(int16 x, int16 y) {
    dropHighlight();
    const Rect area = listArea();
    const int16 lh = lineSpacing(), d = kitFontDescent();
    Rect row{area.left, narrow(area.top + d), area.right, narrow(area.top + lh + d)};
    const int32 n = listRows() < selector.visibleCount ? listRows() : selector.visibleCount;
    for (int32 i = 0; i < n; ++i) {
        if (pointInRect(row, x, y)) {
            selector.selection = row;
            drawRowHighlight(row);
            return i;
        }
        row.top = narrow(row.top + lh);
        row.bottom = narrow(row.bottom + lh);
    }
    return -1;
}

// ---------------------------------------------------------------- [listing]

// Names compared as DOS sorted them: signed characters, a prefix first.
int compareEntries(const FileEntry& a, const FileEntry& b) {
    for (std::size_t i = 0; i < sizeof a.fileName; ++i) {
        const signed char ca = static_cast<signed char>(a.fileName[i]);
        const signed char cb = static_cast<signed char>(b.fileName[i]);
        if (ca != cb) {
            if (ca == 0) return -1;
            if (cb == 0) return 1;
            return ca > cb ? 1 : -1;
        }
        if (ca == 0) return 0;
    }
    return 0;
}

// Insertion sort: stable, no allocation, and listings are at most 2730 long.
void sortEntries(FileEntry* entries, int32 n) {
    for (int32 i = 1; i < n; ++i) {
        const FileEntry e = entries[i];
        int32 j = i;
        for (; j > 0 && compareEntries(entries[j - 1], e) > 0; --j)
            entries[j] = entries[j - 1];
        entries[j] = e;
    }
}

void readListing() {
    const DialogLayout& f = fileLayout;
    kitCursorShape(kitCursorHourglass);
    selector.selection.left = -1;
    drawButton(&f.okRect, "Ok");
    selector.okEnabled = true;
    selector.fileArray.reset();
    selector.held = 0;
    selector.firstShown = none;

    if (!splitPath(selector.dirText, selector.nameText)) beep(); // the directory stays
    fillBuffer();
    drawPathLines();

    int32 n = kitFindFiles(selector.buffer, nullptr, 0);
    if (n < 0) n = 0;
    selector.visibleCount = narrow(n);
    if (n * int32{sizeof(FileEntry)} > listingLimit) {
        selector.fileCount = narrow(n);
        drawFileList(n, none);
        kitCursorShape(screenLook.pointer.normalCursorShape);
        selector.refresh = false;
        return; // Ok stays enabled; the bar keeps its values
    }
    selector.fileArray.reset(new (std::nothrow) FileEntry[n > 0 ? n : 1]);
    if (!selector.fileArray) {
        selector.fileCount = narrow(n);
        drawFileList(n, none);
        kitCursorShape(screenLook.pointer.normalCursorShape);
        selector.refresh = false;
        return;
    }
    if (n > 0) {
        // The directory may have changed since it was counted.
        const int16 got = kitFindFiles(selector.buffer, selector.fileArray.get(), narrow(n));
        if (got < n) n = got > 0 ? got : 0;
        selector.held = n;
        sortEntries(selector.fileArray.get(), n);
    }
    selector.fileCount = narrow(n > 0 ? n : -1);
    selector.visibleCount = narrow(n);
    drawFileList(selector.fileCount, 0);

    fileBar.value = 0;
    fileBar.minValue = 0;
    fileBar.maxValue = narrow(selector.fileCount - 1);
    placeThumb(&fileBar);
    if (selector.fileCount != 1) {
        showButtonReleased(&f.okRect); // the disabled look
        selector.okEnabled = false;
    }
    kitCursorShape(screenLook.pointer.normalCursorShape);
    selector.refresh = false;
}

// ---------------------------------------------------------------- [events]

void acknowledgeOk() {
    showButtonPressed(&fileLayout.okRect);
    waitTicks(5);
    showButtonReleased(&fileLayout.okRect);
}

// A press on an entry: a directory is entered, a file becomes the answer.
// Returns 1 when a double-click accepted it.
int16 pressOnEntry(const FileEntry& e, uint16 time) {
    char name[sizeof e.fileName + 1];
    std::memcpy(name, e.fileName, sizeof e.fileName);
    name[sizeof e.fileName] = '\0';
    if (e.fileAttributes & 0x10) {
        std::snprintf(selector.nameText, sizeof selector.nameText, "%s\\*.*", name);
        selector.refresh = true;
        return -1;
    }
    std::snprintf(selector.nameText, sizeof selector.nameText, "%s", name);
    fillBuffer();
    drawPathLines();
    drawButton(&fileLayout.okRect, "Ok");
    selector.okEnabled = true;
    int16 result = -1;
    if (static_cast<uint16>(time - selector.lastClickTime) <
        static_cast<uint16>(screenLook.pointer.doubleClickTicks)) {
        result = 1;
        acknowledgeOk();
    }
    selector.lastClickTime = time;
    return result;
}

// A press: 1 or 0 when it ends the box, -1 otherwise.
int16 press(int16 x, int16 y) {
    const DialogLayout& f = fileLayout;
    int16 result = -1;
    bool done = false;
    if (pointInRect(f.fieldRect, x, y)) {
        std::snprintf(selector.buffer, fileBufferSize, "%s", selector.nameText);
        result = editField(kindFile, &f, selector.nameText);
        if (result == 0)
            std::snprintf(selector.nameText, sizeof selector.nameText, "%s", selector.buffer);
        selector.refresh = true;
    }
    if (pointInRect(f.okRect, x, y) && selector.okEnabled) {
        result = 1;
        done = true;
    }
    if (pointInRect(f.cancelRect, x, y)) {
        result = 0;
        done = true;
    }
    // Ok or Cancel that ended the field's editing is shown, but the box stays.
    if (result == 1 || result == 0) {
        trackButton(result == 1 ? &f.okRect : &f.cancelRect);
        return done ? result : -1;
    }
    const uint16 time = currentEvent.time;
    if (pointInRect(f.listRect, x, y)) {
        if (!selector.fileArray) return -1; // "Too Many Files!!": nothing to read
        const int32 i = hitFileRow(x, y);
        const FileEntry* e = i >= 0 ? entryAt(selector.firstShown + i) : nullptr;
        return e != nullptr ? pressOnEntry(*e, time) : -1;
    }
    if (pointInRect(fileBar.barRect, x, y)) {
        dropHighlight();
        trackScrollBar(&fileBar);
        selector.visibleCount = narrow(fileBar.maxValue - fileBar.value + 1);
    }
    return -1;
}

// A typed letter shows the list from the first name not below it.
void jumpToLetter(uint16 key) {
    if (!selector.fileArray) return; // "Too Many Files!!": nothing to read
    const int c = std::toupper(key & 0xFF);
    int32 i = 0;
    while (i < selector.held && static_cast<signed char>(selector.fileArray[i].fileName[0]) < c)
        ++i;
    if (i >= selector.held) i = selector.fileCount; // none
    selector.visibleCount = narrow(selector.fileCount - i);
    if (selector.visibleCount < 1) {
        i = 0;
        selector.visibleCount = selector.fileCount;
    }
    dropHighlight();
    drawFileList(selector.visibleCount, i);
    fileBar.value = narrow(i);
    placeThumb(&fileBar);
}

} // namespace

void setUpFileBar() {
    const Rect& l = fileLayout.listRect;
    fileBar = ScrollBar{};
    fileBar.barRect = Rect{narrow(l.right + 1), l.top, narrow(l.right + scaleX(25)), l.bottom};
    fileBar.minValue = 0;
    fileBar.maxValue = 100;
    fileBar.value = 0;
}

void fileListScroll(int16 code) {
    if (!selector.fileArray) return; // the list keeps showing its message
    ScrollBar& b = fileBar;
    const int32 page = listRows() - 1;
    const int32 remaining = int32{b.maxValue} - b.value + 1;
    int32 v = b.value;
    switch (code) {
    case scrollLineUp:
        if (v > b.minValue) --v;
        break;
    case scrollLineDown:
        if (v < b.maxValue) ++v;
        break;
    case scrollPageUp:
        v = v - page < b.minValue ? b.minValue : v - page;
        break;
    case scrollPageDown:
        if (remaining > page) v = v + page > b.maxValue ? b.maxValue : v + page;
        break;
    default:
        break;
    }
    b.value = narrow(v);
    selector.visibleCount = narrow(b.maxValue - b.value + 1);
    KitPort saved;
    kitSavePort(&saved);
    drawFileList(selector.visibleCount, b.value);
    kitRestorePort(&saved);
}

int16 runFileSelector(char* buffer) {
    const DialogLayout& f = fileLayout;
    char scratch[fileBufferSize] = "";
    selector = FileSelectorState{};
    selector.buffer = buffer != nullptr ? buffer : scratch;
    KitPort saved;
    kitSavePort(&saved);

    openDialogBox(kindFile, &f);
    drawScrollBar(&fileBar);
    fileBar.onScroll = fileListScroll;
    Event clock;
    kitPeekEvent(1, &clock);
    selector.lastClickTime = clock.time;

    // A working directory too long to hold a path below it starts at the root.
    if (dosGetCwd(selector.dirText, pathTextSize - 1) != 0)
        std::snprintf(selector.dirText, 4, "C:\\");
    std::snprintf(selector.nameText, sizeof selector.nameText, "%s", selector.buffer);

    int16 result = -1;
    while (result < 0) {
        if (selector.refresh) readListing();
        nextEvent(1, &currentEvent);
        const EventKind k = classifyEvent(&currentEvent);
        if (k == EventKind::press) {
            result = press(currentEvent.x, currentEvent.y);
        } else if (k == EventKind::key) {
            if (currentEvent.key == enter && selector.okEnabled) {
                acknowledgeOk();
                result = 1;
            } else {
                jumpToLetter(currentEvent.key);
            }
        }
    }

    selector.fileArray.reset();
    selector.held = 0;
    selector.buffer = nullptr;
    closeDialogBox(kindFile, &f);
    kitRestorePort(&saved);
    return result;
}
