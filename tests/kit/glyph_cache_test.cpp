// The glyph cache's bound: the least recently used entries go first, the
// memory counted never passes the limit, nothing moves or goes while the
// pool's threads share it, and texts drawn through a cache too small for them
// (entries dropped, or not kept, between draws) keep the pixels of the plain
// drawing, on one thread and in bands on the pool's.
#include "kit/glyph_cache.h"

#include <memory>
#include <random>
#include <vector>

#include "kit/thread_port.h"
#include "kit/worker_pool.h"
#include "tests/kit/raster_fixture.h"

namespace {

constexpr int shards = 64;

GlyphKey keyOf(int glyph, int fraction = 0) {
    return {kitFontRomanTriplex(), glyph, 10, 12, 0, fraction};
}

int shardOf(const GlyphKey& k) {
    return static_cast<int>(glyphKeyHash(k) >> (64 - 6));
}

// Keys that fall into one shard, so that they compete for its share.
std::vector<GlyphKey> keysOfOneShard(size_t n) {
    std::vector<GlyphKey> keys;
    const int shard = shardOf(keyOf(0));
    for (int f = 0; keys.size() < n; ++f)
        if (shardOf(keyOf(0, f)) == shard) keys.push_back(keyOf(0, f));
    return keys;
}

std::unique_ptr<GlyphEntry> entryWithChecks(size_t checks) {
    auto e = std::make_unique<GlyphEntry>();
    e->checks.resize(checks);
    return e;
}

std::unique_ptr<GlyphShape> shapeWithRuns(size_t runs, uint64_t moved = 0) {
    auto s = std::make_unique<GlyphShape>();
    s->runs.resize(runs);
    s->moved = moved;
    return s;
}

// Restores the process's cache as the other tests find it.
struct CacheLimit {
    explicit CacheLimit(size_t bytes) {
        glyphCache().clear();
        glyphCache().setLimit(bytes);
    }
    ~CacheLimit() {
        glyphCache().clear();
        glyphCache().setLimit(GlyphCache::defaultLimit);
    }
};

} // namespace

TEST(GlyphCache, DropsTheLeastRecentlyUsedFirstAndKeepsWithinItsLimit) {
    GlyphCache cache;
    const std::vector<GlyphKey> keys = keysOfOneShard(6);
    cache.insert(keys[0], entryWithChecks(100));
    const size_t one = cache.bytes();
    cache.setLimit(one * 4 * shards); // room for four in the shard
    for (int i = 1; i < 4; ++i)
        cache.insert(keys[i], entryWithChecks(100));
    ASSERT_EQ(cache.size(), 4u);
    ASSERT_NE(cache.find(keys[0]), nullptr); // 0 used last, 1 the oldest now
    cache.insert(keys[4], entryWithChecks(100));
    EXPECT_LE(cache.bytes(), one * 4);
    EXPECT_EQ(cache.find(keys[1]), nullptr);
    EXPECT_NE(cache.find(keys[0]), nullptr);
    EXPECT_NE(cache.find(keys[4]), nullptr);
    // A shape added to an entry is counted; past the bound the others make
    // room, the entry itself stays.
    GlyphEntry* e = cache.find(keys[0]);
    auto shape = shapeWithRuns(100);
    const GlyphShape* kept = cache.addShape(*e, shape);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(shape, nullptr); // taken over
    EXPECT_EQ(e->shapeFor(0), kept);
    EXPECT_LE(cache.bytes(), one * 4);
    EXPECT_NE(cache.find(keys[0]), nullptr);
    // Even when it alone passes the bound.
    shape = shapeWithRuns(1000, 1);
    ASSERT_NE(cache.addShape(*e, shape), nullptr);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find(keys[0]), e);
    EXPECT_NE(e->shapeFor(1), nullptr);
    EXPECT_EQ(e->shapeFor(2), nullptr);
}

