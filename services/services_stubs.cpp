// Placeholders until the event source and screen helpers land.
#include "services/event_source.h"
#include "services/screen_helpers.h"
#include "kit/kit.h"

// Gives callers something to link against: nextEvent passes straight to the kit, scaling uses
// fixed percentages of 66 and 72, and the remaining functions return at once.
Event currentEvent;
int16 nextEvent(int16 wait, Event* e) { return kitGetEvent(wait, e); }
void waitTicks(int16) {}
void beep() {}
int16 scaleX(int16 v) { return static_cast<int16>(66 * v / 100); }
int16 scaleY(int16 v) { return static_cast<int16>(72 * v / 100); }
void drawRaisedFrame(const Rect*) {}
void eraseFrame(const Rect*) {}
void drawBox(const Rect*) {}
void flushEvents() {}
void servicesReset() {}
