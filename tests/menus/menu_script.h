// What the menu scenarios share: where the titles and items lie on the screen
// (taken from a booted program, so the scripts follow the font's real widths)
// and the gestures a person makes to choose an item.
#pragma once

#include <cstring>
#include <string_view>

#include "dialogs/dialog_box.h"
#include "menus/command_table.h"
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
        std::memcpy(g.table, session().menus.menuTable, sizeof g.table);
        g.bar = session().menus.menuBarRect;
        g.message = session().dialogs.messageLayout;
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
    const int16 top = static_cast<int16>(pd.top + 2 * screenLook.metrics.padUnit +
                                         item * screenLook.metrics.itemHeight);
    return {static_cast<int16>(pd.left + 2 * screenLook.metrics.padUnit), top,
            static_cast<int16>(pd.right - 2 * screenLook.metrics.padUnit),
            static_cast<int16>(top + screenLook.metrics.itemHeight)};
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

// Where a command's item stands in its menu, 0 the first: a menu shows its
// items in the order of the table.
inline int16 positionIn(const Command& command) {
    int16 position = 0;
    for (const Command& c : commandTable()) {
        if (&c == &command) return position;
        if (c.item.menu == command.item.menu) ++position;
    }
    return -1;
}

// The menu a named command is shown in, and its position there (0 the first).
inline int16 menuOf(const char* name) {
    const Command* c = commandNamed(name);
    EXPECT_NE(c, nullptr) << "no command " << name;
    return c == nullptr ? int16{-1} : c->item.menu;
}
inline int16 positionOf(const char* name) {
    const Command* c = commandNamed(name);
    EXPECT_NE(c, nullptr) << "no command " << name;
    return c == nullptr ? int16{-1} : positionIn(*c);
}

// The menu whose title reads `name` with the blanks around it left out ("File").
inline int16 menuTitled(std::string_view name) {
    for (int16 m = 0; m < menuCount; ++m) {
        std::string_view t = layout().table[m].title;
        while (!t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ')
            t.remove_suffix(1);
        if (t == name) return m;
    }
    ADD_FAILURE() << "no menu titled " << name;
    return 0;
}

// The same for a command named as the command table names it ("view.zoomIn").
inline void choose(const char* name) {
    const Command* c = commandNamed(name);
    EXPECT_NE(c, nullptr) << "no command " << name;
    if (c == nullptr) return;
    choose(c->item.menu, positionIn(*c));
}

// Where a named command is shown: its menu and position.
inline Point itemNamed(const char* name) {
    const Command* c = commandNamed(name);
    EXPECT_NE(c, nullptr) << "no command " << name;
    if (c == nullptr) return {0, 0};
    return item(c->item.menu, positionIn(*c));
}

// The slot of a named command.
inline Rect slotNamed(const char* name) {
    return itemSlot(menuOf(name), positionOf(name));
}

// Chooses an item that opens an input box, replaces the field's text (it
// starts with the last answer) and ends with Enter, or with Cancel.
inline void answerBox(int menu, int index, const char* answer, bool ok = true) {
    choose(menu, index);
    for (int i = 0; i < 8; ++i)
        headless::key(keyBackspace);
    headless::text(answer);
    if (ok)
        headless::key(keyEnter);
    else
        clickAt(centre(layout().message.cancelRect));
}

// The same for a command named as the command table names it ("edit.grid").
inline void answerBox(const char* name, const char* answer, bool ok = true) {
    const Command* c = commandNamed(name);
    EXPECT_NE(c, nullptr) << "no command " << name;
    if (c == nullptr) return;
    answerBox(c->item.menu, positionIn(*c), answer, ok);
}

} // namespace menuscript
