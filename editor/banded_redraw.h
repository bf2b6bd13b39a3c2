// The objects of a whole redraw drawn on every core: the page window cut into
// bands of rows, each band drawn by a thread of its own with every object that
// reaches into it clipped to it, in the form's order. Objects whose ink cannot
// reach the window (or a band) are not drawn at all, nor those that a later
// box's fill paints over across the whole band. The pixels are those of
// drawing every object over the whole window on one thread.
#pragma once

#include <vector>

#include "editor/form_objects.h"
#include "editor/page_geometry.h"
#include "editor/page_picture.h"

// Objects from `from` on, in `bands` bands (1: on the caller's thread alone),
// through the current port, which covers the view's window: its raster
// operation and clip as it stands. The bands cut the window's rows alike
// whatever the clip, so that a part of the window is drawn by the thread that
// drew those rows last. `extents`, when given, says where each object of the
// form (all of them) may ink (editor/ink_extent.h); otherwise they are measured
// and returned (those before `from` left empty), for the picture to keep.
std::vector<PixelBox> drawObjectsInBands(const View& view, const Form& form, int from, int bands,
                                         const std::vector<PixelBox>* extents = nullptr);
// The bands of the shared pool: one for each of its threads.
int redrawBands();
// The bands a redraw of a form of that many objects uses: the pool's, but one
// (the caller's thread alone) for a small form, whose drawing takes less than
// waking the pool's threads from their sleep.
int bandsFor(size_t objects);
