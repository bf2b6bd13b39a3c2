// The bounded glyph cache: a hash map of entries, each stamped when used. When
// an insertion would pass the bound, the oldest stamps go until a quarter of
// the bound is free, so the sort behind it is paid once for many insertions.
#include "kit/glyph_cache.h"

#include <algorithm>
#include <utility>

namespace {

size_t shapeBytes(const GlyphShape& s) {
    return sizeof(GlyphShape) + s.runs.capacity() * sizeof(GlyphRun);
}

size_t entryBytes(const GlyphEntry& e) {
    // The map's node: the key, the entry, the next pointer and the hash kept.
    size_t n = sizeof(GlyphKey) + sizeof(GlyphEntry) + 2 * sizeof(void*) +
               e.checks.capacity() * sizeof(GlyphCheck) +
               e.first.runs.capacity() * sizeof(GlyphRun);
    for (const GlyphShape& s : e.more)
        n += shapeBytes(s);
    return n;
}

} // namespace

size_t GlyphKeyHash::operator()(const GlyphKey& k) const {
    uint64_t h = reinterpret_cast<uintptr_t>(k.font);
    for (const int64_t v :
         {int64_t(k.glyph), int64_t(k.cellW), int64_t(k.cellH), int64_t(k.face), k.fraction})
        h = (h ^ static_cast<uint64_t>(v)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

GlyphEntry* GlyphCache::find(const GlyphKey& key) {
    const auto it = entries.find(key);
    if (it == entries.end()) return nullptr;
    it->second.lastUse = ++clock;
    return &it->second;
}

GlyphEntry& GlyphCache::insert(const GlyphKey& key, GlyphEntry&& entry) {
    entry.bytes = entryBytes(entry);
    if (total + entry.bytes > limit) dropLeastUsed(entry.bytes);
    entry.lastUse = ++clock;
    total += entry.bytes;
    return entries.insert_or_assign(key, std::move(entry)).first->second;
}

void GlyphCache::recount(GlyphEntry& entry) {
    const size_t now = entryBytes(entry);
    total = total - entry.bytes + now;
    entry.bytes = now;
    if (total > limit) dropLeastUsed(0, &entry);
}

void GlyphCache::setLimit(size_t bytes) {
    limit = bytes;
    if (total > limit) dropLeastUsed(0);
}

void GlyphCache::clear() {
    entries.clear();
    total = 0;
}

void GlyphCache::dropLeastUsed(size_t room, const GlyphEntry* keep) {
    const size_t target = limit - std::min(limit, std::max(room, limit / 4));
    std::vector<std::pair<uint64_t, const GlyphKey*>> ages;
    ages.reserve(entries.size());
    for (const auto& [key, e] : entries)
        ages.emplace_back(e.lastUse, &key);
    std::sort(ages.begin(), ages.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [age, key] : ages) {
        if (total <= target) break;
        const auto it = entries.find(*key);
        if (&it->second == keep) continue;
        total -= it->second.bytes;
        entries.erase(it);
    }
}

GlyphCache& threadGlyphCache() {
    thread_local GlyphCache cache;
    return cache;
}
