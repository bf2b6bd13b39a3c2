// The menu bar, its seven pull-down menus and menu tracking.
#pragma once

#include "kit/kit.h"
#include "menus/menus_state.h"
#include "services/layout_metrics.h"

// What menu tracking chose, null for nothing, and the last event it took; its
// position is where the pointer let go.
struct MenuPick {
    const Command* chosen = nullptr;
    Event last;
};

// Draws the bar and lays out the titles and pull-downs of the menus.
void drawMenuBar(MenusState& menus);
// Runs from `press`, a press in the menu bar, until the pull-down closes.
// Items whose commands cannot be chosen in `context` are dimmed and pass the
// pointer by.
MenuPick trackMenus(MenusState& menus, const Event& press, const CommandContext& context);
int16 trackPullDown(MenusState& menus, int16 x, int16 y, int16 buttonDown, Rect* hiliteRect,
                    const CommandContext& context);
void switchMenu(MenusState& menus, int16 menu, const CommandContext& context);
void drawPullDown(const MenusState& menus, int16 menu, const CommandContext& context);
void dimRect(const Rect* r);
