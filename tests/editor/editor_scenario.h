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
    static void clickTool(Tool tool) {
        headless::click(25, static_cast<int16>(45 + 50 * (static_cast<int16>(tool) - 1)));
    }
    // The centre of the palette entry (1 to 11) of a line style.
    static void clickStyle(int16 entry) {
        static const int16 middles[12] = {0, 11, 23, 35, 48, 61, 75, 89, 103, 116, 130, 143};
        headless::click(25, static_cast<int16>(304 + middles[entry]));
    }
};

// An object put straight into the running session's form at inches (line
// style 1, fill 1); nothing is drawn or selected. Its index.
inline int addObjectAt(ObjectKind kind, InchRect r) {
    FormObject o;
    o.kind = kind;
    o.left = r.left, o.top = r.top, o.right = r.right, o.bottom = r.bottom;
    o.lineStyle = LineStyle::thin;
    o.fillKind = FillKind::solid;
    appendObject(form(), o);
    return form().lastIndex();
}

// The object's rectangle in window pixels for the running session's view.
inline Rect pixelsOf(const FormObject& o) {
    return pixelRect(editor().view, o);
}

inline int objectCount() {
    return static_cast<int>(form().objects.size());
}

inline void expectView(InchRect want) {
    const InchRect& v = editor().view.inches;
    EXPECT_FLOAT_EQ(v.left, want.left);
    EXPECT_FLOAT_EQ(v.top, want.top);
    EXPECT_FLOAT_EQ(v.right, want.right);
    EXPECT_FLOAT_EQ(v.bottom, want.bottom);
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
