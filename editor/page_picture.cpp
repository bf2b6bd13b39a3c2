// Keeping the page window's picture and planning redraws against it. A part
// of the window keeps its pixels through an edit when no object that changed
// (in place, in number or in drawing order) reaches into it, the selection's
// marks did not move there, and the screen there still holds what the last
// redraw left. Everything else is drawn again.
//
// Sections: comparing, the screen's pixels, planning, keeping.
#include "editor/page_picture.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "editor/ink_extent.h"
#include "kit/kit.h"

namespace {

// ---------------------------------------------------------------- comparing

bool sameBits(float a, float b) {
    // Comparing bits makes 0 and -0 differ, which costs at most a needless redraw, while a NaN
    // equals itself when its bits match. With == such a value would look changed at each redraw.
    return std::bit_cast<uint32>(a) == std::bit_cast<uint32>(b);
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool sameView(const View& a, const View& b) {
    return sameRect(a.window, b.window) && sameBits(a.inches.left, b.inches.left) &&
           sameBits(a.inches.top, b.inches.top) && sameBits(a.inches.right, b.inches.right) &&
           sameBits(a.inches.bottom, b.inches.bottom);
}

// Neither range is checked, so the caller must know that both vectors hold count objects from
// their starting index. A count of 0 gives true.
bool sameRun(const std::vector<FormObject>& a, size_t from, const std::vector<FormObject>& b,
             size_t bFrom, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (!sameObject(a[from + i], b[bFrom + i])) return false;
    return true;
}

// ---------------------------------------------------------------- the screen's pixels

// The window's columns and rows on the screen.
PixelBox windowBox(const View& view) {
    const Rect& w = view.window;
    // Both edges belong to the window but x1 and y1 lie one past the end, hence the + 1: a window
    // from 70 to 634 has 565 columns. A window that runs over the screen's right or bottom edge is
    // cut there, so that rows read through this box stay inside the bitmap.
    return {0, 0, std::min<int32>(w.right - w.left + 1, kitScreenWidth - w.left),
            std::min<int32>(w.bottom - w.top + 1, kitScreenHeight - w.top)};
}

PixelBox clipped(const PixelBox& b, const PixelBox& to) {
    // Boxes that do not meet come out with x0 >= x1 or y0 >= y1. The caller has to test empty()
    // before using the result as a size.
    return {std::max(b.x0, to.x0), std::max(b.y0, to.y0), std::min(b.x1, to.x1),
            std::min(b.y1, to.y1)};
}

const uint8* screenRow(const View& view, int32 y) {
    // The result points at the window's left column, so callers add window columns to it, not
    // screen columns. The bitmap holds one byte a pixel and kitScreenWidth bytes a row.
    return kitScreenBitmap()->pixels + size_t(view.window.top + y) * kitScreenWidth +
           view.window.left;
}

uint8* keptRow(PagePicture& picture, int32 y) {
    // The copy has the screen's layout, so the offset is the same as in screenRow. It needs the
    // picture's own view and a pixels vector that keepWhole has already sized.
    return picture.pixels.data() + size_t(picture.view.window.top + y) * kitScreenWidth +
           picture.view.window.left;
}

void copyFromScreen(PagePicture& picture, const PixelBox& b) {
    // The box must lie inside the window: nothing is clipped here, and a negative width would turn
    // into a huge size_t.
    for (int32 y = b.y0; y < b.y1; ++y)
        std::memcpy(keptRow(picture, y) + b.x0, screenRow(picture.view, y) + b.x0,
                    size_t(b.x1 - b.x0));
}

// Where the screen no longer shows the copy: one box for each band of rows
// that differs, so that remains far apart stay apart.
void addScreenChanges(PagePicture& picture, std::vector<PixelBox>& areas) {
    // Differences in rows 5 and 100 fall into the bands starting at 0 and 96 and give two boxes
    // one row high, where a single box would take in the 94 untouched rows between them.
    constexpr int32 band = 16;
    const PixelBox window = windowBox(picture.view);
    const size_t width = size_t(window.x1);
    for (int32 top = 0; top < window.y1; top += band) {
        // x0 starts at the far right and x1 at 0, so the first differing row sets both through min
        // and max.
        PixelBox found = {window.x1, 0, 0, 0};
        bool any = false;
        for (int32 y = top; y < std::min(top + band, window.y1); ++y) {
            const uint8* s = screenRow(picture.view, y);
            const uint8* k = keptRow(picture, y);
            if (std::memcmp(s, k, width) == 0) continue;
            // These two scans need no bounds check, because memcmp has just shown that at least
            // one byte in the row differs and both stop there at the latest.
            size_t first = 0, last = width - 1;
            while (s[first] == k[first])
                ++first;
            while (s[last] == k[last])
                --last;
            if (!any) found.y0 = y;
            any = true;
            found.x0 = std::min(found.x0, int32(first));
            found.x1 = std::max(found.x1, int32(last) + 1);
            found.y1 = y + 1;
        }
        if (any) areas.push_back(found);
    }
}

// ---------------------------------------------------------------- planning

PixelBox unite(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool touching(const PixelBox& a, const PixelBox& b) {
    // The ends are exclusive, so <= also accepts neighbours: a box ending at x1 = 10 touches one
    // starting at x0 = 10, though they share no column.
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Boxes that overlap become one, until none does: each pixel is then drawn
// once, which the selection marks' exclusive-or needs. Boxes that only touch
// become one as well, so that an object across both is drawn once.
void mergeOverlapping(std::vector<PixelBox>& areas) {
    // The search below compares pairs and starts over after a merge, so its cost climbs quickly
    // with the number of boxes. Above the limit a larger area to draw is accepted instead.
    constexpr size_t most = 48; // past this many, one box round them all
    if (areas.size() > most) {
        PixelBox all = areas.front();
        for (const PixelBox& b : areas)
            all = unite(all, b);
        areas.assign(1, all);
        return;
    }
    // A merged box can reach boxes that were already compared with its parts, so the search begins
    // again after a merge. It ends because a merge removes one box from the list.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size() && !merged; ++j)
                if (touching(areas[i], areas[j])) {
                    areas[i] = unite(areas[i], areas[j]);
                    areas.erase(areas.begin() + long(j));
                    merged = true;
                }
    }
}

void ensureExtents(PagePicture& picture) {
    const std::vector<FormObject>& objects = picture.form.objects;
    // The count alone tells whether the extents are current: keepWhole clears them, and
    // keepPlanned replaces them together with the objects. An equal count therefore means they
    // belong to the kept form.
    if (picture.extents.size() == objects.size()) return;
    picture.extents.clear();
    picture.extents.reserve(objects.size());
    for (const FormObject& o : objects)
        picture.extents.push_back(inkExtent(picture.view, o));
}

// The objects between the shared start and end: where they inked before and
// where they ink now. One object taken out of the run and put back at its
// other end changes only where that object inks, as it now lies above or
// below the others (bringing to the front). A run as long as before (an
// object moved, say) takes the kept extents over in place, so that a drop
// among many objects copies none of them.
void addChangedObjects(PagePicture& picture, const Form& form, RedrawPlan& plan,
                       std::vector<PixelBox>& changed) {
    const std::vector<FormObject>& was = picture.form.objects;
    const std::vector<FormObject>& now = form.objects;
    const size_t prefix = plan.prefix, suffix = plan.suffix;
    const size_t oldEnd = was.size() - suffix, newEnd = now.size() - suffix;
    std::vector<PixelBox>& ext = plan.extents;
    const size_t run = oldEnd - prefix;
    const bool inPlace = newEnd - prefix == run;
    if (inPlace) {
        ext = std::move(picture.extents);
        const auto first = ext.begin() + long(prefix), end = ext.begin() + long(oldEnd);
        if (run >= 2 && sameObject(was[prefix], now[newEnd - 1]) &&
            sameRun(was, prefix + 1, now, prefix, run - 1)) {
            changed.push_back(*first);
            std::rotate(first, first + 1, end);
            return;
        }
        if (run >= 2 && sameObject(was[oldEnd - 1], now[prefix]) &&
            sameRun(was, prefix, now, prefix + 1, run - 1)) {
            changed.push_back(*(end - 1));
            std::rotate(first, end - 1, end);
            return;
        }
    } else {
        const std::vector<PixelBox>& kept = picture.extents;
        ext.resize(now.size());
        std::copy(kept.begin(), kept.begin() + long(prefix), ext.begin());
        std::copy(kept.begin() + long(oldEnd), kept.end(), ext.begin() + long(newEnd));
    }
    // Where the run inked before (read before it is written over in place).
    const std::vector<PixelBox>& before = inPlace ? ext : picture.extents;
    for (size_t i = prefix; i < oldEnd; ++i)
        changed.push_back(before[i]);
    for (size_t i = prefix; i < newEnd; ++i) {
        ext[i] = inkExtent(picture.view, now[i]);
        changed.push_back(ext[i]);
    }
}

void addMovedMarks(const PagePicture& picture, const Form& form, std::vector<PixelBox>& changed) {
    const FormObject* was = picture.form.selection();
    const FormObject* now = form.selection();
    // The new marks are measured in the kept view too, which holds because the picture must apply
    // and so has the same view as the redraw.
    const View& view = picture.view;
    // The marks are drawn from the pixel rectangle alone.
    if (was && now && sameRect(pixelRect(view, *was), pixelRect(view, *now))) return;
    if (was) changed.push_back(marksExtent(view, *was));
    if (now) changed.push_back(marksExtent(view, *now));
}

} // namespace

bool windowOnScreen(const View& view) {
    const Rect& w = view.window;
    // The right and bottom edges may lie beyond the screen, since windowBox cuts them. The other
    // conditions keep the row offsets from going negative and give the window at least one pixel,
    // on which the width - 1 in addScreenChanges relies.
    return w.left >= 0 && w.top >= 0 && w.left < kitScreenWidth && w.top < kitScreenHeight &&
           w.right >= w.left && w.bottom >= w.top;
}

bool pictureApplies(const PagePicture& picture, const View& view, const Grid& grid,
                    int16 dashStyle) {
    return picture.partialRedraws && picture.kept && sameView(picture.view, view) &&
           picture.grid.spacing == grid.spacing && picture.grid.hidden == grid.hidden &&
           picture.dashStyle == dashStyle && windowOnScreen(view);
}

RedrawPlan planRedraw(PagePicture& picture, const Form& form) {
    ensureExtents(picture);
    RedrawPlan plan;
    const std::vector<FormObject>& was = picture.form.objects;
    const std::vector<FormObject>& now = form.objects;
    const size_t shorter = std::min(was.size(), now.size());
    while (plan.prefix < shorter && sameObject(was[plan.prefix], now[plan.prefix]))
        ++plan.prefix;
    while (plan.suffix < shorter - plan.prefix &&
           sameObject(was[was.size() - 1 - plan.suffix], now[now.size() - 1 - plan.suffix]))
        ++plan.suffix;

    std::vector<PixelBox> changed;
    addChangedObjects(picture, form, plan, changed);
    addMovedMarks(picture, form, changed);
    const PixelBox window = windowBox(picture.view);
    for (const PixelBox& b : changed) {
        const PixelBox c = clipped(b, window);
        if (!c.empty()) plan.areas.push_back(c);
    }
    addScreenChanges(picture, plan.areas);
    mergeOverlapping(plan.areas);
    for (const PixelBox& a : plan.areas)
        if (a.x0 == window.x0 && a.y0 == window.y0 && a.x1 == window.x1 && a.y1 == window.y1)
            plan.whole = true;
    return plan;
}

void keepPlanned(PagePicture& picture, const Form& form, RedrawPlan&& plan) {
    if (plan.whole) {
        copyFromScreen(picture, windowBox(picture.view));
    } else {
        for (const PixelBox& a : plan.areas)
            copyFromScreen(picture, a);
    }
    std::vector<FormObject>& kept = picture.form.objects;
    const long prefix = long(plan.prefix), suffix = long(plan.suffix);
    if (kept.size() == form.objects.size()) {
        // In place: a drop among many objects moves none of the others.
        std::copy(form.objects.begin() + prefix, form.objects.end() - suffix,
                  kept.begin() + prefix);
    } else {
        kept.erase(kept.begin() + prefix, kept.end() - suffix);
        kept.insert(kept.begin() + prefix, form.objects.begin() + prefix,
                    form.objects.end() - suffix);
    }
    picture.form.selected = form.selected;
    picture.form.orientation = form.orientation;
    picture.extents = std::move(plan.extents);
}

void keepWhole(PagePicture& picture, const Form& form, const View& view, const Grid& grid,
               int16 dashStyle, std::vector<PixelBox>&& extents) {
    picture.kept = windowOnScreen(view);
    if (!picture.kept) return;
    picture.form = form;
    picture.view = view;
    picture.grid = grid;
    picture.dashStyle = dashStyle;
    picture.pixels.resize(size_t(kitScreenWidth) * kitScreenHeight);
    picture.extents = std::move(extents);
    if (picture.extents.size() != form.objects.size()) picture.extents.clear();
    copyFromScreen(picture, windowBox(view));
}

void keepDrawnOver(PagePicture& picture, const Form& form, size_t from) {
    RedrawPlan plan;
    // With whole set and the suffix left at 0, keepPlanned copies the full window and replaces the
    // kept objects from this index on.
    plan.whole = true;
    plan.prefix = from;
    // The earlier extents can be extended only if there is exactly one for each object before
    // from. Otherwise the plan's list stays empty and ensureExtents works them out when a plan
    // next needs them.
    if (picture.extents.size() == from) {
        plan.extents = std::move(picture.extents);
        for (size_t i = from; i < form.objects.size(); ++i)
            plan.extents.push_back(inkExtent(picture.view, form.objects[i]));
    }
    keepPlanned(picture, form, std::move(plan));
}

bool windowMatches(const PagePicture& picture) {
    const PixelBox window = windowBox(picture.view);
    // Only the window's columns are compared. The rest of the copy was never taken from the screen
    // and says nothing about it.
    for (int32 y = 0; y < window.y1; ++y)
        if (std::memcmp(screenRow(picture.view, y),
                        picture.pixels.data() +
                            size_t(picture.view.window.top + y) * kitScreenWidth +
                            picture.view.window.left,
                        size_t(window.x1)) != 0)
            return false;
    return true;
}
