// Shared by the raster core's files only: the current port's drawing target
// resolved to screen coordinates, pixel combination by raster operation, the
// pattern table and the pen-stamp plotter that thick pens and exclusive-or
// drawing go through, so that every pixel of one primitive is changed once.
#pragma once

#include <vector>

#include "kit/kit.h"

// Half-open box in bitmap coordinates: columns x0..x1-1, rows y0..y1-1.
struct RasterBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

RasterBox rasterIntersect(const RasterBox& a, const RasterBox& b);

// What one drawing call writes to: the pixels and the clip of the current port.
struct RasterTarget {
    uint8* pixels = nullptr;
    int stride = 0;
    RasterBox clip;     // bitmap coordinates, already clipped to the bitmap
    int ox = 0, oy = 0; // screen position of the port's local (0, 0)
    bool ok() const { return pixels && !clip.empty(); }
};

// Resolves the current port; ok() is false when nothing can be drawn.
RasterTarget rasterTarget();
// Marks the screen as changed when the target is the screen bitmap.
void rasterTouch(const RasterTarget& t);

int rasterColour(int16 c);                   // -1 and other values to 0..15
int rasterCombine(int dst, int src, int op); // op without the text bit
bool rasterIdempotent(int op);               // drawing a pixel twice changes nothing more

bool patternBit(int pattern, int x, int y); // screen coordinates

// Fills a local rectangle (fill convention) with a pattern, pen/back colours and op.
void rasterFillBox(const RasterTarget& t, RasterBox local, int pattern, int pen, int back, int op);

// Collects the pixels of one primitive (local coordinates) drawn with a pen of
// w x h, then applies the colour once per pixel. Pixels outside the clip are dropped.
class RasterPlotter {
  public:
    RasterPlotter(const RasterTarget& t, int colour, int op, int penW, int penH,
                  RasterBox localBounds);
    ~RasterPlotter();         // applies what was collected
    void stamp(int x, int y); // pen at local (x, y)
    void pixel(int x, int y); // one pixel, no pen
    RasterPlotter(const RasterPlotter&) = delete;
    RasterPlotter& operator=(const RasterPlotter&) = delete;

  private:
    void span(int y, int xa, int xb); // bitmap coordinates, inclusive
    const RasterTarget& target;
    int colour, op, penW, penH;
    bool direct;
    RasterBox box; // bitmap coordinates of the mask
    std::vector<uint8> mask;
    bool touched = false;
};

// The current pen size as drawn: components below 1 become 1.
void rasterPenExtent(int* w, int* h);

// The dash walker: on() says whether the next pixel along a path is drawn.
struct RasterDash {
    const uint8* lengths = nullptr;
    int count = 0;
    int index = 0;
    int left = 0;
    bool drawing = false;
    bool solid = true;
    bool on();
};
RasterDash rasterDashStart(); // for the current dash style

// Module resets called by kitRasterReset.
void rasterResetPen();
void rasterResetLines();
void rasterResetPalette();
void rasterResetError();
