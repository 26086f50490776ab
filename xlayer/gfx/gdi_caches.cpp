// The process-wide pen, brush and clip-region caches: one bound for all the
// objects they hold together, kCachedObjectLimit (1,024, a tenth of Windows'
// default quota of 10,000 GDI objects per process), kept by evicting the
// least recently used object that no DC has selected. Every cached object is
// deleted in one place, ReleaseObjectCaches (XCloseDisplay). At exit the
// containers free memory only: no GDI call.
#include "gfx/drawing_pipeline.h"
#include "gfx/gdi_state.h"

#include <list>
#include <map>
#include <tuple>
#include <unordered_map>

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

enum class Kind : uint8_t { kPen, kBrush, kRegion };

struct Cached {
    HGDIOBJ object;
    Kind kind;
    uint32_t selected = 0;  // DCs that have it selected now (pens and brushes)
    PenKey pen{};
    uint32_t brush = 0;
    ClipRegionKey region{};
};

using Use = std::list<Cached>;  // most recently used first

struct Caches {
    Use use;
    std::map<PenKey, Use::iterator, KeyOrder> pens;
    std::map<uint32_t, Use::iterator> brushes;
    std::map<ClipRegionKey, Use::iterator, KeyOrder> regions;
    std::unordered_map<HGDIOBJ, Use::iterator> by_object;
};

// Owned here; emptied by ReleaseObjectCaches.
Caches &TheCaches() {
    static Caches caches;
    return caches;
}

template <typename Map, typename Key>
HGDIOBJ Find(Map &map, const Key &key) {
    auto it = map.find(key);
    if (it == map.end()) return nullptr;
    Caches &caches = TheCaches();
    caches.use.splice(caches.use.begin(), caches.use, it->second);
    return it->second->object;
}

void Forget(Caches &caches, Use::iterator entry) {
    switch (entry->kind) {
        case Kind::kPen: caches.pens.erase(entry->pen); break;
        case Kind::kBrush: caches.brushes.erase(entry->brush); break;
        case Kind::kRegion: caches.regions.erase(entry->region); break;
    }
    caches.by_object.erase(entry->object);
    caches.use.erase(entry);
}

// Makes room for one object: deletes the least recently used one that no DC
// has selected. False when every cached object is selected somewhere.
bool MakeRoom(Caches &caches) {
    if (caches.use.size() < kCachedObjectLimit) return true;
    for (auto entry = caches.use.end(); entry != caches.use.begin();) {
        --entry;
        if (entry->selected != 0) continue;
        DeleteObject(entry->object);
        Forget(caches, entry);
        return true;
    }
    return false;
}

// A failed insertion (no memory, no room) leaves the object with the request,
// which then deletes it: the cache only ever holds what it could record.
template <typename Map, typename Key>
bool Store(Map &map, const Key &key, Cached cached) {
    Caches &caches = TheCaches();
    if (map.count(key) || !MakeRoom(caches)) return false;
    try {
        caches.use.push_front(cached);
    } catch (...) {
        return false;
    }
    try {
        map.emplace(key, caches.use.begin());
        try {
            caches.by_object.emplace(cached.object, caches.use.begin());
        } catch (...) {
            map.erase(key);
            throw;
        }
    } catch (...) {
        caches.use.pop_front();
        return false;
    }
    return true;
}

}  // namespace

HPEN FindCachedPen(const PenKey &key) { return static_cast<HPEN>(Find(TheCaches().pens, key)); }
bool StorePen(const PenKey &key, HPEN pen) {
    Cached cached{pen, Kind::kPen};
    cached.pen = key;
    return Store(TheCaches().pens, key, cached);
}

HBRUSH FindCachedBrush(uint32_t foreground) {
    return static_cast<HBRUSH>(Find(TheCaches().brushes, foreground));
}
bool StoreBrush(uint32_t foreground, HBRUSH brush) {
    Cached cached{brush, Kind::kBrush};
    cached.brush = foreground;
    return Store(TheCaches().brushes, foreground, cached);
}

HRGN FindCachedClipRegion(const ClipRegionKey &key) {
    return static_cast<HRGN>(Find(TheCaches().regions, key));
}
bool StoreClipRegion(const ClipRegionKey &key, HRGN region) {
    Cached cached{region, Kind::kRegion};
    cached.region = key;
    return Store(TheCaches().regions, key, cached);
}

void NoteCachedSelection(HGDIOBJ object, int change) {
    if (!object) return;
    auto &by_object = TheCaches().by_object;
    auto it = by_object.find(object);
    if (it == by_object.end()) return;
    uint32_t &selected = it->second->selected;
    if (change > 0) ++selected;
    else if (selected > 0) --selected;
}

size_t PenCacheSize() { return TheCaches().pens.size(); }
size_t BrushCacheSize() { return TheCaches().brushes.size(); }
size_t ClipRegionCacheSize() { return TheCaches().regions.size(); }
size_t CachedObjectCount() { return TheCaches().use.size(); }
bool ObjectCacheFull() { return TheCaches().use.size() >= kCachedObjectLimit; }

void ReleaseGraphicsTables() {
    ReleaseFontTable();
    ReleaseGCList();
    ReleaseClipCopy();
    ReleasePipelineScratch();
    ReleaseObjectCaches();
    ReleaseColourManagement();
}

void ReleaseObjectCaches() {
    Caches &caches = TheCaches();
    for (Cached &cached : caches.use) DeleteObject(cached.object);
    caches.pens.clear();
    caches.brushes.clear();
    caches.regions.clear();
    caches.by_object.clear();
    caches.use.clear();
}