TEST(GlyphCache, WhileSharedNothingGoesAndWhatPassesTheBoundIsNotKept) {
    GlyphCache cache;
    const std::vector<GlyphKey> keys = keysOfOneShard(8);
    cache.insert(keys[0], entryWithChecks(100));
    const size_t one = cache.bytes();
    cache.setLimit(one * 4 * shards);
    GlyphEntry* first = cache.find(keys[0]);
    cache.beginShared();
    for (int i = 1; i < 4; ++i)
        ASSERT_NE(cache.insert(keys[i], entryWithChecks(100)), nullptr);
    // Full: refused, and no entry dropped for it.
    EXPECT_EQ(cache.insert(keys[4], entryWithChecks(100)), nullptr);
    EXPECT_EQ(cache.find(keys[0]), first);
    EXPECT_EQ(cache.size(), 4u);
    // The same key inserted twice (two threads meeting it at once) keeps one.
    EXPECT_EQ(cache.insert(keys[1], entryWithChecks(1)), cache.find(keys[1]));
    // A shape that passes the bound stays with the caller.
    auto shape = shapeWithRuns(1000);
    EXPECT_EQ(cache.addShape(*first, shape), nullptr);
    EXPECT_NE(shape, nullptr);
    cache.endShared();
    // Before the next job the shard makes room, the oldest first.
    cache.find(keys[0]);
    cache.beginShared();
    EXPECT_LE(cache.bytes(), one * 3);
    EXPECT_EQ(cache.find(keys[0]), first);
    EXPECT_NE(cache.insert(keys[5], entryWithChecks(100)), nullptr);
    cache.endShared();
    // An entry keeps at most mostShapes shapes; the next stays with the caller.
    GlyphEntry* e = cache.find(keys[5]);
    for (int i = 0; i < GlyphEntry::mostShapes; ++i) {
        shape = shapeWithRuns(1, uint64_t(i));
        EXPECT_NE(cache.addShape(*e, shape), nullptr);
    }
    shape = shapeWithRuns(1, 99);
    EXPECT_EQ(cache.addShape(*e, shape), nullptr);
    EXPECT_NE(shape, nullptr);
}

namespace {

struct Placed {
    int x, y, w, h;
};

std::vector<Placed> randomTexts(std::mt19937& rng) {
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Texts at many places and sizes: many fractions of their origins.
    std::vector<Placed> texts;
    for (int i = 0; i < 30; ++i)
        texts.push_back({any(0, 600), any(20, 470), any(4, 30), any(8, 40)});
    return texts;
}

void drawTexts(const std::vector<Placed>& texts, int face) {
    kitSetFont(kitFontRomanTriplex());
    kitTextStyle(static_cast<int16>(face));
    kitRasterOp(kitOpReplaceTransparent);
    kitPenColour(8);
    for (const Placed& t : texts) {
        kitTextSize(static_cast<int16>(t.w), static_cast<int16>(t.h));
        kitMoveTo(static_cast<int16>(t.x), static_cast<int16>(t.y));
        kitDrawText("Invoice total 0123");
    }
}

std::vector<uint8> screen() {
    const uint8* p = kitScreenBitmap()->pixels;
    return {p, p + kitScreenWidth * kitScreenHeight};
}

} // namespace

TEST_F(Raster, TextThroughATooSmallGlyphCacheDrawsAsThePlainWay) {
    const CacheLimit small(64 << 10);
    std::mt19937 rng(7);
    size_t most = 0;
    for (int round = 0; round < 40; ++round) {
        const std::vector<Placed> texts = randomTexts(rng);
        const int face = round % 2 ? 0x80 | kitFaceBold | kitFaceItalic : 0;
        std::vector<uint8> pictures[2];
        for (int pass = 0; pass < 2; ++pass) {
            kitRasterReset();
            kitSetReferenceDrawing(pass == 1);
            drawTexts(texts, face);
            most = std::max(most, glyphCache().bytes());
            pictures[pass] = screen();
        }
        ASSERT_EQ(pictures[0], pictures[1]) << "round " << round;
    }
    EXPECT_LE(most, size_t(64) << 10);
    EXPECT_GT(glyphCache().size(), 0u);
}

// The same texts in bands on the pool's threads, through one cache too small
// for them: its refusals while they share it draw the plain pixels too.
TEST_F(Raster, TextInBandsOnThePoolThroughASmallSharedCacheDrawsAsThePlainWay) {
    const CacheLimit small(64 << 10);
    std::mt19937 rng(11);
    WorkerPool& pool = sharedWorkers();
    const int bands = std::max(4, pool.threads());
    for (int round = 0; round < 20; ++round) {
        const std::vector<Placed> texts = randomTexts(rng);
        const int face = round % 2 ? 0x80 | kitFaceBold | kitFaceItalic : 0;
        kitRasterReset();
        kitSetReferenceDrawing(true);
        drawTexts(texts, face);
        const std::vector<uint8> plain = screen();
        kitRasterReset();
        kitSetReferenceDrawing(false);
        KitPort caller;
        kitSavePort(&caller);
        pool.run(bands, [&](int band) {
            KitPort own = caller;
            own.clipOn = true;
            own.clipRect = {0, static_cast<int16>(kitScreenHeight * band / bands),
                            static_cast<int16>(kitScreenWidth),
                            static_cast<int16>(kitScreenHeight * (band + 1) / bands)};
            kitUseThreadPort(&own);
            drawTexts(texts, face);
            kitUseThreadPort(nullptr);
        });
        ASSERT_EQ(screen(), plain) << "round " << round;
        EXPECT_LE(glyphCache().bytes(), size_t(64) << 10);
    }
}
