// Changing the view as a person does it with the keys I, O, F, K and Z, and
// centring the selection with M: the view in inches, the rulers, the objects'
// pixel rectangles, the pointer, and what the zoom rectangle leaves behind.
#include "tests/editor/editor_scenario.h"

#include "editor/editor_commands.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "editor/view_commands.h"
#include "kit/kit.h"

namespace {

using Viewing = EditorScenario;

// Put in, selected and drawn; its index.
int addObject(ObjectKind kind, InchRect r) {
    const int o = addObjectAt(kind, r);
    form().selected = o;
    redrawPage(editor());
    return o;
}

// The object (its index) of the running session's form.
const FormObject& objectAt(int index) {
    return form().objects[static_cast<size_t>(index)];
}

// The pixel rectangle is the inches through the present view, a horizontal
// line's widened by its hit band.
void expectPixelsFollowTheView(const FormObject& o, int16 band = 0) {
    const Rect want = inchesToPixels(editor().view, inchesOf(o));
    const Rect got = pixelsOf(o);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top - band);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom + band);
}

bool pointerAtWindowCentre() {
    return headless::pointer().x == 352 && headless::pointer().y == 245;
}

bool cursorFree() {
    const Rect l = headless::cursorLimits();
    return l.left == 0 && l.top == 0 && l.right == 639 && l.bottom == 479;
}

