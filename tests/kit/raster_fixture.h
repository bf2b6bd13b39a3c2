// Shared helpers of the raster core's pixel tests: a fresh kit before each test
// and direct looks at the screen bitmap.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"
#include "kit/kit_internal.h"

class Raster : public ::testing::Test {
  protected:
    void SetUp() override { kitRasterReset(); }
    void TearDown() override { kitRasterReset(); }
    static int px(int x, int y) { return kitScreenBitmap()->pixels[y * kitScreenWidth + x]; }
    static void setPx(int x, int y, int c) {
        kitScreenBitmap()->pixels[y * kitScreenWidth + x] = static_cast<uint8>(c);
    }
    // Pixels of colour c in columns x0..x1-1, rows y0..y1-1 (clamped to the screen).
    static int count(int c, int x0 = 0, int y0 = 0, int x1 = kitScreenWidth,
                     int y1 = kitScreenHeight) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min<int>(y1, kitScreenHeight); ++y)
            for (int x = std::max(0, x0); x < std::min<int>(x1, kitScreenWidth); ++x)
                n += px(x, y) == c;
        return n;
    }
    static int nonZero() { return kitScreenWidth * kitScreenHeight - count(0); }
    // Bounding box of non-zero pixels as a Rect with both edges inside; left > right when none.
    static Rect inkBox() {
        Rect r{kitScreenWidth, kitScreenHeight, -1, -1};
        for (int y = 0; y < kitScreenHeight; ++y)
            for (int x = 0; x < kitScreenWidth; ++x)
                if (px(x, y)) {
                    r.left = std::min<int16>(r.left, x);
                    r.top = std::min<int16>(r.top, y);
                    r.right = std::max<int16>(r.right, x);
                    r.bottom = std::max<int16>(r.bottom, y);
                }
        return r;
    }
    // Fills the screen with a fixed pseudo-random colour per pixel.
    static void scramble() {
        uint32 s = 12345;
        for (int i = 0; i < kitScreenWidth * kitScreenHeight; ++i) {
            s = s * 1103515245u + 12345u;
            kitScreenBitmap()->pixels[i] = static_cast<uint8>((s >> 16) & 15);
        }
    }
};

inline bool operator==(const Rect& a, const Rect& b) {
    return kitEqualRects(&a, &b) != 0;
}
inline std::ostream& operator<<(std::ostream& o, const Rect& r) {
    return o << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
