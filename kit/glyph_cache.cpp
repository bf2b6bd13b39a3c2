// The bounded glyph cache: 64 shards, each an open-addressed table with its own
// share of the bound and a lock for its writers, so that threads drawing side
// by side look glyphs up without locking and seldom wait to insert. When an
// insertion would pass a shard's share, its oldest stamps go until a quarter
// of the share is free, so the sort behind it is paid once for many insertions.
#include "kit/glyph_cache.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t firstSlots = 64;

size_t shapeBytes(const GlyphShape& s) {
    return sizeof(GlyphShape) + s.runs.capacity() * sizeof(GlyphRun);
}

size_t entryBytes(const GlyphEntry& e) {
    // The entry and its share of the table (at most half full).
    return sizeof(GlyphEntry) + 2 * sizeof(void*) + e.checks.capacity() * sizeof(GlyphCheck);
}

} // namespace

GlyphEntry::~GlyphEntry() {
    for (const auto& slot : shapes)
        delete slot.load(std::memory_order_relaxed);
}

const GlyphShape* GlyphEntry::shapeFor(uint64_t moved) const {
    for (const auto& slot : shapes) {
        const GlyphShape* s = slot.load(std::memory_order_acquire);
        if (s == nullptr) return nullptr;
        if (s->moved == moved) return s;
    }
    return nullptr;
}

uint64_t glyphKeyHash(const GlyphKey& k) {
    uint64_t h = reinterpret_cast<uintptr_t>(k.font);
    for (const int64_t v :
         {int64_t(k.glyph), int64_t(k.cellW), int64_t(k.cellH), int64_t(k.face), k.fraction})
        h = (h ^ static_cast<uint64_t>(v)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

// ---- a shard's table

GlyphEntry* GlyphCache::Shard::lookup(const GlyphKey& key, uint64_t hash) const {
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        GlyphEntry* e = slots[i].load(std::memory_order_acquire);
        if (e == nullptr) return nullptr;
        if (e->hash == hash && e->key == key) return e;
    }
}

void GlyphCache::Shard::place(GlyphEntry* e) {
    size_t i = e->hash & mask;
    while (slots[i].load(std::memory_order_relaxed) != nullptr)
        i = (i + 1) & mask;
    slots[i].store(e, std::memory_order_release);
    ++count;
}

std::vector<GlyphEntry*> GlyphCache::Shard::all() const {
    std::vector<GlyphEntry*> found;
    found.reserve(count);
    for (size_t i = 0; slots && i <= mask; ++i)
        if (GlyphEntry* e = slots[i].load(std::memory_order_relaxed)) found.push_back(e);
    return found;
}

void GlyphCache::Shard::rebuild(size_t slotCount, const std::vector<GlyphEntry*>& keep) {
    slots = std::make_unique<std::atomic<GlyphEntry*>[]>(slotCount);
    for (size_t i = 0; i < slotCount; ++i)
        slots[i].store(nullptr, std::memory_order_relaxed);
    mask = slotCount - 1;
    count = 0;
    for (GlyphEntry* e : keep)
        place(e);
}

void GlyphCache::Shard::dropAll() {
    for (size_t i = 0; slots && i <= mask; ++i)
        delete slots[i].exchange(nullptr, std::memory_order_relaxed);
    count = 0;
    bytes = 0;
}

// ---- the cache

GlyphCache::~GlyphCache() {
    for (Shard& s : shards)
        s.dropAll();
}

void GlyphCache::stamp(GlyphEntry& e) {
    // Relaxed: the pool's handshake orders `shared` with the job (glyph_cache.h).
    if (shared.load(std::memory_order_relaxed)) {
        // Written once a job, not at every glyph many threads read.
        const uint64_t now = clock.load(std::memory_order_relaxed);
        if (e.lastUse.load(std::memory_order_relaxed) < now)
            e.lastUse.store(now, std::memory_order_relaxed);
        return;
    }
    const uint64_t now = clock.load(std::memory_order_relaxed) + 1;
    clock.store(now, std::memory_order_relaxed);
    e.lastUse.store(now, std::memory_order_relaxed);
}

GlyphEntry* GlyphCache::find(const GlyphKey& key) {
    const uint64_t h = glyphKeyHash(key);
    Shard& s = shardOf(h);
    if (!s.slots) return nullptr;
    GlyphEntry* e = s.lookup(key, h);
    if (e) stamp(*e);
    return e;
}

GlyphEntry* GlyphCache::insert(const GlyphKey& key, std::unique_ptr<GlyphEntry> entry) {
    const uint64_t h = glyphKeyHash(key);
    Shard& s = shardOf(h);
    std::lock_guard<std::mutex> lock(s.mutex);
    const bool isShared = shared.load(std::memory_order_relaxed);
    if (!s.slots) {
        if (isShared) { // readers may look at the table: it is made alone
            s.refused = true;
            return nullptr;
        }
        s.rebuild(firstSlots, {});
    }
    if (GlyphEntry* there = s.lookup(key, h)) return there;
    entry->key = key;
    entry->hash = h;
    entry->bytes = entryBytes(*entry);
    const size_t slotCount = s.mask + 1;
    if (isShared && (s.bytes + entry->bytes > shardLimit() || 4 * (s.count + 1) > 3 * slotCount)) {
        s.refused = true;
        return nullptr;
    }
    if (s.bytes + entry->bytes > shardLimit()) dropLeastUsed(s, entry->bytes);
    if (!isShared && 2 * (s.count + 1) > s.mask + 1) {
        s.rebuild(2 * (s.mask + 1), s.all());
    }
    GlyphEntry* e = entry.release();
    s.bytes += e->bytes;
    stamp(*e);
    s.place(e);
    return e;
}

const GlyphShape* GlyphCache::addShape(GlyphEntry& entry, std::unique_ptr<GlyphShape>& shape) {
    Shard& s = shardOf(entry.hash);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (const GlyphShape* there = entry.shapeFor(shape->moved)) return there;
    auto slot = std::find_if(entry.shapes.begin(), entry.shapes.end(), [](const auto& p) {
        return p.load(std::memory_order_relaxed) == nullptr;
    });
    if (slot == entry.shapes.end()) return nullptr;
    const size_t more = shapeBytes(*shape);
    if (s.bytes + more > shardLimit()) {
        if (shared.load(std::memory_order_relaxed)) {
            s.refused = true;
            return nullptr;
        }
        dropLeastUsed(s, more, &entry);
    }
    entry.bytes += more;
    s.bytes += more;
    const GlyphShape* kept = shape.release();
    slot->store(kept, std::memory_order_release);
    return kept;
}

size_t GlyphCache::total(size_t Shard::*field) const {
    size_t n = 0;
    for (const Shard& s : shards) {
        std::lock_guard<std::mutex> lock(s.mutex);
        n += s.*field;
    }
    return n;
}

size_t GlyphCache::bytes() const {
    return total(&Shard::bytes);
}

size_t GlyphCache::size() const {
    return total(&Shard::count);
}

void GlyphCache::setLimit(size_t bytes) {
    limit.store(bytes, std::memory_order_relaxed);
    for (Shard& s : shards) {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.bytes > shardLimit()) dropLeastUsed(s, 0);
    }
}

