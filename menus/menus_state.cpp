// The menus' state, the menu table it starts from, and its reset.
#include "menus/menus_state.h"

namespace {

// Texts are drawn exactly as stored, blanks included: they set the slot widths.
constexpr MenuRecord startTable[menuCount] = {
    {"   ", 0, 0x03, {}, {}, 2, {" About RovavoRoro ", " About Tassenby-Merrow "}},
    {"  File  ",
     0,
     0x58,
     {},
     {},
     7,
     {" Open Project ... ", " Save Project ", " Save Project As... ", " Page Setup ... ",
      " Make PRG File ... ", " Read PCX File ... ", " Exit "}},
    {"  Edit ",
     0,
     0x1F,
     {},
     {},
     6,
     {" Delete ", " Copy ", " Grid ... ", " Clear All ", " Deselect All ", " Shade ... "}},
    {"  View  ",
     0,
     0x1F,
     {},
     {},
     5,
     {" Zoom In ", " Zoom Out ", " Redraw ", " Center Object ", " Normal Page "}},
    {"  Text  ", 0, 0x01, {}, {}, 4, {" Fonts ...", " Bold ", " Underline ", " Italic "}},
    {"  Database  ", 0, 0x01, {}, {}, 1, {" Open... "}},
    {"  Help  ", 0, 0x01, {}, {}, 1, {" Contents ..."}},
};

constexpr MenusState startState() {
    return {{startTable[0], startTable[1], startTable[2], startTable[3], startTable[4],
             startTable[5], startTable[6]}};
}

} // namespace

MenusState menusState = startState();

void menusReset() {
    menusState = startState();
}
