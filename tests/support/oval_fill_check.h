// A filled and framed oval read back from the screen: fill pixels outside the
// outline and background pixels within it, row by row. An oval's rows are
// convex, so within a row is between its first and last outline pixel.
#pragma once

#include <algorithm>

#include "kit/kit_types.h"

struct OvalFillFaults {
    int outside = 0; // fill pixels outside the outline
    int gaps = 0;    // background pixels within it
    Point first{-1, -1};
};

// px(x, y) gives the colour at (x, y); the rows and columns of r widened by
// margin are looked at.
template <class Pixel>
OvalFillFaults ovalFillFaults(Pixel px, const Rect& r, int margin, int fill, int outline,
                              int background) {
    OvalFillFaults f;
    auto fault = [&f](int x, int y) {
        if (f.first.x < 0) f.first = {static_cast<int16>(x), static_cast<int16>(y)};
    };
    for (int y = r.top - margin; y <= r.bottom + margin; ++y) {
        int first = -1, last = -1;
        for (int x = r.left - margin; x <= r.right + margin; ++x)
            if (px(x, y) == outline) {
                if (first < 0) first = x;
                last = x;
            }
        for (int x = r.left - margin; x <= r.right + margin; ++x) {
            const bool within = first >= 0 && x > first && x < last;
            const int colour = px(x, y);
            if (colour == fill && !within) ++f.outside, fault(x, y);
            if (colour == background && within) ++f.gaps, fault(x, y);
        }
    }
    return f;
}
