// What the page window shows after the last redraw: the form, view and grid
// it was drawn from, a copy of its pixels, and where each object may ink.
// With these a redraw finds the parts of the window that no longer match the
// form (an object moved, deleted or brought to the front, other selection
// marks, a closed box's remains) and draws only those; when none is left, the
// picture is already on screen and nothing is drawn.
#pragma once

#include <vector>

#include "editor/form_objects.h"
#include "editor/page_geometry.h"

// Window pixels, columns x0..x1-1 and rows y0..y1-1.
struct PixelBox {
    int32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

bool boxesMeet(const PixelBox& a, const PixelBox& b);

struct PagePicture {
    // False: every redraw repaints the whole window, as the program did before
    // it kept its picture. Tests compare the two.
    bool partialRedraws = true;
    bool kept = false; // the fields below describe the window on screen
    Form form;
    View view;
    Grid grid;
    int16 dashStyle = 0; // the caller's dash style, which text frames use
    // The screen's size, though only the window's part is kept, so that the
    // kit can draw into it with the screen's coordinates.
    std::vector<uint8> pixels;
    std::vector<PixelBox> extents; // one per object of `form`; empty until needed
};

// The parts of the window a redraw has to draw.
struct RedrawPlan {
    bool whole = false;            // all of it: as a full redraw
    std::vector<PixelBox> areas;   // otherwise these, disjoint (none: already on screen)
    std::vector<PixelBox> extents; // where each object of the form being drawn may ink
    // The objects the kept form and the drawn one share at the start and at the end.
    size_t prefix = 0, suffix = 0;
};

// Whether the view's window lies on the screen, where its pixels can be kept.
bool windowOnScreen(const View& view);

// Whether the picture kept stands for what the window shows before a redraw
// of `form` in `view`: kept for the same view, grid and dash style, on a
// window that lies on the screen.
bool pictureApplies(const PagePicture& picture, const View& view, const Grid& grid,
                    int16 dashStyle);
// What to draw so that the window shows `form`: where its picture differs from
// the one kept, and where the screen differs from the copy of the pixels. The
// picture must apply.
RedrawPlan planRedraw(PagePicture& picture, const Form& form);
// After the plan was drawn: the picture now shows `form`.
void keepPlanned(PagePicture& picture, const Form& form, RedrawPlan&& plan);
// After the whole window was drawn from `form` in a view, grid and dash style;
// `extents`, where each of its objects may ink in the view, or empty.
void keepWhole(PagePicture& picture, const Form& form, const View& view, const Grid& grid,
               int16 dashStyle, std::vector<PixelBox>&& extents = {});
// After the objects from `from` on were drawn over a window that showed the
// ones before without marks (the selection's marks drawn after them).
void keepDrawnOver(PagePicture& picture, const Form& form, size_t from);
// True when the window's pixels are the copy kept.
bool windowMatches(const PagePicture& picture);
