// Redrawing only what changed, against redrawing the whole window: random
// forms in random views, random edits as the program makes them (moves,
// deletes, bringing to the front, new objects drawn over the page, resizes,
// other selections, copies, remains of boxes over the window), and after each
// the screen must be what the whole redraw leaves, pixel for pixel. Then the
// same edits made by a person in the running program, with and without
// partial redraws, must show the same screens.
#include "tests/editor/editor_scenario.h"

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "editor/move_copy.h"
#include "editor/rendering.h"
#include "editor/selection.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "services/port_cover.h"

namespace {

using PartialRedraw = EditorScenario;
using Rng = std::mt19937;

int below(Rng& rng, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}
float between(Rng& rng, float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(rng);
}

// Mostly on the page, some partly or far outside it, some with their corners
// the wrong way round; now and then not a number at all.
float coordinate(Rng& rng, float extent) {
    switch (below(rng, 40)) {
    case 0:
        return between(rng, -3000.0f, 3000.0f);
    case 1:
        return std::numeric_limits<float>::quiet_NaN();
    case 2:
    case 3:
        return between(rng, -2.0f, extent + 2.0f);
    default:
        return between(rng, 0.0f, extent);
    }
}

std::string randomText(Rng& rng) {
    const int n = below(rng, 10) == 0 ? 128 + below(rng, 60) : below(rng, 14);
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(32 + below(rng, 95));
    return s;
}

FormObject randomObject(Rng& rng) {
    FormObject o;
    o.kind = ObjectKind(1 + below(rng, 4));
    o.left = coordinate(rng, 8.5f);
    o.top = coordinate(rng, 11.0f);
    const float w = below(rng, 6) == 0 ? between(rng, -1.0f, 0.1f) : between(rng, 0.0f, 3.0f);
    const float h = below(rng, 6) == 0 ? between(rng, -1.0f, 0.1f) : between(rng, 0.0f, 3.0f);
    o.right = o.left + w;
    o.bottom = o.top + (o.kind == ObjectKind::text ? h / 4 : h);
    if (o.kind == ObjectKind::line && below(rng, 8) != 0) {
        if (below(rng, 2))
            o.bottom = o.top;
        else
            o.right = o.left;
    }
    o.lineStyle = LineStyle(below(rng, 12));
    o.fillKind = FillKind(below(rng, 26));
    if (o.kind == ObjectKind::text) {
        o.text = randomText(rng);
        o.emphasis = below(rng, 2) != 0;
    }
    return o;
}

View randomView(Rng& rng) {
    View v = wholePageView(Orientation::portrait);
    switch (below(rng, 4)) {
    case 0:
        return v;
    case 1:
        return wholePageView(Orientation::landscape);
    default: {
        const float l = between(rng, -2.0f, 6.0f), t = between(rng, -2.0f, 8.0f);
        const float w = between(rng, 0.4f, 12.0f);
        v.inches = {l, t, l + w, t + w * between(rng, 0.8f, 1.6f)};
        return v;
    }
    }
}

Grid randomGrid(Rng& rng) {
    static const int16 spacings[] = {0, 1, 2, 3, 5, 10, 17, 40};
    return {spacings[below(rng, 8)], below(rng, 4) == 0};
}

// Some pixels of the window changed behind the editor's back: a box that
// could not keep what was under it, a stray pixel.
void damageWindow(Rng& rng) {
    KitPort saved;
    kitSavePort(&saved);
    coverScreen();
    const int16 x = static_cast<int16>(70 + below(rng, 560)),
                y = static_cast<int16>(40 + below(rng, 400));
    if (below(rng, 2)) {
        kitBackColour(0);
        kitPenColour(static_cast<int16>(below(rng, 16)));
        kitRasterOp(kitOpReplace);
        kitFillPattern(1);
        const Rect r = {x, y, static_cast<int16>(x + 1 + below(rng, 200)),
                        static_cast<int16>(y + 1 + below(rng, 120))};
        kitPaintRect(&r);
    } else {
        kitScreenBitmap()->pixels[y * kitScreenWidth + x] ^= 5; // past the kit
    }
    kitRestorePort(&saved);
}

void moveObject(Rng& rng, FormObject& o) {
    // As a drop leaves it (whole pixels of the view), or anywhere.
    if (below(rng, 2)) {
        Rect r = pixelRect(editor().view, o);
        const int16 dx = static_cast<int16>(below(rng, 121) - 60),
                    dy = static_cast<int16>(below(rng, 121) - 60);
        r = {static_cast<int16>(r.left + dx), static_cast<int16>(r.top + dy),
             static_cast<int16>(r.right + dx), static_cast<int16>(r.bottom + dy)};
        placeAtPixels(editor().view, o, WideRect{r.left, r.top, r.right, r.bottom});
    } else {
        const float dx = between(rng, -3, 3), dy = between(rng, -3, 3);
        o.left += dx, o.right += dx, o.top += dy, o.bottom += dy;
    }
}

// One edit of the kinds the program makes before it redraws; false when the
// edit redraws by itself (a copy, drawn over the page from the copy on, which
// comes only as the first edit: it draws over what the screen shows).
bool edit(Rng& rng, bool first) {
    Editor& e = editor();
    Form& f = e.form;
    const int n = static_cast<int>(f.objects.size());
    switch (below(rng, 16)) {
    case 0:
    case 1:
        if (n) moveObject(rng, f.selection() ? *f.selection() : f.objects[below(rng, n)]);
        return true;
    case 2:
        if (deleteSelected(f)) markSelection(e);
        return true;
    case 3:
        bringToFront(f);
        return true;
    case 4: // a new figure or text, drawn over the page and selected
        appendObject(f, randomObject(rng));
        {
            KitPort saved;
            kitSavePort(&saved);
            kitRasterOp(kitOpReplaceTransparent);
            drawFormObject(e.view, f.objects.back());
            kitRestorePort(&saved);
        }
        selectLast(e);
        return true;
    case 5:
        if (FormObject* o = f.selection()) {
            o->right += between(rng, -1, 1);
            o->bottom += between(rng, -1, 1);
        }
        return true;
    case 6: // another selection, its marks in place of the old ones
        if (n) {
            deselect(e);
            f.selected = below(rng, n);
            markSelection(e);
        }
        return true;
    case 7:
        damageWindow(rng);
        return true;
    case 8:
        if (n) {
            FormObject& o = f.objects[below(rng, n)];
            o.lineStyle = LineStyle(below(rng, 12));
            o.fillKind = FillKind(below(rng, 26));
            if (o.kind == ObjectKind::text) o.text = randomText(rng);
        }
        return true;
    case 9: // a copy dropped somewhere: drawn from the copy on, with its marks
        if (first && duplicateSelected(e)) {
            moveObject(rng, f.objects.back());
            redrawPage(e, f.lastIndex());
            return false;
        }
        return true;
    case 10:
        if (below(rng, 4) == 0) clearObjects(f);
        return true;
    case 11:
        if (below(rng, 3) == 0) e.view = randomView(rng);
        return true;
    case 12:
        if (below(rng, 3) == 0) e.grid = randomGrid(rng);
        return true;
    case 13: // the model chose, and no marks were drawn for it
        if (n) f.selected = below(rng, 4) ? below(rng, n) : noSelection;
        return true;
    case 14: // one object to another place in the drawing order
        if (n > 1) {
            const int from = below(rng, n), to = below(rng, n);
            FormObject o = f.objects[from];
            f.objects.erase(f.objects.begin() + from);
            f.objects.insert(f.objects.begin() + to, o);
            if (f.selected != noSelection) f.selected = below(rng, n);
        }
        return true;
    default: // nothing: the picture is on screen already
        return true;
    }
}

TEST_F(PartialRedraw, RandomEditsDrawWhatTheWholeRedrawDraws) {
    bootProgram();
    for (uint32 seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Rng rng(seed);
        Editor& e = editor();
        clearObjects(e.form);
        e.view = randomView(rng);
        e.grid = randomGrid(rng);
        const int n = below(rng, 4) == 0 ? below(rng, 200) : below(rng, 40);
        for (int i = 0; i < n; ++i)
            appendObject(e.form, randomObject(rng));
        e.form.selected = n && below(rng, 3) ? below(rng, n) : noSelection;
        redrawWholePage(e);
        for (int step = 0; step < 30; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            // Now and then more than one change comes before the redraw.
            bool redraw = edit(rng, true);
            for (int more = below(rng, 4) == 0 ? 1 + below(rng, 2) : 0; more > 0 && redraw; --more)
                redraw = edit(rng, false);
            if (redraw) redrawPage(e);
            const ScreenShot partial = captureScreen();
            const PagePicture picture = e.picture;
            redrawWholePage(e);
            ASSERT_TRUE(screenMatches("partial-redraw-" + std::to_string(seed), partial));
            e.picture = picture; // on from what the partial redraws kept
        }
    }
}

TEST_F(PartialRedraw, APictureOnScreenIsNotDrawnAgain) {
    bootProgram();
    Editor& e = editor();
    Rng rng(7);
    for (int i = 0; i < 50; ++i)
        appendObject(e.form, randomObject(rng));
    e.form.selected = 3;
    redrawPage(e);
    const uint32 drawn = kitScreenGeneration();
    redrawPage(e);
    EXPECT_EQ(kitScreenGeneration(), drawn) << "nothing changed: nothing drawn";

    // A pixel changed past the kit is found all the same.
    const uint8 was = pixelAt(strayPixel.x, strayPixel.y);
    markStray();
    ASSERT_NE(pixelAt(strayPixel.x, strayPixel.y), was);
    redrawPage(e);
    EXPECT_EQ(pixelAt(strayPixel.x, strayPixel.y), was);
    // Without partial redraws every redraw draws.
    e.picture.partialRedraws = false;
    const uint32 before = kitScreenGeneration();
    redrawPage(e);
    EXPECT_GT(kitScreenGeneration(), before);
}

} // namespace
