// GCList: every GC record at an address of its own for the life of the
// process. A GC is a pointer to its record, and clients keep GCs after
// XFreeGC by mistake; if a new GC could take a freed record's address, a
// stale handle would silently change the new GC. So records are laid out in
// creation order in reserved address ranges (chunks, reserved as they fill)
// and a slot is never handed out twice. Liveness is one bit per slot, and the
// memory of a page whose records are all freed goes back to the system, so a
// program that makes and frees a GC per frame does not grow.
#include "gfx/gfx_state.h"

#include <new>
#include <vector>

namespace {

constexpr size_t kSlotBytes = 128;
constexpr size_t kPageBytes = 4096;
constexpr size_t kSlotsPerPage = kPageBytes / kSlotBytes;
// The addresses are reserved a chunk at a time, as slots are needed:
// reserving the whole range at once costs about a millisecond under Wine
// (it keeps a byte per reserved page), and every program pays it at
// XOpenDisplay; a chunk costs a few microseconds.
constexpr size_t kChunkBytes = size_t(1) << 28;
constexpr size_t kSlotsPerChunk = kChunkBytes / kSlotBytes;
// 2^25 GCs in all; a program that makes more gets NULL from XCreateGC.
constexpr size_t kMaxChunks = 16;
static_assert(sizeof(GCRecord) <= kSlotBytes, "a GC record fits its slot");
static_assert(alignof(GCRecord) <= kSlotBytes, "slots keep the record's alignment");
static_assert(kSlotsPerChunk % kSlotsPerPage == 0, "pages never straddle chunks");

struct GCArena {
    char *chunks[kMaxChunks] = {};  // reserved as needed, never released
    size_t chunk_count = 0;
    size_t next = 0;              // slots handed out; never goes back
    std::vector<bool> live;       // one bit per slot handed out
    std::vector<uint8_t> in_use;  // live records per page
};

// Owned here. XFreeGC ends one record, ReleaseGCList (XCloseDisplay) all of
// them; the reserved chunks themselves live until the process ends.
GCArena &Arena() {
    static GCArena arena;
    return arena;
}

char *SlotAddress(const GCArena &arena, size_t slot) {
    return arena.chunks[slot / kSlotsPerChunk] + (slot % kSlotsPerChunk) * kSlotBytes;
}

// The slot handed out at gc's address; false for any other pointer.
bool FindSlot(const GCArena &arena, GC gc, size_t &slot) {
    const char *at = reinterpret_cast<const char *>(gc);
    for (size_t chunk = 0; chunk < arena.chunk_count; ++chunk) {
        const char *base = arena.chunks[chunk];
        if (at < base || at >= base + kChunkBytes) continue;
        const size_t offset = size_t(at - base);
        if (offset % kSlotBytes != 0) return false;
        slot = chunk * kSlotsPerChunk + offset / kSlotBytes;
        return slot < arena.next;
    }
    return false;
}

// Makes room in the bookkeeping for one more slot and commits its page; false
// (nothing changed) when the range is used up or there is no memory.
bool PrepareSlot(GCArena &arena) {
    const size_t chunk = arena.next / kSlotsPerChunk;
    if (chunk >= kMaxChunks) return false;
    if (chunk == arena.chunk_count) {
        char *base = static_cast<char *>(VirtualAlloc(nullptr, kChunkBytes, MEM_RESERVE, PAGE_NOACCESS));
        if (!base) return false;
        arena.chunks[arena.chunk_count++] = base;
    }
    const size_t page = arena.next / kSlotsPerPage;
    try {
        arena.live.reserve(arena.next + 1);
        arena.in_use.reserve(page + 1);
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (arena.next % kSlotsPerPage == 0 &&
        !VirtualAlloc(SlotAddress(arena, arena.next), kPageBytes, MEM_COMMIT, PAGE_READWRITE))
        return false;
    return true;
}

void EndRecord(GCArena &arena, size_t slot) {
    reinterpret_cast<GCRecord *>(SlotAddress(arena, slot))->~GCRecord();
    arena.live[slot] = false;
    const size_t page = slot / kSlotsPerPage;
    // A page goes back only once all its slots were handed out and freed: its
    // addresses stay reserved, so none of them is ever given out again.
    if (--arena.in_use[page] == 0 && arena.next >= (page + 1) * kSlotsPerPage)
        VirtualFree(SlotAddress(arena, page * kSlotsPerPage), kPageBytes, MEM_DECOMMIT);
}

}  // namespace

GC NewGCRecord() {
    GCArena &arena = Arena();
    if (!PrepareSlot(arena)) return nullptr;
    const size_t slot = arena.next++;
    const size_t page = slot / kSlotsPerPage;
    GC gc = new (SlotAddress(arena, slot)) GCRecord();
    arena.live.push_back(true);  // capacity reserved: cannot throw
    if (arena.in_use.size() <= page) arena.in_use.push_back(0);
    ++arena.in_use[page];
    return gc;
}

GCRecord *LookupGC(GC gc) {
    const GCArena &arena = Arena();
    size_t slot = 0;
    if (!gc || !FindSlot(arena, gc, slot)) return nullptr;
    return arena.live[slot] ? gc : nullptr;
}

void FreeGCRecord(GC gc) {
    GCArena &arena = Arena();
    size_t slot = 0;
    if (gc && FindSlot(arena, gc, slot) && arena.live[slot]) EndRecord(arena, slot);
}

// Slots number at most 2^25, so the numbers stay below 2^31 and clear of
// the font ids, which count up from 1.
constexpr XID kFirstContext = XID(1) << 30;

GContext GCContextOf(GC gc) {
    const GCArena &arena = Arena();
    size_t slot = 0;
    if (!gc || !FindSlot(arena, gc, slot) || !arena.live[slot]) return 0;
    return GContext(kFirstContext + slot);
}

GC GCOfContext(XID context) {
    GCArena &arena = Arena();
    if (context < kFirstContext || context - kFirstContext >= arena.next) return nullptr;
    GC gc = reinterpret_cast<GC>(SlotAddress(arena, size_t(context - kFirstContext)));
    return LookupGC(gc);
}

void ReleaseGCList() {
    GCArena &arena = Arena();
    for (size_t slot = 0; slot < arena.next; ++slot)
        if (arena.live[slot]) EndRecord(arena, slot);
}
