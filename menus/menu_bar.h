// The menu bar, its seven pull-down menus and menu tracking.
#pragma once

#include "kit/kit_types.h"

struct MenuRecord {
    char title[20];
    int16 titleWidth;
    int16 enabledItems;
    Rect titleRect;
    Rect pullDownRect;
    int16 itemCount;
    const char* items[10];
};

constexpr int16 menuCount = 7;
extern MenuRecord menuTable[menuCount];

extern int16 fontHeight;
extern int16 fontWidth;
extern int16 padUnit;
extern int16 halfCharWidth;
extern int16 leadUnit;
extern int16 barHeight;
extern int16 itemHeight;

extern int16 openMenu;
extern int16 hilitedItem;
extern Rect menuBarRect;

void drawMenuBar();
void trackMenus();
int16 trackPullDown(int16 x, int16 y, int16 buttonDown, Rect* hiliteRect);
void switchMenu(int16 menu);
void drawPullDown(int16 menu);
void restoreUnderPullDown(int16 menu);
void dimRect(const Rect* r);
void menusReset();
