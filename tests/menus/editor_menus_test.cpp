// The Edit, View, Text and Database menus chosen as a person chooses them,
// through the real menu tracking on the headless backend: what each item does
// to the form, the view and the page, the Grid box with its answers and its
// Cancel, and the file selector behind Fonts and Open.
#include <cstring>
#include <string>

#include "dialogs/file_selector.h"
#include "editor/form_objects.h"
#include "editor/menu_commands.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "tests/editor/editor_scenario.h"
#include "tests/menus/menu_script.h"

using namespace menuscript;

namespace {

constexpr int editMenu = 2, viewMenu = 3, textMenu = 4, databaseMenu = 5;
constexpr uint16 enter = 13;
constexpr Point offEverything = {25, 260};

int objectCount() {
    int n = 0;
    for (const FormObject* o = objectHead; o; o = o->next)
        ++n;
    return n;
}

// Two boxes, the second selected, and the stray pixel.
void twoBoxes() {
    addObjectAt(kindBox, {1, 1, 3, 2});
    selectedObject = addObjectAt(kindBox, {4, 5, 6, 7});
    redrawPage(objectHead);
    markStray();
}
void twoBoxesNoneSelected() {
    twoBoxes();
    selectedObject = nullptr;
}

// A selected box shows its top-left mark: cyan over the black outline.
bool marked(const FormObject* o) {
    return pixelAt(o->pixLeft + 70, o->pixTop + 40) == (8 ^ 11);
}

void answerGrid(const char* answer, bool ok = true) {
    answerBox(editMenu, 2, answer, ok);
    moveTo(offEverything);
}

TEST_F(Scenario, EditAndViewItemsDoWhatTheirKeysDo) {
    const struct {
        const char* name;
        int menu, item;
        void (*setUp)();
        void (*check)();
        bool drops = false; // the item drags a copy: dragged away and dropped
    } cases[] = {
        {"Delete", editMenu, 0, twoBoxes,
         [] {
             EXPECT_EQ(objectCount(), 1);
             EXPECT_EQ(selectedObject, objectHead);
             EXPECT_TRUE(marked(objectHead));
             EXPECT_TRUE(strayGone());
         }},
        {"Delete with nothing selected", editMenu, 0, twoBoxesNoneSelected,
         [] {
             EXPECT_EQ(objectCount(), 2);
             EXPECT_TRUE(strayGone());
         }},
        {"Copy", editMenu, 1, twoBoxes,
         [] {
             EXPECT_EQ(objectCount(), 3);
             EXPECT_EQ(selectedObject, objectTail);
             EXPECT_NEAR(objectTail->right - objectTail->left, 2, 0.02);
             EXPECT_NEAR(objectTail->bottom - objectTail->top, 2, 0.03);
             EXPECT_TRUE(marked(objectTail));
             EXPECT_GT(objectTail->pixLeft, objectHead->next->pixLeft)
                 << "dropped where it was dragged";
             EXPECT_FALSE(marked(objectHead->next)) << "the original is no longer selected";
         },
         true},
        {"Copy with nothing selected", editMenu, 1, twoBoxesNoneSelected,
         [] {
             EXPECT_EQ(objectCount(), 2);
             EXPECT_FALSE(strayGone());
         }},
        {"Clear All", editMenu, 3, twoBoxes,
         [] {
             EXPECT_EQ(objectHead, nullptr);
             EXPECT_EQ(selectedObject, nullptr);
             EXPECT_TRUE(strayGone());
             EXPECT_EQ(pixelAt(70 + 66, 40 + 56), 0) << "the first box is gone from the page";
         }},
        {"Deselect All", editMenu, 4, twoBoxes,
         [] {
             EXPECT_EQ(selectedObject, nullptr);
             EXPECT_FALSE(marked(objectTail));
             EXPECT_EQ(objectCount(), 2);
             EXPECT_FALSE(strayGone());
         }},
        {"Zoom In", viewMenu, 0, twoBoxes,
         [] {
             expectView({1, 1, 7.5f, 10});
             EXPECT_EQ(objectHead->pixLeft, 0);
             EXPECT_TRUE(strayGone());
         }},
        {"Zoom Out", viewMenu, 1, twoBoxes,
         [] {
             expectView({-1, -1, 9.5f, 12});
             EXPECT_EQ(objectHead->pixLeft, 107);
             EXPECT_TRUE(strayGone());
         }},
        {"Redraw", viewMenu, 2, twoBoxes,
         [] {
             expectView({0, 0, 8.5f, 11});
             EXPECT_TRUE(strayGone());
             EXPECT_TRUE(marked(objectTail));
         }},
        {"Center Object", viewMenu, 3, twoBoxes,
         [] {
             EXPECT_FLOAT_EQ(objectTail->left, 3.25f);
             EXPECT_FLOAT_EQ(objectTail->right, 5.25f);
             EXPECT_FLOAT_EQ(objectTail->top, 5);
             EXPECT_FLOAT_EQ(objectHead->left, 1) << "only the selection moves";
             EXPECT_TRUE(marked(objectTail));
             EXPECT_TRUE(strayGone());
         }},
        {"Center Object with nothing selected", viewMenu, 3, twoBoxesNoneSelected,
         [] {
             EXPECT_FLOAT_EQ(objectTail->left, 4);
             EXPECT_TRUE(strayGone());
         }},
        {"Normal Page", viewMenu, 4,
         [] {
             twoBoxes();
             viewRect = {2, 3, 4, 5};
             refreshPixelRects();
         },
         [] {
             expectView({0, 0, 8.5f, 11});
             EXPECT_EQ(objectHead->pixLeft, 66);
             EXPECT_TRUE(strayGone());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        layout();
        moveTo(offEverything);
        headless::call(c.setUp);
        choose(c.menu, c.item);
        if (c.drops) {
            headless::move(500, 380);
            headless::press();
            headless::release();
        }
        moveTo(offEverything);
        headless::call(c.check);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
    }
}

// Items the bar shows dimmed cannot be chosen, and items past the end do not
// exist; a handler given one changes nothing and draws nothing.
TEST_F(Scenario, DimmedAndUnknownItemsDoNothing) {
    const struct {
        void (*handler)(int16);
        int16 item;
    } cases[] = {
        {editCommand, 5}, {editCommand, 9}, {viewCommand, 5},     {viewCommand, -1},
        {textCommand, 1}, {textCommand, 3}, {databaseCommand, 1},
    };
    headless::call([&] {
        twoBoxes();
        const ScreenShot before = captureScreen();
        for (const auto& c : cases) {
            c.handler(c.item);
            EXPECT_EQ(objectCount(), 2) << c.item;
            EXPECT_EQ(selectedObject, objectTail) << c.item;
            expectView({0, 0, 8.5f, 11});
            EXPECT_TRUE(screenMatches("dimmed-item", before)) << c.item;
        }
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Scenario, GridAnswersSetTheSpacing) {
    const struct {
        const char* answer;
        int16 spacing, hidden;
    } cases[] = {
        {"20", 20, 0}, {"2", 2, 0}, {"0", 0, 1}, {"", 0, 1}, {"40000", -25536, 1}, // cut to 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
        headless::reset();
        layout();
        answerGrid(c.answer);
        headless::call([&] {
            EXPECT_EQ(gridSpacing, c.spacing);
            EXPECT_EQ(gridHidden, c.hidden);
            EXPECT_STREQ(gridAnswer, c.answer);
            // Dots every 20 pixels for 20; none below a spacing of 3.
            EXPECT_EQ(pixelAt(70, 40), c.spacing >= 3 ? 8 : 0);
            EXPECT_EQ(pixelAt(90, 60), c.spacing >= 3 ? 8 : 0);
            EXPECT_EQ(pixelAt(80, 50), 0);
        });
        // Shown again with G, a spacing of 0 or less neither draws dots nor snaps.
        if (c.hidden) headless::key('g');
        headless::click(70 + 33, 40 + 47);
        headless::click(70 + 71, 40 + 89);
        moveTo(offEverything);
        headless::call([&] {
            EXPECT_EQ(gridHidden, 0);
            EXPECT_EQ(pixelAt(70, 40), c.spacing >= 3 ? 8 : 0);
            ASSERT_NE(objectTail, nullptr);
            const bool snaps = c.spacing > 0;
            const int16 step = snaps ? c.spacing : 1;
            auto snapped = [&](int16 v) {
                return static_cast<int16>((v + step / 2) / step * step);
            };
            EXPECT_EQ(objectTail->pixLeft, snaps ? snapped(33) : 33);
            EXPECT_EQ(objectTail->pixBottom, snaps ? snapped(89) : 89);
        });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
    }
}

TEST_F(Scenario, GridBoxShowsTheLastAnswer) {
    layout();
    answerGrid("20");
    // Enter alone takes what the box shows.
    choose(editMenu, 2);
    headless::key(enter);
    moveTo(offEverything);
    headless::call([] {
        EXPECT_EQ(gridSpacing, 20);
        EXPECT_STREQ(gridAnswer, "20");
    });
    // Typed on after it: the box held "20".
    choose(editMenu, 2);
    headless::text("5");
    headless::key(enter);
    moveTo(offEverything);
    headless::call([] { EXPECT_EQ(gridSpacing, 205); });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, GridCancelChangesNothing) {
    const struct {
        const char* first; // answered with Ok before, nullptr for none
        int16 spacing, hidden;
        const char* remembered;
    } cases[] = {{nullptr, 10, 0, "10"}, {"0", 0, 1, "0"}, {"7", 7, 0, "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        headless::reset();
        layout();
        if (c.first) answerGrid(c.first);
        ScreenShot before;
        headless::call([&] { before = captureScreen(); });
        answerGrid("35", false);
        headless::call([&] {
            EXPECT_EQ(gridSpacing, c.spacing);
            EXPECT_EQ(gridHidden, c.hidden);
            EXPECT_STREQ(gridAnswer, c.remembered);
            EXPECT_TRUE(screenMatches("grid-cancelled", before));
        });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
    }
}

// The file selector's box and buttons (learnt from a booted program).
const DialogLayout& fileBox() {
    static const DialogLayout l = [] {
        headless::reset();
        bootProgram();
        const DialogLayout f = dialogLayouts.fileLayout;
        headless::reset();
        return f;
    }();
    return l;
}

// Fonts and Open hand their pattern to the file selector; cancelled, the
// screen and the form are as they were.
TEST_F(Scenario, FontsAndOpenShowTheFileSelectorAndChangeNothing) {
    const struct {
        int menu;
        const char* pattern;
        const char* buffer;
    } cases[] = {{textMenu, "*.fnt", fontPattern}, {databaseMenu, "*.dbf", dataPattern}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const DialogLayout box = fileBox();
        headless::reset();
        layout();
        ScreenShot before;
        bool looked = false;
        headless::call([] { twoBoxes(); });
        moveTo(offEverything);
        headless::call([&] { before = captureScreen(); });
        choose(c.menu, 0);
        // Taken while the selector waits: its box is up, and the buffer it
        // was given ends with the pattern (it may put the directory first).
        headless::call([&] {
            looked = true;
            const Point inBox = {static_cast<int16>(box.boxRect.left + 10),
                                 static_cast<int16>(box.boxRect.top + 7)};
            EXPECT_EQ(pixelAt(inBox.x, inBox.y), screenLook.colours.fillColour);
            const std::string buffer = c.buffer;
            ASSERT_GE(buffer.size(), std::strlen(c.pattern));
            EXPECT_EQ(buffer.substr(buffer.size() - std::strlen(c.pattern)), c.pattern);
        });
        clickAt(centre(box.cancelRect));
        moveTo(offEverything);
        headless::call([&] {
            EXPECT_TRUE(screenMatches("file-selector-cancelled", before));
            EXPECT_EQ(objectCount(), 2);
            EXPECT_EQ(currentFont, 0);
            expectView({0, 0, 8.5f, 11});
            EXPECT_EQ(gridSpacing, 10);
        });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
        EXPECT_TRUE(looked);
    }
}

} // namespace
