// The dialog layouts on the 640 x 480 screen, and the screen-port arithmetic
// behind them.
#include <gtest/gtest.h>

#include "dialogs/dialog_layouts.h"
#include "kit/kit.h"

namespace {

// EXPECT, not ASSERT, so one wrong edge doesn't hide the other three; `name` tells which table row
// failed.
void expectRect(const Rect& r, int l, int t, int rr, int b, const char* name) {
    EXPECT_EQ(r.left, l) << name;
    EXPECT_EQ(r.top, t) << name;
    EXPECT_EQ(r.right, rr) << name;
    EXPECT_EQ(r.bottom, b) << name;
}

} // namespace

// Both boxes come out centred: the message box's 172 + 468 and the file box's 188 + 452 each make
// 640, and their tops and bottoms add up to 480.
TEST(DialogLayouts, MessageAndFileBoxesOnTheFullScreen) {
    const Rect port{0, 0, 640, 480};
    const DialogLayout message = computeMessageLayout(&port);
    // Unlike the message layout, which is returned, this one is read back from the shared
    // dialogLayouts.
    computeFileLayout(&port);
    struct Case {
        // A reference, so the file rows look straight into dialogLayouts.
        const Rect& rect;
        int left, top, right, bottom;
        const char* name;
    } cases[] = {
        {message.boxRect, 172, 154, 468, 326, "message box"},
        {message.promptRect, 188, 172, 452, 190, "message prompt"},
        {message.fieldRect, 188, 219, 452, 247, "message field"},
        {message.okRect, 205, 280, 271, 305, "message ok"},
        {message.cancelRect, 369, 280, 435, 305, "message cancel"},
        {message.listRect, 353, 229, 419, 301, "message list"},
        {dialogLayouts.fileLayout.boxRect, 188, 60, 452, 420, "file box"},
        {dialogLayouts.fileLayout.promptRect, 204, 74, 436, 99, "file directory line"},
        {dialogLayouts.fileLayout.fieldRect, 204, 103, 436, 128, "file name field"},
        {dialogLayouts.fileLayout.okRect, 204, 374, 270, 399, "file ok"},
        {dialogLayouts.fileLayout.cancelRect, 370, 374, 436, 399, "file cancel"},
        {dialogLayouts.fileLayout.listRect, 204, 139, 419, 363, "file list"},
    };
    for (const Case& c : cases)
        expectRect(c.rect, c.left, c.top, c.right, c.bottom, c.name);
    // Only after the loop, since the file rows still refer to the shared layout until then.
    resetDialogLayouts();
}

TEST(DialogLayouts, StayOrderedOnATinyScreen) {
    // Far smaller than the 296 by 172 message box of the full screen.
    const Rect port{0, 0, 20, 10};
    const DialogLayout message = computeMessageLayout(&port);
    computeFileLayout(&port);
    const DialogLayout* const layouts[] = {&message, &dialogLayouts.fileLayout};
    for (const DialogLayout* l : layouts)
        for (const Rect* r : {&l->boxRect, &l->promptRect, &l->fieldRect, &l->okRect,
                              &l->cancelRect, &l->listRect}) {
            // Equal edges pass, so a rectangle may shrink to nothing but not turn inside out.
            EXPECT_LE(r->left, r->right);
            EXPECT_LE(r->top, r->bottom);
        }
    resetDialogLayouts();
}
