// What the menus hold for one run: the seven menus with the commands they
// show and the places drawMenuBar gives them, and what tracking has open.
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
    MenuRecord menuTable[menuCount]; // titles and items; geometry from drawMenuBar
    int16 openMenu = -1;
    int16 hilitedItem = -1;
    Rect menuBarRect = {0, 0, 638, 18};
};

// The menus as a run starts: the titles and the command table's items, no
// geometry yet, nothing open.
MenusState startMenus();
