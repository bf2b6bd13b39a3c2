// The stroke glyphs' pixels kept as row runs, under (font, glyph, cell size,
// bold/italic, fraction of the x origin), with a bound on the memory they take:
// past it the least recently used go first. Each thread has its own cache, so
// bands of the page drawn side by side neither lock nor share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "kit/raster_internal.h"

struct GlyphRun {
    int16 dy, xa, xb; // a row below the cell's top, columns inclusive
};
struct GlyphCheck {
    int point;  // index among the glyph's points
    int column; // where it lies in the kept shape, from the origin's whole part
};
struct GlyphShape {
    uint64_t moved = 0; // per point near an edge, two bits: 0 as kept, 1 one left, 2 one right
    std::vector<GlyphRun> runs;
    RasterBox box; // of the runs
};
struct GlyphKey {
    const KitFont* font = nullptr;
    int32 glyph = 0, cellW = 0, cellH = 0, face = 0;
    int64_t fraction = 0; // of the x origin, in 2^-32
    bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const;
};
struct GlyphEntry {
    std::vector<GlyphCheck> checks; // the points near a rounding edge, at most 32
    bool tooMany = false;           // more than that: drawn point by point
    // One shape for each way the checked points came out, the first kept in
    // place (nearly always the only one).
    bool built = false;
    GlyphShape first;
    std::vector<GlyphShape> more;
    uint64_t lastUse = 0;
    size_t bytes = 0; // what the entry takes, as counted against the bound
};

class GlyphCache {
  public:
    static constexpr size_t defaultLimit = size_t(16) << 20;
    // The least a drawing thread of the pool keeps. The pool's threads share
    // one bound of defaultLimit among them (the caller keeps its own): at
    // 100,000 objects they then make glyphs again on every redraw (a whole
    // redraw takes 1.6 to 2 times as long as with 4 MB each), but together
    // they hold less than 16 MB where 4 MB each came to 56 on 15 cores.
    static constexpr size_t threadLimitMin = size_t(1) << 20;
    // The entry under the key, marked as used now; nullptr when there is none.
    GlyphEntry* find(const GlyphKey& key);
    // A new entry under the key (not there yet), after the least used ones were
    // dropped if it would pass the bound. Pointers to other entries may go stale.
    GlyphEntry& insert(const GlyphKey& key, GlyphEntry&& entry);
    // After a shape was added to an entry: its size counted again, and others
    // dropped if that passed the bound (the entry stays).
    void recount(GlyphEntry& entry);
    size_t bytes() const { return total; }
    size_t size() const { return entries.size(); }
    void setLimit(size_t bytes);
    void clear();

  private:
    void dropLeastUsed(size_t room, const GlyphEntry* keep = nullptr);
    std::unordered_map<GlyphKey, GlyphEntry, GlyphKeyHash> entries;
    size_t total = 0, limit = defaultLimit;
    uint64_t clock = 0;
};

// The calling thread's cache.
GlyphCache& threadGlyphCache();
