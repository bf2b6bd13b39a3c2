// The bounded glyph cache: 64 hash maps (shards), each under its own lock with
// its own share of the bound, so threads drawing side by side seldom wait for
// one another. Each entry is stamped when used: with a count of uses when one
// thread draws, with the job's number during a shared job (so that an entry
// many threads read is written once a job, not at every glyph). When an
// insertion would pass a shard's share, its oldest stamps go until a quarter
// of the share is free, so the sort behind it is paid once for many insertions.
#include "kit/glyph_cache.h"

#include <algorithm>
#include <utility>

namespace {

size_t shapeBytes(const GlyphShape& s) {
    return sizeof(GlyphShape) + s.runs.capacity() * sizeof(GlyphRun);
}

size_t entryBytes(const GlyphEntry& e) {
    // The map's node (the key, the pointer, the next pointer and the hash
    // kept) and the entry.
    return sizeof(GlyphKey) + 3 * sizeof(void*) + sizeof(GlyphEntry) +
           e.checks.capacity() * sizeof(GlyphCheck);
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

size_t GlyphKeyHash::operator()(const GlyphKey& k) const {
    uint64_t h = reinterpret_cast<uintptr_t>(k.font);
    for (const int64_t v :
         {int64_t(k.glyph), int64_t(k.cellW), int64_t(k.cellH), int64_t(k.face), k.fraction})
        h = (h ^ static_cast<uint64_t>(v)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

GlyphCache::GlyphCache() = default;

GlyphCache::Shard& GlyphCache::shardOf(const GlyphKey& key) {
    // The hash's top bits: the map itself buckets by its low ones.
    return shards[GlyphKeyHash{}(key) >> (8 * sizeof(size_t) - 6)];
}

GlyphEntry* GlyphCache::find(const GlyphKey& key) {
    Shard& s = shardOf(key);
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto it = s.entries.find(key);
    if (it == s.entries.end()) return nullptr;
    GlyphEntry& e = *it->second;
    if (!shared.load(std::memory_order_relaxed))
        e.lastUse = s.tick(job.load(std::memory_order_relaxed));
    else if (const uint64_t now = job.load(std::memory_order_relaxed); e.lastUse < now)
        e.lastUse = now;
    return &e;
}

GlyphEntry* GlyphCache::insert(const GlyphKey& key, std::unique_ptr<GlyphEntry> entry) {
    Shard& s = shardOf(key);
    std::lock_guard<std::mutex> lock(s.mutex);
    if (const auto it = s.entries.find(key); it != s.entries.end()) return it->second.get();
    entry->bytes = entryBytes(*entry);
    if (s.bytes + entry->bytes > shardLimit()) {
        if (shared.load(std::memory_order_relaxed)) {
            s.refused = true;
            return nullptr;
        }
        dropLeastUsed(s, entry->bytes);
    }
    const bool isShared = shared.load(std::memory_order_relaxed);
    entry->lastUse = isShared ? job.load(std::memory_order_relaxed)
                              : s.tick(job.load(std::memory_order_relaxed));
    s.bytes += entry->bytes;
    return s.entries.emplace(key, std::move(entry)).first->second.get();
}

const GlyphShape* GlyphCache::addShape(const GlyphKey& key, GlyphEntry& entry,
                                       std::unique_ptr<GlyphShape>& shape) {
    Shard& s = shardOf(key);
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

size_t GlyphCache::bytes() const {
    size_t n = 0;
    for (const Shard& s : shards) {
        std::lock_guard<std::mutex> lock(s.mutex);
        n += s.bytes;
    }
    return n;
}

size_t GlyphCache::size() const {
    size_t n = 0;
    for (const Shard& s : shards) {
        std::lock_guard<std::mutex> lock(s.mutex);
        n += s.entries.size();
    }
    return n;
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
        s.entries.clear();
        s.bytes = 0;
        s.refused = false;
    }
}

void GlyphCache::beginShared() {
    // No other thread draws yet: what the last job could not keep makes room.
    // The job's stamp follows every count of uses so far.
    uint64_t now = job.load(std::memory_order_relaxed) + 1;
    for (Shard& s : shards) {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.refused) dropLeastUsed(s, 0);
        s.refused = false;
        now = std::max(now, s.clock + 1);
    }
    job.store(now, std::memory_order_relaxed);
    shared.store(true, std::memory_order_release);
}

void GlyphCache::endShared() {
    shared.store(false, std::memory_order_release);
}

void GlyphCache::dropLeastUsed(Shard& s, size_t room, const GlyphEntry* keep) {
    const size_t bound = shardLimit();
    const size_t target = bound - std::min(bound, std::max(room, bound / 4));
    std::vector<std::pair<uint64_t, const GlyphKey*>> ages;
    ages.reserve(s.entries.size());
    for (const auto& [key, e] : s.entries)
        ages.emplace_back(e->lastUse, &key);
    std::sort(ages.begin(), ages.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [age, key] : ages) {
        if (s.bytes <= target) break;
        const auto it = s.entries.find(*key);
        if (it->second.get() == keep) continue;
        s.bytes -= it->second->bytes;
        s.entries.erase(it);
    }
}

// Never destroyed: the pool's threads may still draw while the process exits.
GlyphCache& glyphCache() {
    static GlyphCache* const cache = new GlyphCache;
    return *cache;
}
