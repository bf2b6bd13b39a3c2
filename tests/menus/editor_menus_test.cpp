// The Edit, View, Text and Database menus chosen as a person chooses them,
// through the real menu tracking on the headless backend: what each item does
// to the form, the view and the page, the Grid box with its answers and its
// Cancel, and the file selector behind Fonts and Open.
#include <cstring>
#include <set>
#include <string>

#include "dialogs/file_selector.h"
#include "editor/form_objects.h"
#include "editor/editor_commands.h"
#include "editor/page_geometry.h"
#include "editor/rendering.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "tests/editor/editor_scenario.h"
#include "tests/menus/menu_script.h"

using namespace menuscript;

namespace {

constexpr Point offEverything = {25, 260};

const FormObject& first() {
    return form().objects.front();
}
const FormObject& last() {
    return form().objects.back();
}

// Two boxes, the second selected, and the stray pixel.
void twoBoxes() {
    addObjectAt(ObjectKind::box, {1, 1, 3, 2});
    form().selected = addObjectAt(ObjectKind::box, {4, 5, 6, 7});
    redrawPage(editor());
    markStray();
}
void twoBoxesNoneSelected() {
    twoBoxes();
    form().selected = noSelection;
}

// A selected box shows its top-left mark: cyan over the black outline.
bool marked(const FormObject& o) {
    const Rect r = pixelsOf(o);
    return pixelAt(r.left + 70, r.top + 40) == (8 ^ 11);
}

void answerGrid(const char* answer, bool ok = true) {
    answerBox("edit.grid", answer, ok);
    moveTo(offEverything);
}

TEST_F(Scenario, EditAndViewItemsDoWhatTheirKeysDo) {
    const struct {
        const char* name;
        const char* command;
        void (*setUp)();
        void (*check)();
        bool drops = false; // the item drags a copy: dragged away and dropped
    } cases[] = {
        {"Delete", "edit.delete", twoBoxes,
         [] {
             EXPECT_EQ(objectCount(), 1);
             EXPECT_EQ(form().selected, 0);
             EXPECT_TRUE(marked(first()));
             EXPECT_TRUE(strayGone());
         }},
        {"Delete with nothing selected", "edit.delete", twoBoxesNoneSelected,
         [] {
             EXPECT_EQ(objectCount(), 2);
             EXPECT_TRUE(strayGone());
         }},
        {"Copy", "edit.copy", twoBoxes,
         [] {
             EXPECT_EQ(objectCount(), 3);
             EXPECT_EQ(form().selected, form().lastIndex());
             EXPECT_NEAR(last().right - last().left, 2, 0.02);
             EXPECT_NEAR(last().bottom - last().top, 2, 0.03);
             EXPECT_TRUE(marked(last()));
             EXPECT_GT(pixelsOf(last()).left, pixelsOf(form().objects[1]).left)
                 << "dropped where it was dragged";
             EXPECT_FALSE(marked(form().objects[1])) << "the original is no longer selected";
         },
         true},
        {"Copy with nothing selected", "edit.copy", twoBoxesNoneSelected,
         [] {
             EXPECT_EQ(objectCount(), 2);
             EXPECT_FALSE(strayGone());
         }},
        {"Clear All", "edit.clearAll", twoBoxes,
         [] {
             EXPECT_TRUE(form().empty());
             EXPECT_EQ(form().selected, noSelection);
             EXPECT_TRUE(strayGone());
             EXPECT_EQ(pixelAt(70 + 66, 40 + 56), 0) << "the first box is gone from the page";
         }},
        {"Deselect All", "edit.deselectAll", twoBoxes,
         [] {
             EXPECT_EQ(form().selected, noSelection);
             EXPECT_FALSE(marked(last()));
             EXPECT_EQ(objectCount(), 2);
             EXPECT_FALSE(strayGone());
         }},
        {"Zoom In", "view.zoomIn", twoBoxes,
         [] {
             expectView({1, 1, 7.5f, 10});
             EXPECT_EQ(pixelsOf(first()).left, 0);
             EXPECT_TRUE(strayGone());
         }},
        {"Zoom Out", "view.zoomOut", twoBoxes,
         [] {
             expectView({-1, -1, 9.5f, 12});
             EXPECT_EQ(pixelsOf(first()).left, 107);
             EXPECT_TRUE(strayGone());
         }},
        {"Redraw", "view.redraw", twoBoxes,
         [] {
             expectView({0, 0, 8.5f, 11});
             EXPECT_TRUE(strayGone());
             EXPECT_TRUE(marked(last()));
         }},
        {"Center Object", "view.centerObject", twoBoxes,
         [] {
             EXPECT_FLOAT_EQ(last().left, 3.25f);
             EXPECT_FLOAT_EQ(last().right, 5.25f);
             EXPECT_FLOAT_EQ(last().top, 5);
             EXPECT_FLOAT_EQ(first().left, 1) << "only the selection moves";
             EXPECT_TRUE(marked(last()));
             EXPECT_TRUE(strayGone());
         }},
        {"Center Object with nothing selected", "view.centerObject", twoBoxesNoneSelected,
         [] {
             EXPECT_FLOAT_EQ(last().left, 4);
             EXPECT_TRUE(strayGone());
         }},
        {"Normal Page", "view.normalPage",
         [] {
             twoBoxes();
             editor().view.inches = {2, 3, 4, 5};
         },
         [] {
             expectView({0, 0, 8.5f, 11});
             EXPECT_EQ(pixelsOf(first()).left, 66);
             EXPECT_TRUE(strayGone());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        layout();
        moveTo(offEverything);
        headless::call(c.setUp);
        choose(c.command);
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

// Items the bar shows dimmed cannot be chosen; run by name all the same,
// each changes nothing and draws nothing. Every other command can be chosen.
// A name the table lacks has no command at all.
TEST_F(Scenario, DimmedAndUnknownItemsDoNothing) {
    for (const char* unknown : {"edit.9", "view.5", "view.-1", "database.1", "", "View.zoomIn"})
        EXPECT_EQ(commandNamed(unknown), nullptr) << unknown;
    const std::set<std::string> dimmed = {
        "file.openProject", "file.saveProject", "file.saveProjectAs", "file.readPcx", "edit.shade",
        "text.bold", "text.underline", "text.italic",
        // The undo, redo and print keys, which only a project has.
        "project.undo", "project.redo", "project.redoShifted", "project.print"};
    headless::call([&] {
        twoBoxes();
        const ScreenShot before = captureScreen();
        CommandContext context = session().commands();
        for (const std::string& name : dimmed) {
            const Command* c = commandNamed(name);
            ASSERT_NE(c, nullptr) << name;
            EXPECT_FALSE(commandEnabled(*c, context)) << name;
            EXPECT_EQ(runCommand(*c, context), CommandResult::carryOn) << name;
            EXPECT_EQ(objectCount(), 2) << name;
            EXPECT_EQ(form().selected, form().lastIndex()) << name;
            expectView({0, 0, 8.5f, 11});
            EXPECT_TRUE(screenMatches("dimmed-item", before)) << name;
        }
        for (const Command& c : commandTable()) {
            if (!dimmed.contains(c.name)) {
                EXPECT_TRUE(commandEnabled(c, context)) << c.name;
            }
        }
    });
    EXPECT_EQ(runProgram(), 0);
}

TEST_F(Scenario, GridAnswersSetTheSpacing) {
    const struct {
        const char* answer;
        int16 spacing;
        bool hidden;
    } cases[] = {
        {"20", 20, false}, {"2", 2, false},         {"0", 0, true},
        {"", 0, true},     {"40000", -25536, true}, // cut to 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
        headless::reset();
        layout();
        answerGrid(c.answer);
        headless::call([&] {
            EXPECT_EQ(editor().grid.spacing, c.spacing);
            EXPECT_EQ(editor().grid.hidden, c.hidden);
            EXPECT_STREQ(editor().gridAnswer, c.answer);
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
            EXPECT_FALSE(editor().grid.hidden);
            EXPECT_EQ(pixelAt(70, 40), c.spacing >= 3 ? 8 : 0);
            ASSERT_FALSE(form().empty());
            const bool snaps = c.spacing > 0;
            const int16 step = snaps ? c.spacing : 1;
            auto snapped = [&](int16 v) {
                return static_cast<int16>((v + step / 2) / step * step);
            };
            EXPECT_EQ(pixelsOf(last()).left, snaps ? snapped(33) : 33);
            EXPECT_EQ(pixelsOf(last()).bottom, snaps ? snapped(89) : 89);
        });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
    }
}

TEST_F(Scenario, GridBoxShowsTheLastAnswer) {
    layout();
    answerGrid("20");
    // Enter alone takes what the box shows.
    choose("edit.grid");
    headless::key(keyEnter);
    moveTo(offEverything);
    headless::call([] {
        EXPECT_EQ(editor().grid.spacing, 20);
        EXPECT_STREQ(editor().gridAnswer, "20");
    });
    // Typed on after it: the box held "20".
    choose("edit.grid");
    headless::text("5");
    headless::key(keyEnter);
    moveTo(offEverything);
    headless::call([] { EXPECT_EQ(editor().grid.spacing, 205); });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(headless::finished());
}

TEST_F(Scenario, GridCancelChangesNothing) {
    const struct {
        const char* first; // answered with Ok before, nullptr for none
        int16 spacing;
        bool hidden;
        const char* remembered;
    } cases[] = {{nullptr, 10, false, "10"}, {"0", 0, true, "0"}, {"7", 7, false, "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        headless::reset();
        layout();
        if (c.first) answerGrid(c.first);
        ScreenShot before;
        headless::call([&] { before = captureScreen(); });
        answerGrid("35", false);
        headless::call([&] {
            EXPECT_EQ(editor().grid.spacing, c.spacing);
            EXPECT_EQ(editor().grid.hidden, c.hidden);
            EXPECT_STREQ(editor().gridAnswer, c.remembered);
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
        const char* command;
        const char* pattern;
        char (Editor::*buffer)[256];
    } cases[] = {{"text.fonts", "*.fnt", &Editor::fontSearchPattern},
                 {"database.open", "*.dbf", &Editor::dataSearchPattern}};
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
        choose(c.command);
        // Taken while the selector waits: its box is up, and the buffer it
        // was given ends with the pattern (it may put the directory first).
        headless::call([&] {
            looked = true;
            const Point inBox = {static_cast<int16>(box.boxRect.left + 10),
                                 static_cast<int16>(box.boxRect.top + 7)};
            EXPECT_EQ(pixelAt(inBox.x, inBox.y), screenLook.colours.fillColour);
            const std::string buffer = editor().*c.buffer;
            ASSERT_GE(buffer.size(), std::strlen(c.pattern));
            EXPECT_EQ(buffer.substr(buffer.size() - std::strlen(c.pattern)), c.pattern);
        });
        clickAt(centre(box.cancelRect));
        moveTo(offEverything);
        headless::call([&] {
            EXPECT_TRUE(screenMatches("file-selector-cancelled", before));
            EXPECT_EQ(objectCount(), 2);
            EXPECT_EQ(editor().style.font, 0);
            expectView({0, 0, 8.5f, 11});
            EXPECT_EQ(editor().grid.spacing, 10);
        });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(headless::finished());
        EXPECT_TRUE(looked);
    }
}

} // namespace
