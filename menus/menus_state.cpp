// The menus as a run starts, from the titles and the command table.
#include "menus/menus_state.h"

#include <cstdio>

namespace {

// Titles are drawn exactly as stored, blanks included: they set the slot widths.
constexpr const char* titles[menuCount] = {"   ",      "  File  ",     "  Edit ", "  View  ",
                                           "  Text  ", "  Database  ", "  Help  "};

} // namespace

MenusState startMenus() {
    MenusState state;
    for (int16 menu = 0; menu < menuCount; ++menu) {
        MenuRecord& m = state.menuTable[menu];
        m = MenuRecord{};
        std::snprintf(m.title, sizeof m.title, "%s", titles[menu]);
        for (const Command& c : commandTable())
            if (c.item.menu == menu) m.items[m.itemCount++] = &c;
    }
    return state;
}
