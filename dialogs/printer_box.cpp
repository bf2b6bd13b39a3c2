// The print box, laid out in the file selector's box: the prompt at the top,
// the destinations in a list framed as the file list is, the copies below
// it, Ok and Cancel in the file selector's places. The chosen row has the
// file list's raised frame; the default destination says so after its name.
#include "dialogs/printer_box.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/dialog_box.h"
#include "kit/kit.h"
#include "services/bevel_frames.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/layout_metrics.h"
#include "services/points_and_lines.h"
#include "services/tick_delay.h"

namespace {

// Runs a modal box that has the user pick one entry of a list and a copy count, while the list
// itself may still be on its way. One BoxState, local to runPrinterBox, carries the layout, the
// list, the choice and the count; the drawing functions read it, and choose, takeAnswer and
// setCopies change it and redraw the part affected. The event loop polls until a list arrives,
// hands it to takeAnswer, and sends presses and keys to choose, key or the buttons. The layout
// must be filled in before anything is drawn, and the answer is read from the state after the box
// has closed.
constexpr uint16 enter = 13, backspace = 8;
constexpr uint16 scanUp = 72, scanDown = 80, scanLeft = 75, scanRight = 77;

struct BoxState {
    PrinterBoxLayout layout;
    bool answered = false;
    PrinterBoxList list;
    // An index into list.entries, not a row on the screen; -1 while there is nothing to choose.
    // Subtract firstShown to get the row.
    int chosen = -1;
    int firstShown = 0;
    int copies = 1;
};

// Rows a little apart, so that the chosen row's frame clears its neighbours.
int16 lineSpacing() {
    // At least 5 even if the font reports no height, so listRows can divide by it.
    const int16 lh = kitFontLineSpacing();
    return narrow((lh > 0 ? lh : 1) + 4);
}

Rect inset(const Rect& r, int16 by) {
    return {narrow(r.left + by), narrow(r.top + by), narrow(r.right - by), narrow(r.bottom - by)};
}

Rect listArea(const BoxState& s) {
    return inset(s.layout.listRect, 2);
}
int listRows(const BoxState& s) {
    const Rect a = listArea(s);
    // Whole rows only, and at least one, so that the scrolling in choose has a row to work with.
    return std::max(1, (a.bottom - a.top) / lineSpacing());
}
// Row i of those shown, as the file list's rows lie.
Rect rowRect(const BoxState& s, int i) {
    const Rect a = listArea(s);
    const int16 lh = lineSpacing(), d = kitFontDescent();
    // Rows are shifted down by the font's descent. With the area's top at 100, spacing 20 and
    // descent 4, row 1 runs from 124 to 144, and drawList puts its text at 144 - 4 - 2 = 138.
    return {a.left, narrow(a.top + d + i * lh), a.right, narrow(a.top + lh + d + i * lh)};
}

// Leaves the background colour to the caller, who must set it first: opaque text paints it behind
// the letters, and it differs between the box's fill and the list and copies field.
void textColours() {
    kitRasterOp(kitOpReplace);
    kitPenColour(screenLook.colours.textColour);
    kitTextMode(kitTextOpaque);
    kitTextStyle(kitFaceProportional);
}

void drawPrompt(const BoxState& s) {
    const Rect& p = s.layout.promptRect;
    kitBackColour(screenLook.colours.fillColour);
    kitEraseRect(&p);
    textColours();
    kitTextAlign(1, 2);
    kitMoveTo(narrow((p.left + p.right + 1) / 2), narrow((p.top + p.bottom + 1) / 2));
    kitDrawText("Print the page on:");
}

// The chosen row's raised frame, or its eraser.
void rowFrame(const Rect& r, bool shown) {
    const int16 k = screenLook.metrics.padUnit;
    const Rect a{r.left, narrow(r.bottom - k + 2), r.right, narrow(r.bottom + 2)};
    const Rect b{narrow(r.right - k), r.top, r.right, narrow(r.bottom + 1)};
    kitPenColour(shown ? screenLook.colours.darkEdge : 0);
    kitFillRect(&b, 1);
    kitFillRect(&a, 1);
    kitRasterOp(kitOpReplace);
    kitPenColour(shown ? screenLook.colours.lightEdge : 0);
    bevelLines(&r, k);
}

void drawList(const BoxState& s) {
    const Rect& l = s.layout.listRect;
    kitRasterOp(kitOpReplace);
    kitBackColour(0);
    kitPenColour(8);
    kitEraseRect(&l);
    kitFrameRect(&l);
    const Rect area = listArea(s);
    // Long names and messages are cut off at the inside of the list's frame.
    kitClipRect(&area);
    textColours();
    kitTextAlign(0, 0);
    const int16 lh = lineSpacing(), x = narrow(area.left + screenLook.metrics.fontWidth);
    if (!s.answered || s.list.entries.empty()) {
        // The message, a line of the list for each of its lines.
        const std::string text = s.answered ? s.list.message : "Asking the printing system...";
        int16 y = narrow(area.top + lh);
        std::size_t from = 0;
        // An end of text counts as a last line break: "a\nb" draws from 0 to 1, then from 2 to 3,
        // and from = 4 ends the loop. An empty message makes one pass and draws an empty line.
        while (from <= text.size()) {
            const std::size_t end = std::min(text.find('\n', from), text.size());
            kitMoveTo(x, y);
            kitDrawText(text.substr(from, end - from).c_str());
            y = narrow(y + lh);
            from = end + 1;
        }
    } else {
        const int rows = listRows(s);
        for (int i = 0; i < rows && s.firstShown + i < static_cast<int>(s.list.entries.size());
             ++i) {
            const PrinterBoxEntry& e = s.list.entries[static_cast<std::size_t>(s.firstShown + i)];
            const std::string row = e.isDefault ? e.name + "  (default)" : e.name;
            kitMoveTo(x, narrow(rowRect(s, i).bottom - kitFontDescent() - 2));
            kitDrawText(row.c_str());
        }
    }
    // Widens the clip to the whole screen again; the row's frame reaches past its row, and later
    // drawing lies outside the list.
    Rect port;
    kitScreenRect(&port);
    kitClipRect(&port);
    if (s.chosen >= 0) {
        kitProtectRect(&l);
        rowFrame(rowRect(s, s.chosen - s.firstShown), true);
        kitProtectRect(nullptr);
    }
}

void drawCopies(const BoxState& s) {
    const Rect& c = s.layout.copiesRect;
    kitRasterOp(kitOpReplace);
    kitBackColour(screenLook.colours.fillColour);
    const Rect label{s.layout.listRect.left, c.top, narrow(c.left - 1), c.bottom};
    kitEraseRect(&label);
    textColours();
    kitTextAlign(0, 2);
    kitMoveTo(label.left, narrow((c.top + c.bottom + 1) / 2));
    kitDrawText("Copies:");
    kitBackColour(0);
    kitPenColour(8);
    kitEraseRect(&c);
    kitFrameRect(&c);
    textColours();
    char number[8];
    std::snprintf(number, sizeof number, "%d", s.copies);
    kitMoveTo(narrow(c.left + screenLook.metrics.fontWidth), narrow((c.top + c.bottom + 1) / 2));
    kitDrawText(number);
}

// Moves the choice to entry i, keeping it among the rows shown.
void choose(BoxState& s, int i) {
    const int n = static_cast<int>(s.list.entries.size());
    if (n == 0) return;
    i = std::clamp(i, 0, n - 1);
    // An unchanged choice draws nothing, which is why takeAnswer resets chosen to -1 before it
    // calls here.
    if (i == s.chosen) return;
    s.chosen = i;
    const int rows = listRows(s);
    if (s.chosen < s.firstShown) s.firstShown = s.chosen;
    // Scrolls just far enough: with 5 rows from entry 0, choosing entry 7 makes firstShown 3, and
    // entries 3 to 7 show.
    if (s.chosen >= s.firstShown + rows) s.firstShown = s.chosen - rows + 1;
    drawList(s);
}

void takeAnswer(BoxState& s, PrinterBoxList list) {
    s.answered = true;
    s.list = std::move(list);
    const auto& entries = s.list.entries;
    // Searched after the move, so the iterator points into the list the state now owns and its
    // distance from begin is the entry's index. With several defaults the first wins; with none,
    // entry 0 is chosen.
    const auto def = std::find_if(entries.begin(), entries.end(),
                                  [](const PrinterBoxEntry& e) { return e.isDefault; });
    s.chosen = -1;
    s.firstShown = 0;
    // Replaces the waiting text at once; for an empty list this is the only redraw, and it shows
    // the message.
    drawList(s);
    if (!entries.empty())
        choose(s, def != entries.end() ? static_cast<int>(def - entries.begin()) : 0);
}

void setCopies(BoxState& s, int copies) {
    s.copies = std::clamp(copies, 1, printerBoxMostCopies);
    drawCopies(s);
}

void key(BoxState& s, const Event& e) {
    // For these two key values the low byte of scan tells which key it was; other keys are told
    // apart by their character.
    if (e.key == 0 || e.key == 0xE0) {
        switch (e.scan & 0xFF) {
        case scanUp:
            choose(s, s.chosen - 1);
            break;
        case scanDown:
            choose(s, s.chosen + 1);
            break;
        case scanLeft:
            setCopies(s, s.copies - 1);
            break;
        case scanRight:
            setCopies(s, s.copies + 1);
            break;
        default:
            break;
        }
    } else if (e.key >= '0' && e.key <= '9') {
        // Typed digits make the number; one that would pass the most starts anew.
        const int typed = e.key - '0', longer = s.copies * 10 + typed;
        // With 1 in the field, typing 2 gives 12; typing 5 then would give 125, past 99, so the
        // field becomes 5. A 0 typed after 10 starts anew as 0, which setCopies raises to 1.
        setCopies(s, longer <= printerBoxMostCopies ? longer : typed);
    } else if (e.key == backspace) {
        // Drops the last digit: 12 becomes 1, and a single digit becomes 0, which setCopies raises
        // to 1.
        setCopies(s, s.copies / 10);
    }
}

} // namespace