void GlyphCache::clear() {
    for (Shard& s : shards) {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.dropAll();
        s.refused = false;
    }
}

void GlyphCache::beginShared() {
    // No other thread draws yet: what the last job could not keep makes room,
    // and a table that may fill grows. The pool's threads see all this, and
    // `shared` set, through the job's ticket, stored with release after it.
    for (Shard& s : shards) {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.refused) dropLeastUsed(s, 0);
        s.refused = false;
        if (!s.slots) s.rebuild(firstSlots, {});
        if (2 * s.count > s.mask + 1) {
            s.rebuild(4 * (s.mask + 1), s.all());
        }
    }
    clock.store(clock.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    shared.store(true, std::memory_order_release);
}

void GlyphCache::endShared() {
    // Called once run() has counted every part as ended: from here the caller
    // reads alone, and may drop what the threads looked up.
    shared.store(false, std::memory_order_release);
}

void GlyphCache::dropLeastUsed(Shard& s, size_t room, const GlyphEntry* keep) {
    const size_t bound = shardLimit();
    const size_t target = bound - std::min(bound, std::max(room, bound / 4));
    if (!s.slots) return;
    std::vector<GlyphEntry*> all = s.all();
    std::sort(all.begin(), all.end(), [](const GlyphEntry* a, const GlyphEntry* b) {
        return a->lastUse.load(std::memory_order_relaxed) <
               b->lastUse.load(std::memory_order_relaxed);
    });
    std::vector<GlyphEntry*> kept;
    kept.reserve(all.size());
    for (GlyphEntry* e : all) {
        if (s.bytes > target && e != keep) {
            s.bytes -= e->bytes;
            delete e;
        } else {
            kept.push_back(e);
        }
    }
    s.rebuild(s.mask + 1, kept);
}

// Never destroyed: the pool's threads may still draw while the process exits.
GlyphCache& glyphCache() {
    static GlyphCache* const cache = new GlyphCache;
    return *cache;
}
