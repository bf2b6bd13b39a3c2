// Placeholders until the menu bar and the dispatcher land.
#include "menus/command_dispatch.h"
#include "menus/menu_bar.h"

// Defines menu data with fixed starting values and functions with empty bodies, so calling them
// changes nothing; trackPullDown, which returns a value, gives 1 for every position and leaves the
// rectangle as it was.
MenuRecord menuTable[menuCount];
int16 fontHeight = 8, fontWidth = 8, padUnit = 1, halfCharWidth = 4, leadUnit = 2,
      barHeight = 18, itemHeight = 14;
int16 openMenu = -1, hilitedItem = -1;
Rect menuBarRect = {0, 0, 638, 18};
char pageSetupAnswer[80] = "1";
void drawMenuBar() {}
void trackMenus() {}
int16 trackPullDown(int16, int16, int16, Rect*) { return 1; }
void switchMenu(int16) {}
void drawPullDown(int16) {}
void restoreUnderPullDown(int16) {}
void dimRect(const Rect*) {}
void menusReset() {}
void dispatchMenuCommand() {}
void aboutCommand() {}
void fileCommand() {}
void helpCommand() {}
