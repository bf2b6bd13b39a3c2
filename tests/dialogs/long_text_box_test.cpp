// The long text box beside the input box it stands for: the same pixels
// while it is open and after it closes, whatever part of a long text the
// field shows; a text far past 78 characters kept whole, after Cancel too;
// the bell when the field is full.
#include <cstdio>
#include <string>

#include "dialogs/dialog_box.h"
#include "dialogs/long_text_box.h"
#include "kit/kit.h"
#include "tests/support/scenario.h"

namespace {

class LongTextBox : public Scenario {};

constexpr Point cancelButton{402, 292};

struct Shots {
    ScreenShot open, closed;
};

// The input box that takes any character, with start and then typed: its
// screen open (after the caret's first blink) and closed by Enter or Cancel.
Shots inputBoxShots(const std::string& start, const std::string& typed, bool cancel) {
    headless::reset();
    Shots shots;
    headless::call([&] {
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%s", start.c_str());
        runDialog(session().dialogs, DialogKind::kindText, "Save project as:", buffer);
    });
    headless::text(typed.c_str());
    headless::wait(1);
    headless::call([&] { shots.open = captureScreen(); });
    if (cancel)
        headless::click(cancelButton.x, cancelButton.y);
    else
        headless::key(keyEnter);
    headless::call([&] { shots.closed = captureScreen(); });
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    return shots;
}

} // namespace

// Each case: what the long box is given and typed, and the input box that
// shows the same last characters, to which both fields scroll alike.
TEST_F(LongTextBox, LooksAsTheInputBoxAndKeepsTheWholeText) {
    const std::string end78(78, 'e');
    const struct {
        const char* what;
        std::string start, typed;
        std::string shortStart, shortTyped; // the input box's
        bool cancel = false;
    } cases[] = {
        {"a short text", "form.rvf", "x", "form.rvf", "x"},
        {"an empty field", "", "", "", ""},
        {"a long start", std::string(300, 's') + end78, "", end78, ""},
        {"long typing", "", std::string(500, 't') + end78, "", end78},
        {"long typing, then Cancel", "", std::string(500, 't') + end78, "", end78, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Shots input = inputBoxShots(c.shortStart, c.shortTyped, c.cancel);
        headless::reset();
        std::string text;
        DialogEnd end = DialogEnd::leftOpen;
        headless::call([&] {
            text = c.start;
            end = runLongTextBox(session().dialogs, "Save project as:", text);
        });
        headless::text(c.typed.c_str());
        headless::wait(1);
        headless::call([&] { EXPECT_TRUE(screenMatches("long-text-box-open", input.open)); });
        if (c.cancel)
            headless::click(cancelButton.x, cancelButton.y);
        else
            headless::key(keyEnter);
        headless::call([&] { EXPECT_TRUE(screenMatches("long-text-box-closed", input.closed)); });
        headless::key(keyEscape);
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(end, c.cancel ? DialogEnd::cancelButton : DialogEnd::enterKey);
        EXPECT_EQ(text, c.start + c.typed) << "the whole text comes back";
    }
}

// The field holds longTextSize - 1 bytes; each character more rings the bell
// and is not taken.
TEST_F(LongTextBox, AFullFieldRingsTheBell) {
    const std::string full(longTextSize - 1, 'f');
    std::string text;
    headless::call([&] {
        text = full.substr(0, 10);
        runLongTextBox(session().dialogs, "Save project as:", text);
    });
    headless::text(full.substr(10).c_str());
    headless::call([] { EXPECT_EQ(bellsRung(), 0); });
    headless::text("xy");
    headless::call([] { EXPECT_EQ(bellsRung(), 2); });
    headless::key(keyEnter);
    headless::key(keyEscape);
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(text, full);
}
