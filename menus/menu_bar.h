// The menu bar, its seven pull-down menus and menu tracking.
#pragma once

#include "kit/kit.h"
#include "menus/menus_state.h"
#include "services/layout_metrics.h"

inline MenuRecord (&menuTable)[menuCount] = menusState.menuTable;
inline int16& openMenu = menusState.openMenu;
inline int16& hilitedItem = menusState.hilitedItem;
inline Rect& menuBarRect = menusState.menuBarRect;

// What menu tracking chose: menu and item, -1 for none, and the last event
// it took; its position is where the pointer let go.
struct MenuPick {
    int16 menu = -1;
    int16 item = -1;
    Event last;
};

void drawMenuBar();
// Runs from `press`, a press in the menu bar, until the pull-down closes.
MenuPick trackMenus(const Event& press);
int16 trackPullDown(int16 x, int16 y, int16 buttonDown, Rect* hiliteRect);
void switchMenu(int16 menu);
void drawPullDown(int16 menu);
void dimRect(const Rect* r);
