// Helpers for the editor's scenarios: positions in page-window pixels,
// presses where a person would press, and the regions of the fixed screen.
#pragma once

#include <algorithm>
#include <string>

#include "editor/form_objects.h"
#include "editor/status_line.h"
#include "tests/support/scenario.h"

class EditorScenario : public Scenario {
  public:
    // Page-window pixels to screen pixels.
    static int16 sx(int16 x) { return static_cast<int16>(x + 70); }
    static int16 sy(int16 y) { return static_cast<int16>(y + 40); }

    static void moveTo(int16 x, int16 y) { headless::move(sx(x), sy(y)); }
    static void pressAt(int16 x, int16 y, uint16 buttons = 1) {
        moveTo(x, y);
        headless::press(buttons);
        headless::release();
    }
    static void clickTool(int16 tool) {
        headless::click(25, static_cast<int16>(45 + 50 * (tool - 1)));
    }
    // The centre of the palette entry (1 to 11) of a line style.
    static void clickStyle(int16 entry) {
        static const int16 middles[12] = {0, 11, 23, 35, 48, 61, 75, 89, 103, 116, 130, 143};
        headless::click(25, static_cast<int16>(304 + middles[entry]));
    }
};
