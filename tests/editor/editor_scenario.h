// Helpers for the editor's scenarios: positions in page-window pixels,
// presses where a person would press, and the regions of the fixed screen.
#pragma once

#include <algorithm>
#include <string>

#include "editor/form_objects.h"
#include "editor/page_geometry.h"
#include "editor/status_line.h"
#include "kit/kit.h"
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

// An object put straight into the list at inches (line style 1, fill 1), with
// its pixel rectangle for the present view; nothing is drawn or selected.
inline FormObject* addObjectAt(int16 kind, InchRect r) {
    auto* o = new FormObject;
    o->kind = kind;
    o->left = r.left, o->top = r.top, o->right = r.right, o->bottom = r.bottom;
    o->lineStyle = 1;
    o->fillKind = 1;
    appendObject(o);
    refreshPixelRects();
    return o;
}

inline void expectView(InchRect want) {
    EXPECT_FLOAT_EQ(viewRect.left, want.left);
    EXPECT_FLOAT_EQ(viewRect.top, want.top);
    EXPECT_FLOAT_EQ(viewRect.right, want.right);
    EXPECT_FLOAT_EQ(viewRect.bottom, want.bottom);
}

// A stray pixel on the paper (colour 5, off the grid) that only a redraw of
// the page removes: shows whether a command redrew.
constexpr Point strayPixel = {303, 303};
inline void markStray() {
    kitScreenBitmap()->pixels[strayPixel.y * kitScreenWidth + strayPixel.x] = 5;
}
inline bool strayGone() {
    return pixelAt(strayPixel.x, strayPixel.y) == 0;
}
