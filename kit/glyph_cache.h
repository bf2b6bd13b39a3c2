// The stroke glyphs' pixels kept as row runs, under (font, glyph, cell size,
// bold/italic, fraction of the x origin), with one bound on the memory they
// take: past it the least recently used go first. One cache serves every
// thread: the bands of a page drawn side by side each meet most of the page's
// glyphs (a text's size, not its place, decides its key), so caches of their
// own would each hold most of them.
//
// While the pool's threads draw (between beginShared and endShared), nothing
// is dropped and nothing kept moves, so a thread looks entries up and uses
// what it found without a lock; what would pass the bound then is not kept.
// Room is made before the next such job, or at once when one thread draws
// alone. Only the pool's jobs draw text on several threads at a time.
//
// What a job's threads see of the cache, and the caller of theirs, is not
// ordered by the cache: it leans on the pool's handshake (worker_pool.cpp).
// What beginShared writes (tables grown, entries dropped, `shared` set) comes
// before the pool's release store of the job's ticket, and a thread draws only
// after taking a part with an acquire, so it sees them; endShared, and
// whatever drops entries after it, comes only once run() has counted every
// part as ended, so no thread still holds an entry and all they wrote is
// seen. Hence `shared` and the stamps are read relaxed, and pool jobs must be
// the only way threads share the cache.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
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
uint64_t glyphKeyHash(const GlyphKey& k);

struct GlyphEntry {
    std::vector<GlyphCheck> checks; // the points near a rounding edge, at most 32
    bool tooMany = false;           // more than that: drawn point by point
    // One shape for each way the checked points came out (nearly always one),
    // each set once under the cache's lock and read without it.
    static constexpr int mostShapes = 4;
    std::array<std::atomic<const GlyphShape*>, mostShapes> shapes{};
    // Filled in by the cache.
    GlyphKey key;
    uint64_t hash = 0;
    std::atomic<uint64_t> lastUse{0};
    size_t bytes = 0; // what the entry takes, as counted against the bound

    GlyphEntry() = default;
    GlyphEntry(const GlyphEntry&) = delete;
    GlyphEntry& operator=(const GlyphEntry&) = delete;
    ~GlyphEntry();
    // The kept shape whose checked points came out as `moved`, or nullptr.
    const GlyphShape* shapeFor(uint64_t moved) const;
};

class GlyphCache {
  public:
    static constexpr size_t defaultLimit = size_t(16) << 20;
    GlyphCache() = default;
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;
    ~GlyphCache();
    // The entry under the key, marked as used now; nullptr when there is none.
    GlyphEntry* find(const GlyphKey& key);
    // The entry kept under the key: this one, or the one another thread put
    // there first. nullptr when it would pass the bound during a shared job.
    GlyphEntry* insert(const GlyphKey& key, std::unique_ptr<GlyphEntry> entry);
    // The entry's shape for shape->moved: this one, taken over, or one another
    // thread kept first. nullptr, the shape left with the caller, when the
    // entry has no slot left or it would pass the bound during a shared job.
    const GlyphShape* addShape(GlyphEntry& entry, std::unique_ptr<GlyphShape>& shape);
    size_t bytes() const;
    size_t size() const;
    void setLimit(size_t bytes);
    void clear();
    // Around a job of the pool: room made first where the last job found none.
    void beginShared();
    void endShared();

  private:
    static constexpr int shardBits = 6, shardCount = 1 << shardBits;
    // An open-addressed table of the shard's entries (it owns them), read
    // without the lock; written, grown and thinned under it, and only grown or
    // thinned when no other thread reads.
    struct Shard {
        mutable std::mutex mutex;
        std::unique_ptr<std::atomic<GlyphEntry*>[]> slots;
        size_t mask = 0; // slots - 1; no table yet when 0
        size_t count = 0, bytes = 0;
        bool refused = false; // something was not kept during a shared job
        GlyphEntry* lookup(const GlyphKey& key, uint64_t hash) const;
        std::vector<GlyphEntry*> all() const;
        void place(GlyphEntry* e);
        void rebuild(size_t slotCount, const std::vector<GlyphEntry*>& keep);
        void dropAll();
    };
    Shard& shardOf(uint64_t hash) { return shards[hash >> (64 - shardBits)]; }
    size_t shardLimit() const { return limit.load(std::memory_order_relaxed) / shardCount; }
    void stamp(GlyphEntry& e);
    size_t total(size_t Shard::*field) const;
    // Drops the least used of the shard until `room` more bytes fit with a
    // quarter of its bound free; `keep` stays. Under the shard's lock, with no
    // other thread reading.
    void dropLeastUsed(Shard& shard, size_t room, const GlyphEntry* keep = nullptr);
    std::array<Shard, shardCount> shards;
    std::atomic<size_t> limit{defaultLimit};
    std::atomic<bool> shared{false};
    // Stamps: one count for every use when one thread draws; during a job,
    // the count at its start for every use.
    std::atomic<uint64_t> clock{0};
};

// The process's cache.
GlyphCache& glyphCache();
