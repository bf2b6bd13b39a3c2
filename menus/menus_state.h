// What the menus hold, in one record with its start values, and the reset
// that puts it back. Code refers to the parts by their names (menuTable,
// openMenu, hilitedItem, menuBarRect, pageSetupAnswer), which the menus'
// headers bind to the fields here.
#pragma once

#include "kit/kit_types.h"
#include "menus/command_table.h"

struct MenuRecord {
    char title[20];
    int16 titleWidth;
    Rect titleRect;
    Rect pullDownRect;
    int16 itemCount;
    const Command* items[10]; // from the command table, in the order shown
};

constexpr int16 menuCount = 7;

struct MenusState {
    MenuRecord menuTable[menuCount]; // the start table's texts; geometry from drawMenuBar
    int16 openMenu = -1;
    int16 hilitedItem = -1;
    Rect menuBarRect = {0, 0, 638, 18};
};

extern MenusState menusState;

void menusReset();
