// The objects drawn in bands on several threads against every object drawn
// over the whole window on one: random forms at random zooms, over a window
// of random pixels (an object must change nothing beyond its ink), with the
// fast and the plain kit drawing, from the first object and from one further
// on, with and without a clip of the caller's. The seed is printed;
// ROVAVO_RASTER_SEED=n repeats a run.
#include "editor/banded_redraw.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <vector>

#include "editor/rendering.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "services/port_cover.h"
#include "tests/editor/random_forms.h"
#include "tests/support/random_seed.h"

namespace {

struct Drawing {
    int from = 0;
    bool clipped = false;
    Rect clip{};
};

// Every object from `from` on, one after the other over the whole window.
void drawOneByOne(const Editor& editor, const Drawing& d) {
    for (int i = d.from; i <= editor.form.lastIndex(); ++i)
        drawFormObject(editor.view, editor.form.objects[static_cast<size_t>(i)]);
}

std::vector<uint8> picture(const Editor& editor, const std::vector<uint8>& background,
                           const Drawing& d, int bands) {
    std::copy(background.begin(), background.end(), kitScreenBitmap()->pixels);
    KitPort saved;
    kitSavePort(&saved);
    kitRasterOp(kitOpReplaceTransparent);
    coverRect(editor.view.window);
    if (d.clipped) kitClipRect(&d.clip);
    if (bands == 0)
        drawOneByOne(editor, d);
    else
        drawObjectsInBands(editor.view, editor.form, d.from, bands);
    kitRestorePort(&saved);
    const uint8* p = kitScreenBitmap()->pixels;
    return {p, p + background.size()};
}

} // namespace

TEST(BandedRedraw, BandsOnManyThreadsDrawWhatOneThreadDraws) {
    const unsigned seed = chooseSeed();
    std::cout << "banded redraw seed " << seed << "\n";
    std::mt19937 rng(seed);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<uint8> background(size_t(kitScreenWidth) * kitScreenHeight);
    for (int round = 0; round < 40; ++round) {
        const Editor editor = randomEditor(rng);
        for (auto& p : background)
            p = static_cast<uint8>(any(0, 15));
        Drawing d;
        d.from = any(0, 2) == 0 ? any(0, editor.form.lastIndex() + 1) : 0;
        d.clipped = any(0, 2) == 0;
        d.clip = {static_cast<int16>(any(-20, 300)), static_cast<int16>(any(-20, 200)),
                  static_cast<int16>(any(100, 600)), static_cast<int16>(any(100, 450))};
        const bool plain = any(0, 3) == 0;
        kitRasterReset();
        kitSetReferenceDrawing(plain);
        const std::vector<uint8> one = picture(editor, background, d, 0);
        for (const int bands : {1, 2, 5, redrawBands(), 24}) {
            ASSERT_EQ(picture(editor, background, d, bands), one)
                << "seed " << seed << " round " << round << " bands " << bands << ", "
                << editor.form.objects.size() << " objects from " << d.from
                << (d.clipped ? " clipped" : "") << (plain ? " plain" : "");
        }
    }
    kitRasterReset();
}
