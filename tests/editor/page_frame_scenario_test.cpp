// The page frame and its rulers, the orientation cell, the grid, the
// coordinate field and the cross-hair as they appear on the screen.
#include "tests/editor/editor_scenario.h"

#include <cstdio>

#include "editor/page_frame.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "kit/kit.h"
#include "services/screen_regions.h"
#include "tests/menus/menu_script.h"

namespace {

using PageFrame = EditorScenario;

// Draws `text` as the editor's labels and fields are drawn, on a blank
// patch, and says whether the screen shows the same pixels in `area`.
::testing::AssertionResult showsText(const char* name, const Rect& area, const KitFont* font,
                                     int16 x, int16 y, const char* text, int16 colour, int16 ground,
                                     int16 alignV = 0) {
    const ScreenShot actual = captureScreen();
    KitPort saved;
    kitSavePort(&saved);
    kitMovePort(0, 0);
    kitPortSize(640, 480);
    kitRasterOp(kitOpReplace);
    kitPenColour(ground);
    const Rect patch = {area.left, area.top, static_cast<int16>(area.right + 1),
                        static_cast<int16>(area.bottom + 1)};
    kitFillRect(&patch, 1);
    kitSetFont(font);
    kitTextAlign(0, alignV);
    kitPenColour(colour);
    kitBackColour(ground);
    kitRasterOp(kitOpReplaceTransparent);
    kitMoveTo(x, y);
    kitDrawText(text);
    const ScreenShot expected = captureScreen();
    kitRestorePort(&saved);
    // Put the program's screen back for the steps that follow.
    KitBitmap* b = kitScreenBitmap();
    std::copy(actual.pixels.begin(), actual.pixels.end(), b->pixels);
    for (int py = area.top; py <= area.bottom; ++py)
        for (int px = area.left; px <= area.right; ++px)
            if (actual.at(px, py) != expected.at(px, py))
                return ::testing::AssertionFailure()
                       << name << ": \"" << text << "\" differs at (" << px << ", " << py << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(PageFrame, WholePortraitPage) {
    headless::call([&] {
        // The outline one pixel outside the window, in cyan.
        for (const Point p : {Point{69, 39}, Point{635, 39}, Point{69, 451}, Point{635, 451},
                              Point{300, 39}, Point{69, 300}})
            EXPECT_EQ(pixelAt(p.x, p.y), 11) << p.x << "," << p.y;
        EXPECT_EQ(pixelAt(70, 40), 8); // the first grid dot
        EXPECT_EQ(pixelAt(71, 40), 0);
        // Top ruler: 66.35 pixels an inch; whole inches 6 long, halves 3.
        const struct {
            int16 x, length;
        } top[] = {{70, 6},  {103, 3}, {136, 6},
                   {169, 3}, {600, 6}, {634, 3}}; // 8.5 inches falls on the right edge
        for (const auto& t : top) {
            EXPECT_EQ(pixelAt(t.x, 39 - t.length + 1), 11) << t.x;
            EXPECT_EQ(pixelAt(t.x, 39 - t.length), 0) << t.x;
        }
        // Left ruler: 37.27 pixels an inch.
        const struct { int16 y, length; } left[] = {{40, 6}, {58, 3}, {77, 6}, {450, 6}};
        for (const auto& l : left) {
            EXPECT_EQ(pixelAt(69 - l.length + 1, l.y), 11) << l.y;
            EXPECT_EQ(pixelAt(69 - l.length, l.y), 0) << l.y;
        }
        EXPECT_TRUE(showsText("top 1", {133, 22, 142, 31}, kitFontSys5x8(), 135, 30, "1", 11, 0));
        EXPECT_TRUE(
            showsText("left 10", {51, 404, 62, 416}, kitFontSys5x8(), 54, 414, "10", 11, 0));
        EXPECT_TRUE(showsText("mode", {0, 460, 49, 479}, nullptr, 1, 466, "MODE:P", 15, 0, 3));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(PageFrame, RulersAfterOneZoomStepStopAtThePageEdges) {
    headless::call([&] {
        editor().view.inches = {-1, -1, 9.5f, 12};
        drawPageFrame(editor());
        // Top: 53.71 pixels an inch from -1; 0 at 123 and 8.5 at 580, nothing beyond.
        EXPECT_EQ(pixelAt(123, 34), 11);
        EXPECT_EQ(pixelAt(580, 37), 11);
        EXPECT_EQ(pixelAt(580, 36), 0);
        EXPECT_EQ(pixelAt(607, 38), 0); // 9 inches: off the page
        EXPECT_EQ(pixelAt(96, 38), 0);  // -0.5 inches
        EXPECT_EQ(pixelAt(70, 38), 0);  // -1 inches
        EXPECT_TRUE(showsText("top 8", {549, 22, 560, 31}, kitFontSys5x8(), 552, 30, "8", 11, 0));
        // Left: 31.54 pixels an inch from -1; 0 at 71 and 11 at 418.
        EXPECT_EQ(pixelAt(64, 71), 11);
        EXPECT_EQ(pixelAt(64, 418), 11);
        EXPECT_EQ(pixelAt(66, 434), 0); // 11.5 inches
        EXPECT_EQ(pixelAt(66, 40), 0);
        EXPECT_TRUE(
            showsText("left 11", {51, 410, 62, 422}, kitFontSys5x8(), 54, 420, "11", 11, 0));
        // The outline is still the window's.
        EXPECT_EQ(pixelAt(69, 39), 11);
        EXPECT_EQ(pixelAt(635, 451), 11);
    });
    EXPECT_EQ(runProgram(), 0);
}

// Page Setup draws the frame after a dialog and its pull-down, which leave
// proportional spacing on; the rulers and the mode cell must not move.
TEST_F(PageFrame, PageSetupAfterTheMenuDrawsTheSameFrame) {
    menuscript::layout();
    ScreenShot before;
    headless::call([&] { before = captureScreen(); });
    menuscript::choose("file.pageSetup");
    headless::key(keyBackspace);
    headless::text("2");
    headless::key(keyEnter);
    headless::move(25, 260);
    headless::call([&] {
        EXPECT_EQ(kitGetPort()->font, nullptr);
        EXPECT_TRUE(screenMatches("page-setup-top-ruler", before, Rect{65, 23, 639, 39}));
        EXPECT_TRUE(screenMatches("page-setup-left-ruler", before, Rect{53, 35, 69, 455}));
        EXPECT_TRUE(screenMatches("page-setup-mode", before, Rect{0, 460, 49, 479}));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(PageFrame, StatusAndCoordinatesLookTheSameAfterAPullDown) {
    menuscript::layout();
    ScreenShot before;
    pressAt(100, 100);
    pressAt(150, 150); // "Ready..."
    headless::move(352, 245);
    headless::call([&] { before = captureScreen(); });
    menuscript::choose(2, 6); // Edit, let go under the last item: nothing chosen
    pressAt(200, 200);
    pressAt(250, 250);
    headless::move(352, 245);
    headless::call([&] {
        EXPECT_STREQ(editor().statusLine.status, "Ready...");
        EXPECT_TRUE(screenMatches("status-after-pull-down", before, screenLook.regions.statusRect));
        EXPECT_TRUE(
            screenMatches("coordinates-after-pull-down", before, screenLook.regions.coordRect));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(PageFrame, Landscape) {
    headless::call([&] {
        changeOrientation(editor(), Orientation::landscape);
        drawPageFrame(editor());
        EXPECT_EQ(pageInches(form().orientation).right, 11.0f);
        EXPECT_EQ(pageInches(form().orientation).bottom, 8.5f);
        EXPECT_EQ(editor().view.inches.right, 11.0f);
        EXPECT_TRUE(showsText("mode", {0, 460, 49, 479}, nullptr, 1, 466, "MODE:L", 15, 0, 3));
        // 51.27 pixels an inch across: 10 inches at 582; 48.24 down: 8 at 425.
        EXPECT_EQ(pixelAt(582, 34), 11);
        EXPECT_EQ(pixelAt(64, 425), 11);
        EXPECT_EQ(pixelAt(67, 450), 11); // 8.5 inches, on the bottom edge
        EXPECT_EQ(pixelAt(66, 450), 0);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(PageFrame, OrientationIsRefusedWithObjects) {
    pressAt(10, 10);
    pressAt(50, 50);
    headless::call([&] {
        const int bells = bellsRung();
        changeOrientation(editor(), Orientation::landscape);
        EXPECT_EQ(bellsRung(), bells + 1);
        EXPECT_EQ(form().orientation, Orientation::portrait);
        EXPECT_EQ(pageInches(form().orientation).right, 8.5f);
    });
    EXPECT_EQ(runProgram(), 0);
}

// The form's model changes only the model: deleting the selection and
// changing (or being refused) the orientation leave the screen and the
// speaker alone; the commands that call them draw.
TEST_F(PageFrame, TheModelDrawsNothing) {
    headless::call([&] {
        const int bells = bellsRung();
        const ScreenShot before = captureScreen();
        EXPECT_TRUE(setOrientation(form(), editor().view, Orientation::landscape));
        EXPECT_EQ(pageInches(form().orientation).right, 11.0f);
        addObjectAt(ObjectKind::box, {1, 1, 2, 2});
        form().selected = addObjectAt(ObjectKind::box, {3, 3, 4, 4});
        EXPECT_FALSE(setOrientation(form(), editor().view, Orientation::portrait));
        EXPECT_EQ(form().orientation, Orientation::landscape);
        EXPECT_TRUE(deleteSelected(form()));
        EXPECT_EQ(form().selected, form().lastIndex());
        EXPECT_TRUE(deleteSelected(form()));
        EXPECT_FALSE(deleteSelected(form()));
        EXPECT_EQ(bellsRung(), bells);
        EXPECT_TRUE(screenMatches("model-draws-nothing", before));
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(PageFrame, GridKeyHidesAndShowsTheDots) {
    headless::key('g');
    headless::call([&] {
        EXPECT_TRUE(editor().grid.hidden);
        EXPECT_EQ(pixelAt(170, 140), 0);
    });
    headless::key('G');
    headless::call([&] { EXPECT_EQ(pixelAt(170, 140), 8); });
    headless::call([&] {
        for (int16 spacing : {2, 0, -5}) {
            editor().grid.spacing = spacing;
            redrawPage(editor());
            EXPECT_EQ(pixelAt(170, 140), 0) << spacing;
            EXPECT_EQ(pixelAt(70, 40), 0) << spacing;
        }
        editor().grid.spacing = 3;
        redrawPage(editor());
        EXPECT_EQ(pixelAt(73, 43), 8);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(PageFrame, CoordinateFieldFollowsThePointer) {
    headless::move(352, 245);
    headless::call([&] {
        EXPECT_STREQ(editor().statusLine.coordinates, "x:4.25, y:5.50");
        EXPECT_TRUE(showsText("coordinates", {500, 460, 639, 479}, nullptr, 502, 472,
                              "x:4.25, y:5.50", 8, 0));
    });
    headless::move(70, 40);
    headless::call([&] { EXPECT_STREQ(editor().statusLine.coordinates, "x:0.00, y:0.00"); });
    headless::move(300, 455); // below the page window
    headless::call([&] {
        EXPECT_STREQ(editor().statusLine.coordinates, "");
        for (int16 y = 460; y < 480; ++y)
            for (int16 x = 500; x < 640; ++x)
                ASSERT_EQ(pixelAt(x, y), 0) << x << "," << y;
    });
    EXPECT_EQ(runProgram(), 0);
}

// The cross-hair's two marks for a pointer at (x, y), by exclusive-or over paper.
bool ticksShown(int16 x, int16 y) {
    return pixelAt(71, y) == 14 && pixelAt(77, y) == 14 && pixelAt(78, y) == 0 &&
           pixelAt(x, 41) == 14 && pixelAt(x, 47) == 14 && pixelAt(x, 48) == 0;
}

TEST_F(PageFrame, CrosshairFollowsAndLeavesWithThePointer) {
    headless::move(305, 205);
    headless::call([&] { EXPECT_TRUE(ticksShown(305, 205)); });
    headless::move(315, 215);
    headless::call([&] {
        EXPECT_TRUE(ticksShown(315, 215));
        EXPECT_EQ(pixelAt(73, 205), 0); // the old marks are gone
        EXPECT_EQ(pixelAt(305, 43), 0);
    });
    headless::key('h'); // full lines across the window, in cyan
    headless::move(325, 225);
    headless::call([&] {
        EXPECT_FALSE(editor().crossTicks);
        EXPECT_EQ(pixelAt(71, 215), 0);
        EXPECT_EQ(pixelAt(600, 225), 11);
        EXPECT_EQ(pixelAt(325, 400), 11);
        EXPECT_EQ(pixelAt(600, 226), 0);
    });
    headless::move(20, 20); // off the page: no cross-hair
    headless::call([&] {
        EXPECT_EQ(pixelAt(600, 225), 0);
        EXPECT_EQ(pixelAt(325, 400), 0);
        moveCrosshair(editor(), {20, 20}); // the same point again draws nothing
        EXPECT_EQ(pixelAt(600, 225), 0);
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(PageFrame, StatusLineIsCutAtItsEdge) {
    headless::call([&] {
        showStatus(editor().statusLine,
                   "A very long message that goes on and on well past the right edge of the "
                   "status line");
        for (int16 y = 460; y < 480; ++y)
            EXPECT_EQ(pixelAt(502, y), 0) << y;
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(PageFrame, WarningTunePlaysThreeTones) {
    headless::call([&] {
        const int before = tonesPlayed();
        const uint32 start = headless::millis();
        warningTune();
        EXPECT_EQ(tonesPlayed(), before + 3);
        EXPECT_EQ(headless::toneFrequency(), 0);
        // Three waits of 100 ticks at 18.2 a second.
        EXPECT_GE(headless::millis() - start, 3u * 100 * 10000 / 182 - 60);
    });
    EXPECT_EQ(runProgram(), 0);
}

} // namespace