TEST_F(Viewing, ZoomOutThenTheWholePageAgain) {
    int box = noSelection;
    headless::call([&] { box = addObject(ObjectKind::box, {1, 1, 3, 2}); });
    headless::key('o');
    headless::call([&] {
        expectView({-1, -1, 9.5f, 12});
        // The rulers are those of the new view: 0 inches at x 123, nothing left of it.
        EXPECT_EQ(pixelAt(123, 34), 11);
        EXPECT_EQ(pixelAt(96, 38), 0);
        EXPECT_EQ(pixelAt(64, 71), 11);
        EXPECT_FLOAT_EQ(objectAt(box).left, 1); // inches stay
        EXPECT_FLOAT_EQ(objectAt(box).right, 3);
        EXPECT_EQ(pixelsOf(objectAt(box)).left, 107); // 2 of 10.5 inches across 564 pixels
        expectPixelsFollowTheView(objectAt(box));
        EXPECT_EQ(pixelAt(sx(107), sy(80)), 8); // drawn where it now is
    });
    headless::key('f');
    headless::call([&] {
        expectView({0, 0, 8.5f, 11});
        EXPECT_EQ(pixelsOf(objectAt(box)).left, 66);
        expectPixelsFollowTheView(objectAt(box));
        EXPECT_EQ(pixelAt(123, 34), 0);
        EXPECT_EQ(pixelAt(70, 34), 11);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Viewing, FourZoomInsFromThePortraitPageAndTheFifthRefused) {
    const float widths[] = {6.5f, 4.5f, 2.5f, 0.5f};
    for (float w : widths) {
        headless::key('i');
        headless::call([w] {
            const InchRect& v = editor().view.inches;
            EXPECT_FLOAT_EQ(v.right - v.left, w);
            EXPECT_FLOAT_EQ(v.bottom - v.top, w + 2.5f);
        });
    }
    headless::call([] { markStray(); });
    headless::key('i');
    headless::call([] {
        expectView({4, 4, 4.5f, 7});
        EXPECT_TRUE(strayGone()) << "the page is redrawn all the same";
    });
    EXPECT_EQ(runProgram(), 0);
}

// Views a zoom rectangle can leave: one inch off each side must leave some
// width and height, or nothing changes.
TEST_F(Viewing, ZoomInNeverLeavesAViewWithoutWidthOrHeight) {
    const struct {
        InchRect from;
        bool zooms;
    } cases[] = {
        {{0, 0, 1, 6}, false},     {{0, 0, 1.5f, 6}, false}, {{0, 0, 2, 6}, false},
        {{0, 0, 6, 2}, false},     {{0, 0, 6, 1.2f}, false}, {{0, 0, 2.5f, 6}, true},
        {{-3, 0, 6, 2.25f}, true},
    };
    for (const auto& c : cases) {
        headless::call([&] { editor().view.inches = c.from; });
        headless::key('i');
        headless::call([&] {
            SCOPED_TRACE(testing::Message()
                         << c.from.right - c.from.left << " x " << c.from.bottom - c.from.top);
            if (c.zooms)
                expectView({c.from.left + 1, c.from.top + 1, c.from.right - 1, c.from.bottom - 1});
            else
                expectView(c.from);
        });
    }
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Viewing, CentringAnObjectIsHorizontalOnly) {
    const struct {
        ObjectKind kind;
        InchRect at;
        float left, right;
    } cases[] = {
        {ObjectKind::box, {0.5f, 1, 2.5f, 2}, 3.25f, 5.25f},
        {ObjectKind::box, {6, 9, 8, 10.5f}, 3.25f, 5.25f},
        {ObjectKind::line, {1, 4, 2, 4}, 3.75f, 4.75f},
    };
    for (const auto& c : cases) {
        headless::call([&c] { addObject(c.kind, c.at); });
        headless::key('m');
        headless::call([&c] {
            const FormObject& o = form().objects.back();
            EXPECT_FLOAT_EQ(o.left, c.left);
            EXPECT_FLOAT_EQ(o.right, c.right);
            EXPECT_FLOAT_EQ(o.top, c.at.top);
            EXPECT_FLOAT_EQ(o.bottom, c.at.bottom);
            const int16 band = c.kind == ObjectKind::line ? 3 : 0; // a line keeps its hit band
            expectPixelsFollowTheView(o, band);
            const Rect p = pixelsOf(o);
            const int16 middle = static_cast<int16>((p.top + p.bottom) / 2);
            EXPECT_EQ(pixelAt(sx(p.left), sy(middle)), 8) << "drawn where it now is";
            editClearAll(editor());
        });
    }
    // Without a selection M only rings.
    headless::call([] {
        const int o = addObject(ObjectKind::box, {1, 1, 2, 2});
        form().selected = noSelection;
        redrawPage(editor());
        markStray();
        EXPECT_EQ(objectAt(o).left, 1);
    });
    headless::key('m');
    headless::call([] {
        EXPECT_FLOAT_EQ(form().objects.front().left, 1);
        EXPECT_FALSE(strayGone());
    });
    EXPECT_EQ(runProgram(), 0);
}

// An object wider than a float reaches has no centred place: M rings, says
// so, and leaves it where it was, every number finite.
TEST_F(Viewing, CentringAnObjectTooWideForAFloatIsRefused) {
    const float most = std::numeric_limits<float>::max();
    headless::call([&] { addObject(ObjectKind::box, {-most, 1, most, 2}); });
    const int tones = tonesPlayed();
    headless::key('m');
    headless::call([&] {
        const FormObject& o = form().objects.back();
        EXPECT_EQ(o.left, -most);
        EXPECT_EQ(o.right, most);
        EXPECT_TRUE(numbersFit(o));
        EXPECT_STREQ(editor().statusLine.status, "Object is too wide to centre.");
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_GT(tonesPlayed(), tones); // the warning tune
}

TEST_F(Viewing, KCentresTheViewOnThePointer) {
    // Page point (2, 3) of the whole portrait page: window pixel (133, 112).
    float x = 133, y = 112;
    int box = noSelection;
    headless::call([&] {
        const InchRect at = pixelsToInches(editor().view, x, y, 0, 0);
        x = at.left, y = at.top;
        box = addObject(ObjectKind::box, {1, 1, 3, 2});
    });
    moveTo(133, 112);
    headless::key('k');
    headless::call([&] {
        EXPECT_NEAR(x, 2, 0.01);
        EXPECT_NEAR(y, 3, 0.01);
        // The same width and height, with the pointed-at spot in the middle.
        const InchRect& v = editor().view.inches;
        EXPECT_NEAR(v.right - v.left, 8.5, 1e-5);
        EXPECT_NEAR(v.bottom - v.top, 11, 1e-5);
        EXPECT_NEAR((v.left + v.right) / 2, x, 1e-5);
        EXPECT_NEAR((v.top + v.bottom) / 2, y, 1e-5);
        EXPECT_TRUE(pointerAtWindowCentre());
        const Rect p = inchesToPixels(editor().view, {2, 3, 2, 3});
        EXPECT_NEAR(p.left, 282, 1);
        EXPECT_NEAR(p.top, 205, 1);
        EXPECT_FLOAT_EQ(objectAt(box).left, 1);
        expectPixelsFollowTheView(objectAt(box));
        // The top ruler's 2 inches now at the window's middle (281.7 pixels in).
        EXPECT_EQ(pixelAt(351, 34), 11);
        EXPECT_EQ(pixelAt(351, 33), 0);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Viewing, ZDragsARectangleThatBecomesTheView) {
    const struct {
        Point first, second;
    } cases[] = {
        {{100, 100}, {300, 200}},
        {{300, 200}, {100, 100}}, // dragged up and to the left
        {{300, 100}, {100, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.first.x << "," << c.first.y);
        headless::reset();
        int box = noSelection;
        headless::call([&] { box = addObject(ObjectKind::box, {1, 1, 3, 2}); });
        moveTo(c.first.x, c.first.y);
        headless::key('z');
        moveTo(c.second.x, c.second.y);
        headless::call([&] {
            EXPECT_EQ(headless::cursorLimits().left, 70);
            EXPECT_EQ(headless::cursorLimits().bottom, 450);
            // The band in yellow by exclusive-or, on the paper and over a grid dot.
            EXPECT_EQ(pixelAt(sx(155), sy(100)), 14);
            EXPECT_EQ(pixelAt(sx(150), sy(200)), 8 ^ 14);
            EXPECT_EQ(pixelAt(sx(300), sy(155)), 14);
            expectView({0, 0, 8.5f, 11});
        });
        pressAt(c.second.x, c.second.y);
        headless::call([&] {
            // Window pixels 100..300 across and 100..200 down of the whole page.
            expectView(
                {100 * (8.5f / 564), 100 * (11.0f / 410), 300 * (8.5f / 564), 200 * (11.0f / 410)});
            EXPECT_TRUE(pointerAtWindowCentre());
            EXPECT_TRUE(cursorFree());
            EXPECT_FLOAT_EQ(objectAt(box).left, 1);
            expectPixelsFollowTheView(objectAt(box));
            EXPECT_EQ(pixelsOf(objectAt(box)).left, -94); // 187 pixels an inch, from 1.51 inches
            EXPECT_EQ(pixelAt(69, 39), 11);
            EXPECT_EQ(pixelAt(sx(155), sy(100)), 0) << "the band is gone";
        });
        headless::key('f');
        headless::call([&] {
            expectView({0, 0, 8.5f, 11});
            EXPECT_EQ(pixelsOf(objectAt(box)).left, 66);
        });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
    }
}

// Ways to leave the zoom rectangle that change nothing: the screen afterwards
// is the screen before, with no trace of the band.
constexpr Point a = {200, 150}; // the first corner

TEST_F(Viewing, ZoomRectanglesThatChangeNothing) {
    const struct {
        const char* name;
        void (*steps)();
    } cases[] = {
        {"second press on the first corner", [] { pressAt(a.x, a.y); }},
        {"away and back to the first corner",
         [] {
             moveTo(350, 300);
             moveTo(a.x, a.y);
             pressAt(a.x, a.y);
         }},
        {"corners on one row", [] { pressAt(400, a.y); }},
        {"corners in one column", [] { pressAt(a.x, 20); }},
        {"right press", [] { pressAt(350, 300, 2); }},
        {"Esc",
         [] {
             moveTo(350, 300);
             headless::key(keyEscape);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        ScreenShot before;
        headless::call([&] { addObject(ObjectKind::box, {1, 1, 3, 2}); });
        moveTo(a.x, a.y);
        headless::call([&] { before = captureScreen(); });
        headless::key('z');
        c.steps();
        moveTo(a.x, a.y);
        headless::call([&] {
            expectView({0, 0, 8.5f, 11});
            EXPECT_TRUE(cursorFree());
            EXPECT_TRUE(screenMatches("zoom-rect-nothing", before));
        });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
    }
}

// Deep in, the corners of a narrow rectangle can give the same inches: the
// view keeps its width rather than lose it.
TEST_F(Viewing, ZoomRectangleTooFineForTheInchesChangesNothing) {
    const InchRect narrow = {4, 4, 4.000001f, 5}; // two steps of a float at 4 wide
    headless::call([&] { editor().view.inches = narrow; });
    moveTo(100, 100);
    headless::key('z');
    pressAt(101, 300);
    headless::call([&] {
        expectView(narrow);
        EXPECT_TRUE(cursorFree());
    });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

// The main loop relies on every command leaving the port and the cursor as
// it found them.
TEST_F(Viewing, CommandsLeaveThePortAndTheCursorAsTheyFoundThem) {
    const struct {
        const char* name;
        void (*run)(Editor&);
        uint16 buttons = 0; // of the press a zoom rectangle ends with
    } cases[] = {
        {"zoomIn", zoomIn},
        {"zoomOut", zoomOut},
        {"showWholePage", showWholePage},
        {"centreViewAt",
         [](Editor& e) {
             centreViewAt(e, Point{300, 200});
         }},
        {"centreObject", [](Editor& e) { centreObject(e, e.form.lastIndex()); }},
        {"zoomToRect, dragged",
         [](Editor& e) {
             zoomToRect(e, Point{sx(100), sy(100)});
         },
         1},
        {"zoomToRect, cancelled",
         [](Editor& e) {
             zoomToRect(e, Point{sx(100), sy(100)});
         },
         2},
    };
    for (const auto& c : cases) {
        headless::call([&c] {
            if (form().empty()) addObject(ObjectKind::box, {1, 1, 3, 2});
            KitPort resting; // the main loop's, put back for its own check
            kitSavePort(&resting);
            kitMovePort(10, 20);
            kitPortSize(100, 50);
            kitRasterOp(kitOpXor);
            kitPenColour(3);
            kitTextStyle(kitFaceProportional);
            KitPort before;
            kitSavePort(&before);
            const int16 level = kitCursorLevel();
            c.run(editor());
            KitPort after;
            kitSavePort(&after);
            EXPECT_TRUE(kitSamePort(&before, &after)) << c.name;
            EXPECT_EQ(kitCursorLevel(), level) << c.name;
            kitRestorePort(&resting);
        });
        if (c.buttons) pressAt(200, 200, c.buttons); // taken while the rectangle runs
    }
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

} // namespace
