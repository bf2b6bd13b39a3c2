// The modal message, confirmation and input boxes: the box over the saved
// screen, its prompt, the answer by Enter, Ok or Cancel, and the screen put
// back when it closes.
#include "dialogs/dialog_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/file_selector.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/event_source.h"
#include "services/save_under.h"
#include "services/tick_delay.h"
#include "services/layout_metrics.h"
#include "services/bevel_frames.h"
#include "services/points_and_lines.h"

namespace {

// A box saves a margin right and below it with it.
Rect savedArea(const Rect& r) {
    Rect a = r;
    a.right = static_cast<int16>(a.right + scaleX(10));
    a.bottom = static_cast<int16>(a.bottom + scaleY(10));
    return a;
}

constexpr int drawTextLimit = 127; // characters per kitDrawText
const char* const cutMark = "...";

bool fits(const std::string& line, int width) {
    return line.size() <= drawTextLimit && kitTextWidth(line.c_str()) <= width;
}

// The last line of a text that does not fit: its start, "...", and the file
// name a path ends with when there is room for it.
std::string cutLine(const std::string& rest, int width) {
    const size_t slash = rest.rfind('/');
    std::string tail = cutMark;
    if (slash != std::string::npos && fits(cutMark + rest.substr(slash), width))
        tail += rest.substr(slash);
    std::string start = rest.substr(0, slash == std::string::npos ? rest.size() : slash);
    while (!start.empty() && !fits(start + tail, width))
        start.pop_back();
    return start + tail;
}

// The text as lines no wider than `width` in the current text style, at most
// maxLines of them: broken after the last blank or "/" that lets a line fit
// (or inside a word with neither), the last line cut when more is left. A
// text that fits is its one line.
std::vector<std::string> wrapped(const char* text, int width, int maxLines) {
    std::vector<std::string> lines;
    std::string rest = text;
    while (!rest.empty()) {
        if (fits(rest, width)) {
            lines.push_back(rest);
            break;
        }
        if (static_cast<int>(lines.size()) + 1 >= maxLines) {
            lines.push_back(cutLine(rest, width));
            break;
        }
        size_t n = 1; // the longest start that fits, one character at least
        while (n < rest.size() && fits(rest.substr(0, n + 1), width))
            ++n;
        size_t end = n;
        size_t next = n;
        for (size_t i = n; i >= 1; --i) {
            if (i < rest.size() && rest[i] == ' ') {
                end = i, next = i + 1;
                break;
            }
            if (rest[i - 1] == '/') {
                end = next = i;
                break;
            }
        }
        lines.push_back(rest.substr(0, end));
        rest.erase(0, next);
    }
    return lines;
}

// Text centred both ways in r, in the box's colours; wrapped when it is wider
// than r, so that nothing is drawn outside the box.
void drawCentred(const Rect& r, const Rect& box, const char* text) {
    kitRasterOp(kitOpReplace);
    kitPenColour(screenLook.colours.textColour);
    kitBackColour(screenLook.colours.fillColour);
    kitTextMode(kitTextOpaque);
    kitTextAlign(1, 2);
    kitTextStyle(kitFaceProportional);
    const int16 spacing = std::max<int16>(kitFontLineSpacing(), 1);
    const std::vector<std::string> lines =
        wrapped(text, r.right - r.left, std::max(1, (r.bottom - r.top + 1) / spacing));
    const int n = static_cast<int>(lines.size());
    const int middle = (r.top + r.bottom + 1) / 2;
    kitProtectRect(&box);
    for (int i = 0; i < n; ++i) {
        kitMoveTo(static_cast<int16>((r.left + r.right + 1) / 2),
                  static_cast<int16>(middle - spacing * (n - 1) / 2 + spacing * i));
        kitDrawText(lines[static_cast<size_t>(i)].c_str());
    }
    kitProtectRect(nullptr);
}

} // namespace

void saveAndDrawBox(DialogState& dialogs, const Rect* rect) {
    Rect a = savedArea(*rect);
    kitProtectRect(&a);
    saveUnder(dialogs.saveUnder,
              a); // too large to save: the box stays until something repaints that part
    drawBox(rect);
    kitProtectRect(nullptr);
}

void openDialogBox(DialogState& dialogs, DialogKind kind, const DialogLayout* layout) {
    saveAndDrawBox(dialogs, &layout->boxRect);
    kitProtectRect(&layout->boxRect);
    if (kind != DialogKind::kindFrameOnly) {
        drawButton(&layout->okRect, "Ok");
        if (kind != DialogKind::kindMessage) drawButton(&layout->cancelRect, "Cancel");
    }
    kitProtectRect(nullptr);
}

// The pixels go back where they were taken, even if the layout changed while
// the box was open.
void closeDialogBox(DialogState& dialogs, DialogKind, const DialogLayout*) {
    restoreUnder(dialogs.saveUnder);
}

DialogEnd runDialog(DialogState& dialogs, DialogKind kind, const char* prompt, char* buffer,
                    QuitKeys quitKeys) {
    using enum DialogKind;
    // Whatever the last command left in the mask: Ok and Cancel need releases.
    const EventsLetIn letIn(evMousePress | evMouseRelease | evKeyPress);
    if (kind == kindFileSelector) return runFileSelector(dialogs, buffer);

    const DialogLayout& m = dialogs.messageLayout;
    KitPort saved;
    kitSavePort(&saved);
    openDialogBox(dialogs, kind, &m);
    drawCentred(m.promptRect, m.boxRect, prompt ? prompt : "");
    if (kind == kindFrameOnly) {
        kitRestorePort(&saved);
        return DialogEnd::leftOpen; // the caller closes it
    }

    bool showsText = kind == kindConfirm || kind == kindMessage;
    char scratch[80] = ""; // an input box called without a buffer still has one to edit
    if (!showsText && !buffer) buffer = scratch;
    DialogEnd result = DialogEnd::cancelButton;
    const Rect* button = nullptr;
    while (!button) {
        if (showsText) {
            if (buffer) drawCentred(m.fieldRect, m.boxRect, buffer);
            Event event;
            if (!kitQuitRequested()) nextEvent(true, &event);
            // Quit keys and releases fall through: only Enter, Ok or Cancel
            // answer, unless the program is to end.
            const EventKind k = classifyEvent(&event);
            if (kitQuitRequested() ||
                (k == EventKind::quitKey && quitKeys == QuitKeys::endTheRun)) {
                result = DialogEnd::quitKey;
                break;
            }
            if (k == EventKind::key && event.key == keyEnter) {
                result = DialogEnd::enterKey;
            } else if (k == EventKind::press) {
                if (kind != kindMessage && pointInRect(m.cancelRect, event.x, event.y))
                    result = DialogEnd::cancelButton;
                else if (pointInRect(m.okRect, event.x, event.y))
                    result = DialogEnd::okButton;
                else
                    continue;
            } else {
                continue;
            }
        } else {
            // The field ends only on Enter, Ok or Cancel.
            result = editField(kind, &m, buffer).end;
        }
        button = result == DialogEnd::cancelButton ? &m.cancelRect : &m.okRect;
    }

    if (result == DialogEnd::enterKey) {
        showButtonPressed(button);
        waitTicks(5);
        showButtonReleased(button);
    } else if (result != DialogEnd::quitKey) {
        trackButton(button);
    }
    closeDialogBox(dialogs, kind, &m);
    kitRestorePort(&saved);
    return result;
}
