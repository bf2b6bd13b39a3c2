// Placeholders until the start-up, main loop, fatal exit and title picture land.
#include <cstdlib>

#include "shell/fatal_error.h"
#include "shell/main_loop.h"
#include "shell/pcx_picture.h"
#include "shell/startup.h"

int16 eventClass, menuChoice, itemChoice, eventX, eventY;
uint8 eventKey;
// 0x83 is 0x80 + 2 + 1: the quit, key and menu classes of shell_state.h, without the mouse class
// 4.
uint16 eventMask = 0x83;
ColourScheme colours;
int32 scaleXPercent = 66, scaleYPercent = 72;
// Only doubleClickTicks has a start value here; the other two are zero, as globals without an
// initialiser are.
int16 inputDevice, normalCursorShape, doubleClickTicks = 10;
KitPort* screenPort;
Rect screenRect = {0, 0, 639, 479}, drawingArea, toolRect[5], paletteRect, statusRect, coordRect;
uint8* saveUnderBuffer;
int32 saveUnderSize;
int16 classifyEvent(const Event*) { return 3; }
int16 pollEvent(uint16) { return 0; }
void runKeyCommand(uint8) {}
void handleMousePress(int16, int16, uint16) {}
int programMain() { return 0; }
void completeStartUp() {}
void resetProgramState() {}
void shellReset() {}
void startUp() {}
void allocateSaveUnder() {}
void fatalError(int16, const char*) { std::exit(0); }
// Returns 0, the result for a picture that cannot be read, and leaves the header and palette
// untouched.
int16 readPcxPalette(const char*, uint8[128], PcxPalette*) { return 0; }
int16 showPcxFile(const char*, const Rect*) { return 0; }
