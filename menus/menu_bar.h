// The menu bar, its seven pull-down menus and menu tracking.
#pragma once

#include "kit/kit.h"
#include "menus/menus_state.h"
#include "services/layout_metrics.h"

// What menu tracking chose: menu and item, -1 for none, and the last event
// it took; its position is where the pointer let go.
struct MenuPick {
    int16 menu = -1;
    int16 item = -1;
    Event last;
};

// Draws the bar and lays out the titles and pull-downs of the menus.
void drawMenuBar(MenusState& menus);
// Runs from `press`, a press in the menu bar, until the pull-down closes.
MenuPick trackMenus(MenusState& menus, const Event& press);
int16 trackPullDown(MenusState& menus, int16 x, int16 y, int16 buttonDown, Rect* hiliteRect);
void switchMenu(MenusState& menus, int16 menu);
void drawPullDown(const MenusState& menus, int16 menu);
void dimRect(const Rect* r);
