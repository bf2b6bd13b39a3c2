// The file selector behind the file kind of dialog box: the directory line,
// the name field, the sorted list of matching entries with its scroll bar,
// walking directories and drives, and choosing a file by Ok, a double-click
// or Enter. Every entry it reads is one the listing holds, and every text it
// builds fits its buffer. The same box also shows the host's own names (Open
// Project's selector): there the directory, the names and the typed path are
// the host's, each drawn as it is, cut where it does not fit.
//
// Sections: [state], [drawing] the path lines and the list, [rows] hits and
// highlights, [listing], [host] the host's names, [events], then the
// interface.
#include "dialogs/file_selector.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "dialogs/file_paths.h"
#include "dialogs/host_paths.h"
#include "dialogs/input_field.h"
#include "dialogs/long_text_box.h"
#include "dialogs/scroll_bar.h"
#include "kit/dos_services.h"
#include "kit/host_files.h"
#include "kit/host_text.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/layout_metrics.h"
#include "services/tick_delay.h"
#include "services/bell.h"
#include "services/bevel_frames.h"
#include "services/points_and_lines.h"
#include "services/palette_colours.h"

namespace {

// ---------------------------------------------------------------- [state]

constexpr int32 listingLimit = 65535; // bytes the entries of one listing may take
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
    return inset(dialogLayouts.fileLayout.listRect, 2);
}
int32 listRows() {
    const Rect a = listArea();
    return (a.bottom - a.top) / lineSpacing();
}

const FileEntry* entryAt(const FileSelector& s, int32 i) {
    return s.fileArray && i >= 0 && i < s.held ? &s.fileArray[i] : nullptr;
}

// The search pattern, or the chosen path: the directory and the name.
void fillSearchPattern(FileSelector& s) {
    std::snprintf(s.searchPattern, fileBufferSize, "%s%s", s.dirText, s.nameText);
}

void resetClip() {
    Rect port;
    kitScreenRect(&port);
    kitClipRect(&port);
}

// The name field's text: the host's names keep theirs apart, as long as a
// path may be.
char* fieldText(FileSelector& s) {
    return s.host ? s.host->field.data() : s.nameText;
}
const char* fieldText(const FileSelector& s) {
    return s.host ? s.host->field.data() : s.nameText;
}
void setFieldText(FileSelector& s, const std::string& text) {
    std::vector<char>& field = s.host->field;
    std::fill(field.begin(), field.end(), '\0');
    text.copy(field.data(), field.size() - 1);
}

int textWidth(const std::string& text) {
    int w = 0;
    for (const char c : text)
        w += kitCharWidth(static_cast<uint8>(c));
    return w;
}

// A text cut to `room` pixels in the current font: its end kept after "..."
// (a directory's last steps), or its start and its last characters around
// "..." (a name and its extension).
std::string fitted(const std::string& text, int room, bool keepStart) {
    if (textWidth(text) <= room) return text;
    const std::string dots = "...";
    std::size_t tail = keepStart ? std::min<std::size_t>(text.size(), 10) : text.size();
    std::string end = text.substr(text.size() - tail);
    while (!end.empty() && textWidth(dots + end) > room)
        end.erase(0, 1);
    std::string start;
    if (keepStart)
        for (std::size_t i = 0; i < text.size() - tail; ++i) {
            if (textWidth(start + text[i] + dots + end) > room) break;
            start += text[i];
        }
    return start + dots + end;
}

// ---------------------------------------------------------------- [drawing]

