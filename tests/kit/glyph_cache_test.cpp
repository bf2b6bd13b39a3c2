// The glyph cache's bound: the least recently used entries go first, the
// memory counted never passes the limit, and texts drawn through a cache too
// small for them (entries dropped and made again between draws) keep the
// pixels of the plain drawing.
#include "kit/glyph_cache.h"

#include <random>
#include <vector>

#include "tests/kit/raster_fixture.h"

namespace {

GlyphKey keyOf(int glyph) {
    return {kitFontRomanTriplex(), glyph, 10, 12, 0, 0};
}

GlyphEntry entryWithRuns(size_t runs) {
    GlyphEntry e;
    e.first.runs.resize(runs);
    e.built = true;
    return e;
}

// Restores the thread's cache as the other tests find it.
struct CacheLimit {
    explicit CacheLimit(size_t bytes) { threadGlyphCache().setLimit(bytes); }
    ~CacheLimit() {
        threadGlyphCache().clear();
        threadGlyphCache().setLimit(GlyphCache::defaultLimit);
    }
};

} // namespace

TEST(GlyphCache, DropsTheLeastRecentlyUsedFirstAndKeepsWithinItsLimit) {
    GlyphCache cache;
    cache.insert(keyOf(0), entryWithRuns(100));
    const size_t one = cache.bytes();
    cache.setLimit(one * 4); // room for four
    for (int g = 1; g < 4; ++g)
        cache.insert(keyOf(g), entryWithRuns(100));
    ASSERT_EQ(cache.size(), 4u);
    ASSERT_NE(cache.find(keyOf(0)), nullptr); // 0 used last, 1 the oldest now
    cache.insert(keyOf(4), entryWithRuns(100));
    EXPECT_LE(cache.bytes(), one * 4);
    EXPECT_EQ(cache.find(keyOf(1)), nullptr);
    EXPECT_NE(cache.find(keyOf(0)), nullptr);
    EXPECT_NE(cache.find(keyOf(4)), nullptr);
    // A shape added to an entry is counted; past the bound the others make
    // room, the entry itself stays.
    GlyphEntry* e = cache.find(keyOf(0));
    e->more.push_back(entryWithRuns(100).first);
    cache.recount(*e);
    EXPECT_LE(cache.bytes(), one * 4);
    EXPECT_EQ(cache.find(keyOf(2)), nullptr);
    EXPECT_NE(cache.find(keyOf(0)), nullptr);
    // Even when it alone passes the bound.
    e->more.push_back(entryWithRuns(1000).first);
    cache.recount(*e);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find(keyOf(0)), e);
}

TEST_F(Raster, TextThroughATooSmallGlyphCacheDrawsAsThePlainWay) {
    const CacheLimit small(64 << 10);
    std::mt19937 rng(7);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int n = kitScreenWidth * kitScreenHeight;
    size_t most = 0;
    for (int round = 0; round < 40; ++round) {
        // Texts at many places and sizes: many fractions of their origins.
        std::vector<int> places;
        for (int i = 0; i < 30; ++i)
            places.insert(places.end(), {any(0, 600), any(20, 470), any(4, 30), any(8, 40)});
        std::vector<uint8> pictures[2];
        for (int pass = 0; pass < 2; ++pass) {
            kitRasterReset();
            kitSetReferenceDrawing(pass == 1);
            kitSetFont(kitFontRomanTriplex());
            kitTextStyle(static_cast<int16>(round % 2 ? 0x80 | kitFaceBold | kitFaceItalic : 0));
            kitRasterOp(kitOpReplaceTransparent);
            kitPenColour(8);
            for (size_t i = 0; i < places.size(); i += 4) {
                kitTextSize(static_cast<int16>(places[i + 2]), static_cast<int16>(places[i + 3]));
                kitMoveTo(static_cast<int16>(places[i]), static_cast<int16>(places[i + 1]));
                kitDrawText("Invoice total 0123");
                most = std::max(most, threadGlyphCache().bytes());
            }
            pictures[pass].assign(kitScreenBitmap()->pixels, kitScreenBitmap()->pixels + n);
        }
        ASSERT_EQ(pictures[0], pictures[1]) << "round " << round;
    }
    EXPECT_LE(most, size_t(64) << 10);
    EXPECT_GT(threadGlyphCache().size(), 0u);
}
