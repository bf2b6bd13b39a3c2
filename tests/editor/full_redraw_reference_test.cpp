// The whole page redrawn with the kit's fast stroke text and ovals against the
// same redraw drawn the plain way (kitSetReferenceDrawing): random forms of
// every kind, line style, fill and text face, at random zooms and places of
// the view, with and without the grid and a selection. The seed is printed;
// ROVAVO_RASTER_SEED=n repeats a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <vector>

#include "editor/editor_state.h"
#include "editor/rendering.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "tests/editor/random_forms.h"
#include "tests/support/random_seed.h"

TEST(FullRedraw, FastTextAndOvalsDrawTheSamePageAsThePlainWay) {
    const unsigned seed = chooseSeed();
    std::cout << "full redraw seed " << seed << "\n";
    std::mt19937 rng(seed);
    const int n = kitScreenWidth * kitScreenHeight;
    for (int round = 0; round < 60; ++round) {
        Editor editor = randomEditor(rng);
        std::vector<uint8> pictures[2];
        for (int pass = 0; pass < 2; ++pass) {
            kitRasterReset();
            kitSetReferenceDrawing(pass == 1);
            // Twice: the second redraw draws from what the first left in the caches
            // (the whole window: redrawPage would find its picture on screen).
            redrawPage(editor);
            redrawWholePage(editor);
            pictures[pass].assign(kitScreenBitmap()->pixels, kitScreenBitmap()->pixels + n);
        }
        kitRasterReset();
        const InchRect& v = editor.view.inches;
        ASSERT_EQ(pictures[0], pictures[1])
            << "seed " << seed << " round " << round << ": " << editor.form.objects.size()
            << " objects, view " << v.left << "," << v.top << " to " << v.right << "," << v.bottom;
    }
}
