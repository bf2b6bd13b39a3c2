// The scroll bar that the file selector and the document viewer share: two
// arrow buttons and a thumb whose place shows a value between a minimum and a
// maximum. The owner's callback changes the value and repaints its view.
#pragma once

#include <functional>

#include "kit/kit.h"

// What the user did, as the owner's callback receives it.
constexpr int16 scrollLineUp = 1;
constexpr int16 scrollLineDown = 2;
constexpr int16 scrollPageUp = 3;
constexpr int16 scrollPageDown = 4;
constexpr int16 scrollToValue = 5; // the value is already set; repaint for it

struct ScrollBar {
    Rect barRect; // set by the owner
    Rect thumbRect;
    Rect upRect;   // the top (left) arrow
    Rect downRect; // the bottom (right) arrow
    int16 minValue = 0;
    int16 maxValue = 0;
    int16 value = 0;
    // The owner's callback, with whatever context the owner binds into it.
    std::function<void(int16 code)> onScroll;
    bool vertical = false; // taller than wide; set by drawScrollBar
};

void drawScrollBar(ScrollBar* bar);
// Moves the thumb to where `value` puts it; owners call it after changing
// `value` or `maxValue` themselves.
void placeThumb(ScrollBar* bar);
// Follows `press`, a press inside the bar, until the next event arrives; it
// consumes that event and returns it.
Event trackScrollBar(ScrollBar* bar, const Event& press);
void drawSmallBevel(const Rect* r);
