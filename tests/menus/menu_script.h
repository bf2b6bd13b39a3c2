// What the menu scenarios share: where the titles and items lie on the screen
// (taken from a booted program, so the scripts follow the font's real widths)
// and the gestures a person makes to choose an item.
#pragma once

#include <cstring>

#include "dialogs/dialog_box.h"
#include "menus/menu_bar.h"
#include "tests/support/input_script.h"
#include "tests/support/scenario.h"

namespace menuscript {

struct Layout {
    MenuRecord table[menuCount];
    Rect bar;
    DialogLayout message;
};

// Boots once to learn the geometry; the script and the clock start afresh after.
inline const Layout& layout() {
    static const Layout l = [] {
        headless::reset();
        bootProgram();
        Layout g;
        std::memcpy(g.table, menuTable, sizeof g.table);
        g.bar = menuBarRect;
        g.message = messageLayout;
        headless::reset();
        return g;
    }();
    return l;
}

inline Point centre(const Rect& r) {
    return {static_cast<int16>((r.left + r.right) / 2), static_cast<int16>((r.top + r.bottom) / 2)};
}

inline Point title(int menu) {
    return centre(layout().table[menu].titleRect);
}

// The slot of an item as tracking tests it (normal height); item == itemCount
// is the strip under the last item.
inline Rect itemSlot(int menu, int item) {
    const Rect& pd = layout().table[menu].pullDownRect;
    const int16 top = static_cast<int16>(pd.top + 2 * padUnit + item * itemHeight);
    return {static_cast<int16>(pd.left + 2 * padUnit), top,
            static_cast<int16>(pd.right - 2 * padUnit), static_cast<int16>(top + itemHeight)};
}

inline Point item(int menu, int index) {
    return centre(itemSlot(menu, index));
}

inline void moveTo(Point p) {
    headless::move(p.x, p.y);
}

inline void clickAt(Point p) {
    headless::click(p.x, p.y);
}

// Press on the title, drag down to the item, let go. Tracking looks once more
// at the queue after the release: the short wait is that look.
inline void choose(int menu, int index) {
    moveTo(title(menu));
    headless::press();
    moveTo(item(menu, index));
    headless::release();
    headless::wait(1);
}

// Chooses an item that opens an input box, replaces the field's text (it
// starts with the last answer) and ends with Enter, or with Cancel.
inline void answerBox(int menu, int index, const char* answer, bool ok = true) {
    choose(menu, index);
    for (int i = 0; i < 8; ++i)
        headless::key(8); // backspace
    headless::text(answer);
    if (ok)
        headless::key(13);
    else
        clickAt(centre(layout().message.cancelRect));
}

} // namespace menuscript