void drawPathLines(const FileSelector& s) {
    const DialogLayout& f = dialogLayouts.fileLayout;
    kitProtectRect(&f.boxRect);
    kitRasterOp(kitOpReplace);
    kitPenColour(inkColour);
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
    if (s.host)
        kitDrawText(
            fitted(screenText(s.host->dir), p.right - p.left - 2 * charWidth(), false).c_str());
    else
        kitDrawText(s.dirText);
    const Rect& n = f.fieldRect;
    kitClipRect(&n);
    kitMoveTo(narrow(n.left + charWidth() + 2), narrow((n.top + n.bottom + 1) / 2));
    kitDrawText(fieldText(s));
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

// A host name as it is, a directory's with "/" after it, cut in the middle
// where the row is too narrow.
void drawHostRow(const std::string& name, bool directory, int16 left, int16 y) {
    const int room = listArea().right - left - charWidth();
    kitMoveTo(left, y);
    kitDrawText(fitted(screenText(name) + (directory ? "/" : ""), room, true).c_str());
}

// count rows from entry `first` (none: "Too Many Files!!"; count -1: "No
// Files!!"). One step either way moves the rows by a line and paints only the
// one that came into view.
void drawFileList(FileSelector& s, int32 count, int32 first) {
    const bool message = count < 0 || first == none || entryAt(s, first) == nullptr;
    int step = 0;
    if (!message && s.firstShown != none) {
        if (first == s.firstShown - 1) step = -1;
        if (first == s.firstShown + 1) step = 1;
    }
    s.firstShown = first;

    kitProtectRect(&dialogLayouts.fileLayout.boxRect);
    kitRasterOp(kitOpReplace);
    const Rect area = listArea();
    const int16 w = charWidth(), lh = lineSpacing(), d = kitFontDescent();
    const int32 rows = listRows();
    kitBackColour(0);
    if (step == 0) {
        kitPenColour(inkColour);
        kitEraseRect(&dialogLayouts.fileLayout.listRect);
        kitFrameRect(&dialogLayouts.fileLayout.listRect);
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
            const FileEntry* e = entryAt(s, first + i);
            if (e == nullptr) break;
            if (s.host)
                drawHostRow(s.host->names[static_cast<std::size_t>(first + i)],
                            e->fileAttributes & 0x10, narrow(area.left + w), narrow(y + i * lh));
            else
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
    kitProtectRect(&dialogLayouts.fileLayout.listRect);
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

void dropHighlight(FileSelector& s) {
    if (s.selection.left != -1) eraseRowHighlight(s.selection);
    s.selection.left = -1;
}

// The row under (x, y) among the first visibleCount, highlighted; -1 for none.
int32 hitFileRow(FileSelector& s, int16 x, int16 y) {
    dropHighlight(s);
    const Rect area = listArea();
    const int16 lh = lineSpacing(), d = kitFontDescent();
    Rect row{area.left, narrow(area.top + d), area.right, narrow(area.top + lh + d)};
    const int32 n = listRows() < s.visibleCount ? listRows() : s.visibleCount;
    for (int32 i = 0; i < n; ++i) {
        if (pointInRect(row, x, y)) {
            s.selection = row;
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

void readHostListing(FileSelector& s);

void readListing(FileSelector& s) {
    if (s.host) return readHostListing(s);
    const DialogLayout& f = dialogLayouts.fileLayout;
    kitCursorShape(kitCursorHourglass);
    s.selection.left = -1;
    drawButton(&f.okRect, "Ok");
    s.okEnabled = true;
    s.fileArray.reset();
    s.held = 0;
    s.firstShown = none;

    if (!splitPath(s.dirText, s.nameText)) beep(); // the directory stays
    fillSearchPattern(s);
    drawPathLines(s);

    int32 n = kitFindFiles(s.searchPattern, nullptr, 0);
    if (n < 0) n = 0;
    s.visibleCount = narrow(n);
    if (n * int32{sizeof(FileEntry)} > listingLimit) {
        s.fileCount = narrow(n);
        drawFileList(s, n, none);
        kitCursorShape(screenLook.pointer.normalCursorShape);
        s.refresh = false;
        return; // Ok stays enabled; the bar keeps its values
    }
    s.fileArray.reset(new (std::nothrow) FileEntry[n > 0 ? n : 1]);
    if (!s.fileArray) {
        s.fileCount = narrow(n);
        drawFileList(s, n, none);
        kitCursorShape(screenLook.pointer.normalCursorShape);
        s.refresh = false;
        return;
    }
    if (n > 0) {
        // The directory may have changed since it was counted.
        const int16 got = kitFindFiles(s.searchPattern, s.fileArray.get(), narrow(n));
        if (got < n) n = got > 0 ? got : 0;
        s.held = n;
        sortEntries(s.fileArray.get(), n);
    }
    s.fileCount = narrow(n > 0 ? n : -1);
    s.visibleCount = narrow(n);
    drawFileList(s, s.fileCount, 0);

    s.bar.value = 0;
    s.bar.minValue = 0;
    s.bar.maxValue = narrow(s.fileCount - 1);
    placeThumb(&s.bar);
    if (s.fileCount != 1) {
        showButtonReleased(&f.okRect); // the disabled look
        s.okEnabled = false;
    }
    kitCursorShape(screenLook.pointer.normalCursorShape);
    s.refresh = false;
}

// ---------------------------------------------------------------- [host]

constexpr std::size_t hostListingMost = listingLimit / sizeof(FileEntry);

int32 filesListed(const FileSelector& s) {
    int32 n = 0;
    for (int32 i = 0; i < s.held; ++i)
        n += (s.fileArray[i].fileAttributes & 0x10) == 0 ? 1 : 0;
    return n;
}

// Small letters and capitals sorted together, then by the bytes; ".." first.
bool hostBefore(const HostFile& a, const HostFile& b) {
    if (a.name == ".." || b.name == "..") return a.name == ".." && b.name != "..";
    const auto folded = [](const std::string& t) {
        std::string out = t;
        for (char& c : out)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string fa = folded(a.name), fb = folded(b.name);
    return fa != fb ? fa < fb : a.name < b.name;
}

// The listing of the host's names: every directory, with ".." below the
// root, and the files the pattern takes. Ok is enabled at once only when one
// file is listed: it is then the answer.
void readHostListing(FileSelector& s) {
    const DialogLayout& f = dialogLayouts.fileLayout;
    HostNames& h = *s.host;
    kitCursorShape(kitCursorHourglass);
    s.selection.left = -1;
    drawButton(&f.okRect, "Ok");
    s.okEnabled = true;
    s.fileArray.reset();
    s.held = 0;
    s.firstShown = none;
    h.names.clear();
    drawPathLines(s);

    std::vector<HostFile> found =
        listHostDirectory(h.dir, hostListingMost, [&h](const HostFile& e) {
            return e.directory || matchesHostPattern(h.pattern, e.name);
        });
    if (h.dir != "/") found.push_back({"..", true});
    const int32 n = static_cast<int32>(std::min(found.size(), hostListingMost + 1));
    s.visibleCount = narrow(n);
    if (found.size() > hostListingMost) {
        s.fileCount = narrow(n);
        drawFileList(s, n, none);
        kitCursorShape(screenLook.pointer.normalCursorShape);
        s.refresh = false;
        return; // Ok stays enabled; the bar keeps its values
    }
    std::sort(found.begin(), found.end(), hostBefore);
    s.fileArray.reset(new (std::nothrow) FileEntry[n > 0 ? n : 1]);
    if (!s.fileArray) {
        s.fileCount = narrow(n);
        drawFileList(s, n, none);
        kitCursorShape(screenLook.pointer.normalCursorShape);
        s.refresh = false;
        return;
    }
    for (int32 i = 0; i < n; ++i) {
        const HostFile& e = found[static_cast<std::size_t>(i)];
        s.fileArray[i] = FileEntry{};
        s.fileArray[i].fileAttributes = e.directory ? 0x10 : 0;
        std::snprintf(s.fileArray[i].fileName, sizeof s.fileArray[i].fileName, "%s",
                      screenText(e.name).c_str());
        h.names.push_back(e.name);
    }
    s.held = n;
    s.fileCount = narrow(n > 0 ? n : -1);
    drawFileList(s, s.fileCount, 0);

    s.bar.value = 0;
    s.bar.minValue = 0;
    s.bar.maxValue = narrow(s.fileCount - 1);
    placeThumb(&s.bar);
    if (filesListed(s) != 1) {
        showButtonReleased(&f.okRect); // the disabled look
        s.okEnabled = false;
    }
    kitCursorShape(screenLook.pointer.normalCursorShape);
    s.refresh = false;
}

// The path an accepted box gives: the file last pressed while the field
// still shows it, else the one file listed, else what the field holds.
std::string hostAnswer(const FileSelector& s) {
    const HostNames& h = *s.host;
    if (!h.picked.empty() && screenText(h.picked) == fieldText(s)) return h.dir + h.picked;
    if (s.fileArray && filesListed(s) == 1)
        for (int32 i = 0; i < s.held; ++i)
            if ((s.fileArray[i].fileAttributes & 0x10) == 0)
                return h.dir + h.names[static_cast<std::size_t>(i)];
    const TypedPath typed = splitTypedPath(h.dir, hostText(fieldText(s)));
    return typed.dir + typed.last;
}

// What the typed field leads to once Enter or Ok ends it: another directory
// or pattern (listed again), or the file that is the answer (true). A path
// the system would not take, or a directory that is not there, rings the
// bell and changes nothing but the listing's look.
bool followTyped(FileSelector& s) {
    HostNames& h = *s.host;
    const std::string typed = fieldText(s);
    s.refresh = true;
    if (typed.empty()) {
        setFieldText(s, screenText(h.pattern));
        return false;
    }
    if (!h.picked.empty() && typed == screenText(h.picked)) {
        h.answer = h.dir + h.picked;
        return true;
    }
    TypedPath to = splitTypedPath(h.dir, hostText(typed));
    if (!to.last.empty() && !hasHostWildcard(to.last) && isHostDirectory(to.dir + to.last)) {
        to.dir += to.last + "/";
        to.last.clear();
    }
    if (to.dir.size() + to.last.size() >= longTextSize || !isHostDirectory(to.dir)) {
        beep();
        return false;
    }
    h.dir = to.dir;
    h.picked.clear();
    if (to.last.empty()) {
        setFieldText(s, screenText(h.pattern));
        return false;
    }
    if (hasHostWildcard(to.last)) {
        h.pattern = to.last;
        setFieldText(s, screenText(to.last));
        return false;
    }
    setFieldText(s, screenText(to.last));
    h.answer = to.dir + to.last;
    return true;
}

// A press on a host entry: a directory is entered (the pattern kept), a file
// becomes the answer.
bool pressOnHostEntry(FileSelector& s, int32 i) {
    HostNames& h = *s.host;
    const std::string& name = h.names[static_cast<std::size_t>(i)];
    if (s.fileArray[i].fileAttributes & 0x10) {
        const std::string dir = foldHostPath(h.dir + name + "/");
        if (dir.size() >= longTextSize) {
            beep();
            return false;
        }
        h.dir = dir;
        h.picked.clear();
        setFieldText(s, screenText(h.pattern));
        s.refresh = true;
        return false;
    }
    h.picked = name;
    setFieldText(s, screenText(name));
    drawPathLines(s);
    return true;
}

// ---------------------------------------------------------------- [events]

void acknowledgeOk() {
    showButtonPressed(&dialogLayouts.fileLayout.okRect);
    waitTicks(5);
    showButtonReleased(&dialogLayouts.fileLayout.okRect);
}

// A press on a DOS entry: a directory is entered (false), a file becomes
// the answer (true).
bool pressOnDosEntry(FileSelector& s, const FileEntry& e) {
    char name[sizeof e.fileName + 1];
    std::memcpy(name, e.fileName, sizeof e.fileName);
    name[sizeof e.fileName] = '\0';
    if (e.fileAttributes & 0x10) {
        std::snprintf(s.nameText, sizeof s.nameText, "%s\\*.*", name);
        s.refresh = true;
        return false;
    }
    std::snprintf(s.nameText, sizeof s.nameText, "%s", name);
    fillSearchPattern(s);
    drawPathLines(s);
    return true;
}

// A press on an entry: a directory is entered, a file becomes the answer.
// A double-click accepts it and ends the box.
std::optional<DialogEnd> pressOnEntry(FileSelector& s, const FileEntry& e, uint16 time) {
    const bool file = s.host ? pressOnHostEntry(s, static_cast<int32>(&e - s.fileArray.get()))
                             : pressOnDosEntry(s, e);
    if (!file) return std::nullopt;
    drawButton(&dialogLayouts.fileLayout.okRect, "Ok");
    s.okEnabled = true;
    std::optional<DialogEnd> result;
    if (static_cast<uint16>(time - s.lastClickTime) <
        static_cast<uint16>(screenLook.pointer.doubleClickTicks)) {
        result = DialogEnd::doubleClick;
        acknowledgeOk();
    }
    s.lastClickTime = time;
    return result;
}

// A press in the host names' field: the typed path is followed once Enter or
// Ok ends the editing, and a file it names ends the box; Cancel puts the text
// back.
std::optional<DialogEnd> pressInHostField(FileSelector& s) {
    const DialogLayout& f = dialogLayouts.fileLayout;
    std::vector<char>& field = s.host->field;
    const std::vector<char> before = field;
    const FieldEnd end = editFieldOver(DialogKind::kindText, &f, field.data(), field.size());
    if (end.end == DialogEnd::cancelButton) {
        field = before;
        s.refresh = true;
        trackButton(&f.cancelRect);
        return std::nullopt;
    }
    const bool chosen = followTyped(s);
    if (end.end == DialogEnd::okButton)
        trackButton(&f.okRect);
    else if (chosen)
        acknowledgeOk();
    return chosen ? std::optional<DialogEnd>(end.end) : std::nullopt;
}

// A press: how it ends the box, or nothing when the box stays.
std::optional<DialogEnd> press(FileSelector& s, const Event& pressed) {
    const DialogLayout& f = dialogLayouts.fileLayout;
    const int16 x = pressed.x, y = pressed.y;
    uint16 time = pressed.time; // of the last event taken
    std::optional<DialogEnd> result;
    bool done = false;
    if (s.host && pointInRect(f.fieldRect, x, y)) return pressInHostField(s);
    if (pointInRect(f.fieldRect, x, y)) {
        std::snprintf(s.searchPattern, fileBufferSize, "%s", s.nameText);
        const FieldEnd field = editField(DialogKind::kindFileSelector, &f, s.nameText);
        result = field.end;
        time = field.event.time;
        if (field.end == DialogEnd::cancelButton)
            std::snprintf(s.nameText, sizeof s.nameText, "%s", s.searchPattern);
        s.refresh = true;
    }
    if (pointInRect(f.okRect, x, y) && s.okEnabled) {
        result = DialogEnd::okButton;
        done = true;
    }
    if (pointInRect(f.cancelRect, x, y)) {
        result = DialogEnd::cancelButton;
        done = true;
    }
    // Ok or Cancel that ended the field's editing is shown, but the box stays.
    if (result == DialogEnd::okButton || result == DialogEnd::cancelButton) {
        trackButton(result == DialogEnd::okButton ? &f.okRect : &f.cancelRect);
        return done ? result : std::nullopt;
    }
    if (pointInRect(f.listRect, x, y)) {
        if (!s.fileArray) return std::nullopt; // "Too Many Files!!": nothing to read
        const int32 i = hitFileRow(s, x, y);
        const FileEntry* e = i >= 0 ? entryAt(s, s.firstShown + i) : nullptr;
        return e != nullptr ? pressOnEntry(s, *e, time) : std::nullopt;
    }
    if (pointInRect(s.bar.barRect, x, y)) {
        dropHighlight(s);
        trackScrollBar(&s.bar, pressed);
        s.visibleCount = narrow(s.bar.maxValue - s.bar.value + 1);
    }
    return std::nullopt;
}

// A typed letter shows the list from the first name not below it.
void jumpToLetter(FileSelector& s, uint16 key) {
    if (!s.fileArray) return; // "Too Many Files!!": nothing to read
    const int c = std::toupper(key & 0xFF);
    // The host's names are sorted small letters and capitals together.
    const auto first = [&s](int32 i) {
        const char n = s.fileArray[i].fileName[0];
        return s.host ? std::toupper(static_cast<unsigned char>(n)) : static_cast<signed char>(n);
    };
    int32 i = 0;
    while (i < s.held && first(i) < c)
        ++i;
    if (i >= s.held) i = s.fileCount; // none
    s.visibleCount = narrow(s.fileCount - i);
    if (s.visibleCount < 1) {
        i = 0;
        s.visibleCount = s.fileCount;
    }
    dropHighlight(s);
    drawFileList(s, s.visibleCount, i);
    s.bar.value = narrow(i);
    placeThumb(&s.bar);
}

// Shows the open selector to an observer, if one is installed, while the box
// is open.
struct ShownWhileOpen {
    DialogObserver* observer;
    ShownWhileOpen(DialogObserver* o, const FileSelector& s) : observer(o) {
        if (observer) observer->selector = &s;
    }
    ~ShownWhileOpen() {
        if (observer) observer->selector = nullptr;
    }
    ShownWhileOpen(const ShownWhileOpen&) = delete;
    ShownWhileOpen& operator=(const ShownWhileOpen&) = delete;
};

} // namespace

void fileListScroll(FileSelector& s, int16 code) {
    if (!s.fileArray) return; // the list keeps showing its message
    ScrollBar& b = s.bar;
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
    s.visibleCount = narrow(b.maxValue - b.value + 1);
    KitPort saved;
    kitSavePort(&saved);
    drawFileList(s, s.visibleCount, b.value);
    kitRestorePort(&saved);
}

namespace {

// The box open over s, until it is answered.
DialogEnd runSelector(DialogState& dialogs, FileSelector& s) {
    const DialogLayout& f = dialogLayouts.fileLayout;
    const ShownWhileOpen visible(dialogs.observer, s);
    KitPort saved;
    kitSavePort(&saved);

    openDialogBox(dialogs, DialogKind::kindFileSelector, &f);
    s.bar = dialogs.fileBar;
    drawScrollBar(&s.bar);
    s.bar.onScroll = [&s](int16 code) { fileListScroll(s, code); };
    Event clock;
    kitPeekEvent(1, &clock);
    s.lastClickTime = clock.time;

    if (!s.host) {
        // A working directory too long to hold a path below it starts at the root.
        if (dosGetCwd(s.dirText, pathTextSize - 1) != 0) std::snprintf(s.dirText, 4, "C:\\");
        std::snprintf(s.nameText, sizeof s.nameText, "%s", s.searchPattern);
    }

    std::optional<DialogEnd> result;
    while (!result) {
        if (s.refresh) readListing(s);
        Event event;
        nextEvent(true, &event);
        const EventKind k = classifyEvent(&event);
        if (k == EventKind::press) {
            result = press(s, event);
        } else if (k == EventKind::key) {
            if (event.key == keyEnter && s.okEnabled) {
                acknowledgeOk();
                result = DialogEnd::enterKey;
            } else {
                jumpToLetter(s, event.key);
            }
        }
    }

    if (s.host && accepted(*result) && s.host->answer.empty()) s.host->answer = hostAnswer(s);
    s.fileArray.reset();
    s.held = 0;
    // The next opening starts from the bar's range and value as they are now.
    dialogs.fileBar = s.bar;
    dialogs.fileBar.onScroll = nullptr;
    closeDialogBox(dialogs, DialogKind::kindFileSelector, &f);
    kitRestorePort(&saved);
    return *result;
}

} // namespace

DialogEnd runFileSelector(DialogState& dialogs, char* buffer) {
    char scratch[fileBufferSize] = "";
    FileSelector s;
    s.searchPattern = buffer != nullptr ? buffer : scratch;
    return runSelector(dialogs, s);
}

DialogEnd runHostFileSelector(DialogState& dialogs, const std::string& startDir,
                              const std::string& pattern, std::string& path) {
    char scratch[fileBufferSize] = "";
    FileSelector s;
    s.searchPattern = scratch;
    s.host = std::make_unique<HostNames>();
    HostNames& h = *s.host;
    h.dir = !startDir.empty() && startDir[0] == '/' && isHostDirectory(startDir)
                ? foldHostPath(startDir + "/")
                : hostWorkingDirectory();
    h.pattern = pattern;
    h.field.assign(longTextSize, '\0');
    setFieldText(s, screenText(pattern));
    const DialogEnd end = runSelector(dialogs, s);
    path = h.answer;
    return end;
}
