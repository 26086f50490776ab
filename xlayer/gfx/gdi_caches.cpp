// The process-wide pen, brush and clip-region caches. They fill up to their
// bounds and then stop growing; nothing is evicted. Pens and brushes live
// until the process ends. Clip regions are deleted in one place,
// ReleaseClipRegionCache (called by XCloseDisplay). At exit the maps free
// memory only: no GDI call.
#include "gfx/drawing_pipeline.h"
#include "gfx/gdi_state.h"

#include <map>
#include <tuple>

namespace {

// Keys compare field by field in their declared order.
struct KeyOrder {
    bool operator()(const PenKey &a, const PenKey &b) const {
        return std::tie(a.foreground, a.width, a.style) < std::tie(b.foreground, b.width, b.style);
    }
    bool operator()(const ClipRegionKey &a, const ClipRegionKey &b) const {
        return std::tie(a.clip_mask, a.mask_draw_count, a.clip_x_origin, a.clip_y_origin) <
               std::tie(b.clip_mask, b.mask_draw_count, b.clip_x_origin, b.clip_y_origin);
    }
};

std::map<PenKey, HPEN, KeyOrder> &PenCache() {
    static std::map<PenKey, HPEN, KeyOrder> cache;
    return cache;
}

std::map<uint32_t, HBRUSH> &BrushCache() {
    static std::map<uint32_t, HBRUSH> cache;
    return cache;
}

std::map<ClipRegionKey, HRGN, KeyOrder> &ClipRegionCache() {
    static std::map<ClipRegionKey, HRGN, KeyOrder> cache;
    return cache;
}

template <typename Map, typename Key>
typename Map::mapped_type Find(Map &map, const Key &key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

// A failed insertion (no memory) leaves the object with the request, which
// then deletes it: the cache only ever holds what it could record.
template <typename Map, typename Key, typename Value>
bool Store(Map &map, size_t limit, const Key &key, Value value) {
    if (map.size() >= limit) return false;
    try {
        return map.emplace(key, value).second;
    } catch (...) {
        return false;
    }
}

}  // namespace

HPEN FindCachedPen(const PenKey &key) { return Find(PenCache(), key); }
bool StorePen(const PenKey &key, HPEN pen) { return Store(PenCache(), kPenCacheLimit, key, pen); }

HBRUSH FindCachedBrush(uint32_t foreground) { return Find(BrushCache(), foreground); }
bool StoreBrush(uint32_t foreground, HBRUSH brush) {
    return Store(BrushCache(), kBrushCacheLimit, foreground, brush);
}

HRGN FindCachedClipRegion(const ClipRegionKey &key) { return Find(ClipRegionCache(), key); }
bool StoreClipRegion(const ClipRegionKey &key, HRGN region) {
    return Store(ClipRegionCache(), kClipRegionCacheLimit, key, region);
}

size_t PenCacheSize() { return PenCache().size(); }
size_t BrushCacheSize() { return BrushCache().size(); }
size_t ClipRegionCacheSize() { return ClipRegionCache().size(); }

void ReleaseGraphicsTables() {
    ReleaseFontTable();
    ReleaseGCList();
    ReleaseClipRegionCache();
    ReleaseSoftwareClipCopy();
    ReleasePipelineScratch();
}

void ReleaseClipRegionCache() {
    auto &cache = ClipRegionCache();
    for (auto &entry : cache) DeleteObject(entry.second);
    cache.clear();
}
