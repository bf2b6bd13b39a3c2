// The push buttons by their pixels: the outline with open corners, the two
// bevel rings, the pressed look and the way back to the drawn button.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/dialog_box.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

class DialogButton : public ::testing::Test {
  protected:
    void SetUp() override {
        kitRasterReset();
        // A background the button's colours never use, so what it paints shows.
        kitPenColour(4);
        Rect all{0, 0, kitScreenWidth, kitScreenHeight};
        kitFillRect(&all, 1);
    }
    void TearDown() override { kitRasterReset(); }
    static int px(int x, int y) { return kitScreenBitmap()->pixels[y * kitScreenWidth + x]; }
    static std::vector<uint8> screen() {
        const uint8* p = kitScreenBitmap()->pixels;
        return {p, p + kitScreenWidth * kitScreenHeight};
    }
    const Rect button{205, 280, 271, 305};
};

} // namespace

TEST_F(DialogButton, HasOpenCornersBlackOutlineAndTwoRings) {
    drawButton(&button, "Ok");
    struct Case {
        int x, y, colour;
        const char* what;
    } cases[] = {
        {205, 280, 7, "top-left corner: the face fill reaches it"},
        {271, 280, 4, "top-right corner left out"},
        {205, 305, 4, "bottom-left corner left out"},
        {271, 305, 4, "bottom-right corner left out"},
        {230, 280, 8, "outline top"},
        {230, 305, 8, "outline bottom"},
        {205, 290, 8, "outline left"},
        {271, 290, 8, "outline right"},
        {230, 281, 15, "outer ring lit top"},
        {206, 290, 15, "outer ring lit left"},
        {230, 304, 8, "outer ring dark bottom"},
        {270, 290, 8, "outer ring dark right"},
        {230, 282, 15, "inner ring lit top"},
        {207, 290, 15, "inner ring lit left"},
        {230, 303, 8, "inner ring dark bottom"},
        {269, 290, 8, "inner ring dark right"},
        {210, 285, 7, "face"},
        {272, 290, 4, "nothing right of the button"},
        {230, 306, 4, "nothing below the button"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(px(c.x, c.y), c.colour) << c.what;
}

TEST_F(DialogButton, PressedMovesTheFaceAndReleasedRestoresTheButton) {
    drawButton(&button, "Ok");
    const std::vector<uint8> drawn = screen();

    showButtonPressed(&button);
    // The rings are gone, a dark edge shows top and left, and the label sits
    // one pixel right and two down.
    EXPECT_EQ(px(230, 281), 8);
    EXPECT_EQ(px(206, 290), 8);
    EXPECT_EQ(px(230, 304), 7);
    EXPECT_EQ(px(270, 290), 7);
    EXPECT_EQ(px(230, 282), 7);
    int labelPixels = 0;
    for (int y = 285; y < 300; ++y)
        for (int x = 212; x < 265; ++x) {
            uint8 before = drawn[(y - 2) * kitScreenWidth + (x - 1)];
            EXPECT_EQ(px(x, y), before) << x << "," << y;
            labelPixels += before != 7;
        }
    EXPECT_GT(labelPixels, 10) << "the label should be inside the compared area";

    showButtonReleased(&button);
    EXPECT_TRUE(screen() == drawn);
}
