// The sdl backend (placeholder until it lands).
#include "kit/backend.h"

bool backendHasDisplay() { return true; }
bool backendOpenWindow() { return true; }
void backendCloseWindow() {}
void backendPresent(const BackendFrame*) {}
void backendPump(int) {}
uint32 backendMillis() { return 0; }
void backendDelay(int) {}
void backendTone(int) {}
bool backendHasPointer() { return true; }
void backendWarpPointer(int16, int16) {}
void backendConfinePointer(const Rect*) {}
void backendConsoleEcho(bool, const char*, int) {}
void backendBell() {}
