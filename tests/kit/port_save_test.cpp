// Saving and restoring the port: every setting comes back, and the comparison
// the main loop's check relies on notices a change in any one of them.
#include <functional>

#include "tests/kit/raster_fixture.h"

namespace {

// Drives the kit's current port through its setters and checks that a saved copy can bring it
// back. Both tests save, change, compare and restore in that order, and the comparison is made
// before and after the restore, so one that always gave the same answer would fail. The first also
// paints afterwards, to show that the restored settings really steer drawing.
TEST_F(Raster, RestoredPortHasEverySettingBackAndDrawsAsBefore) {
    kitMovePort(10, 20);
    kitPortSize(100, 50);
    KitPort saved;
    kitSavePort(&saved);

    KitBitmap other{8, 8, 1, 4, nullptr};
    // Nothing is drawn while this bitmap is selected, so its null pointer is not needed for
    // pixels. The port has to leave it again before the local goes away.
    kitPortBitmap(&other);
    kitMovePort(300, 300);
    kitPortSize(5, 5);
    const Rect clip = {1, 1, 2, 2};
    kitClipRect(&clip);
    kitMoveTo(3, 3);
    kitPenColour(4);
    kitBackColour(5);
    kitRasterOp(kitOpXorTransparent);
    kitFillPattern(3);
    kitPenSize(4, 4);
    kitPenDash(5);
    kitSetFont(kitFontSys5x8());
    kitTextAlign(2, 3);
    kitTextStyle(kitFaceBold);
    kitTextMode(kitTextTransparent);
    kitTextSize(20, 30);
    EXPECT_FALSE(kitSamePort(kitGetPort(), &saved));

    kitRestorePort(&saved);
    EXPECT_TRUE(kitSamePort(kitGetPort(), &saved));
    const Rect r = {0, 0, 3, 2};
    kitPaintRect(&r); // pen colour 15, solid, replace, at the restored origin
    EXPECT_EQ(count(15), 6);
    // The whole-screen count above gives the number, 3 x 2 = 6; this one gives the place, columns
    // 10..12 and rows 20..21 from the origin (10, 20).
    EXPECT_EQ(count(15, 10, 20, 13, 22), 6);
}

TEST_F(Raster, SamePortNoticesEachSetting) {
    KitBitmap other{8, 8, 1, 4, nullptr};
    const Rect clip = {1, 1, 2, 2};
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"bitmap", [&] { kitPortBitmap(&other); }},
        {"port size", [] { kitPortSize(5, 5); }},
        {"origin", [] { kitMovePort(1, 0); }},
        {"clip", [&] { kitClipRect(&clip); }},
        {"pen position", [] { kitMoveTo(0, 1); }},
        {"pen colour", [] { kitPenColour(3); }},
        {"back colour", [] { kitBackColour(3); }},
        {"raster operation", [] { kitRasterOp(kitOpXor); }},
        {"fill pattern", [] { kitFillPattern(0); }},
        {"pen size", [] { kitPenSize(2, 1); }},
        {"dash", [] { kitPenDash(1); }},
        {"font", [] { kitSetFont(kitFontRomanTriplex()); }},
        {"horizontal alignment", [] { kitTextAlign(1, 0); }},
        {"vertical alignment", [] { kitTextAlign(0, 1); }},
        {"face", [] { kitTextStyle(kitFaceProportional); }},
        {"text mode", [] { kitTextMode(kitTextTransparent); }},
        {"text size", [] { kitTextSize(9, 9); }},
    };
    for (const auto& [what, change] : changes) {
        // Every change starts from a fresh port, so a difference can only come from the one
        // setting named in what.
        kitRasterReset();
        KitPort before;
        kitSavePort(&before);
        change();
        EXPECT_FALSE(kitSamePort(kitGetPort(), &before)) << what;
        kitRestorePort(&before);
        EXPECT_TRUE(kitSamePort(kitGetPort(), &before)) << what;
    }
}

} // namespace