// Derived afresh from the file selector's layout at each call. The list ends 130 scaled units
// above the box's bottom and the copies field starts 118 above it, which leaves a gap of 12.
PrinterBoxLayout printerBoxLayout() {
    const DialogLayout& f = dialogLayouts.fileLayout;
    const Rect& b = f.boxRect;
    PrinterBoxLayout l;
    l.boxRect = b;
    l.promptRect = f.promptRect;
    l.okRect = f.okRect;
    l.cancelRect = f.cancelRect;
    l.listRect = {f.listRect.left, f.fieldRect.top, narrow(b.right - scaleX(25)),
                  narrow(b.bottom - scaleY(130))};
    l.copiesRect = {narrow(b.left + scaleX(150)), narrow(b.bottom - scaleY(118)),
                    narrow(b.left + scaleX(225)), narrow(b.bottom - scaleY(83))};
    return l;
}

PrinterBoxAnswer runPrinterBox(DialogState& dialogs, const PrinterListPoll& poll) {
    BoxState s;
    s.layout = printerBoxLayout();
    KitPort saved;
    kitSavePort(&saved);
    // Only the box and its two buttons are filled in, the rest stays zero. The same frame goes to
    // openDialogBox and closeDialogBox.
    DialogLayout frame{};
    frame.boxRect = s.layout.boxRect;
    frame.okRect = s.layout.okRect;
    frame.cancelRect = s.layout.cancelRect;
    openDialogBox(dialogs, DialogKind::kindText, &frame);
    kitProtectRect(&s.layout.boxRect);
    drawPrompt(s);
    drawList(s);
    drawCopies(s);
    kitProtectRect(nullptr);

    bool ok = false;
    const Rect* button = nullptr;
    while (button == nullptr) {
        // Once a list has come, even an empty one, the poll is not called again. Until then the
        // copies can be set and the box closed, while the arrows find no entries to move among.
        if (!s.answered) {
            if (std::optional<PrinterBoxList> list = poll()) {
                kitProtectRect(&s.layout.boxRect);
                takeAnswer(s, std::move(*list));
                kitProtectRect(nullptr);
            }
        }
        Event event;
        if (!nextEvent(false, &event)) continue; // a frame passed: ask again
        kitProtectRect(&s.layout.boxRect);
        switch (classifyEvent(&event)) {
        case EventKind::press:
            if (pointInRect(s.layout.okRect, event.x, event.y)) {
                ok = true;
                button = &s.layout.okRect;
                trackButton(button);
            } else if (pointInRect(s.layout.cancelRect, event.x, event.y)) {
                button = &s.layout.cancelRect;
                trackButton(button);
            } else if (pointInRect(listArea(s), event.x, event.y)) {
                // Rows below the last entry are passed over here, since choose would clamp such an
                // index and pick the last entry.
                for (int i = 0; i < listRows(s); ++i)
                    if (pointInRect(rowRect(s, i), event.x, event.y) &&
                        s.firstShown + i < static_cast<int>(s.list.entries.size()))
                        choose(s, s.firstShown + i);
            }
            break;
        case EventKind::key:
            if (event.key == enter) {
                ok = true;
                button = &s.layout.okRect;
                showButtonPressed(button);
                waitTicks(5);
                showButtonReleased(button);
            } else {
                key(s, event);
            }
            break;
        default: // the quit keys and releases: only Ok, Enter or Cancel answer
            break;
        }
        kitProtectRect(nullptr);
    }
    closeDialogBox(dialogs, DialogKind::kindText, &frame);
    kitRestorePort(&saved);

    PrinterBoxAnswer answer;
    // A choice of 0 or more means the list has entries and the index lies within them, so the
    // lookup below holds. The copies are returned even after Cancel.
    answer.print = ok && s.chosen >= 0;
    if (answer.print) answer.destination = s.list.entries[static_cast<std::size_t>(s.chosen)].name;
    answer.copies = s.copies;
    return answer;
}
