// GCList: every GC record at an address of its own for the life of the
// process. A GC is a pointer to its record, and clients keep GCs after
// XFreeGC by mistake; if a new GC could take a freed record's address, a
// stale handle would silently change the new GC. So records are laid out in
// creation order in one reserved address range and a slot is never handed
// out twice. Liveness is one bit per slot, and the memory of a page whose
// records are all freed goes back to the system, so a program that makes and
// frees a GC per frame does not grow.
#include "gfx/gfx_state.h"

#include <new>
#include <vector>

namespace {

constexpr size_t kSlotBytes = 128;
constexpr size_t kPageBytes = 4096;
constexpr size_t kSlotsPerPage = kPageBytes / kSlotBytes;
// 2^25 GCs in all; a program that makes more gets NULL from XCreateGC.
constexpr size_t kRangeBytes = size_t(1) << 32;
static_assert(sizeof(GCRecord) <= kSlotBytes, "a GC record fits its slot");
static_assert(alignof(GCRecord) <= kSlotBytes, "slots keep the record's alignment");

struct GCArena {
    char *base = nullptr;         // reserved on first use, never released
    size_t next = 0;              // slots handed out; never goes back
    std::vector<bool> live;       // one bit per slot handed out
    std::vector<uint8_t> in_use;  // live records per page
};

// Owned here. XFreeGC ends one record, ReleaseGCList (XCloseDisplay) all of
// them; the reserved range itself lives until the process ends.
GCArena &Arena() {
    static GCArena arena;
    return arena;
}

size_t SlotOf(const GCArena &arena, GC gc) {
    return size_t(reinterpret_cast<const char *>(gc) - arena.base) / kSlotBytes;
}

bool IsSlotAddress(const GCArena &arena, GC gc) {
    const auto *at = reinterpret_cast<const char *>(gc);
    if (!arena.base || at < arena.base || at >= arena.base + arena.next * kSlotBytes) return false;
    return size_t(at - arena.base) % kSlotBytes == 0;
}

// Makes room in the bookkeeping for one more slot and commits its page; false
// (nothing changed) when the range is used up or there is no memory.
bool PrepareSlot(GCArena &arena) {
    if (!arena.base) {
        arena.base = static_cast<char *>(VirtualAlloc(nullptr, kRangeBytes, MEM_RESERVE, PAGE_NOACCESS));
        if (!arena.base) return false;
    }
    if ((arena.next + 1) * kSlotBytes > kRangeBytes) return false;
    const size_t page = arena.next / kSlotsPerPage;
    try {
        arena.live.reserve(arena.next + 1);
        arena.in_use.reserve(page + 1);
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (arena.next % kSlotsPerPage == 0 &&
        !VirtualAlloc(arena.base + page * kPageBytes, kPageBytes, MEM_COMMIT, PAGE_READWRITE))
        return false;
    return true;
}

void EndRecord(GCArena &arena, size_t slot) {
    reinterpret_cast<GCRecord *>(arena.base + slot * kSlotBytes)->~GCRecord();
    arena.live[slot] = false;
    const size_t page = slot / kSlotsPerPage;
    // A page goes back only once all its slots were handed out and freed: its
    // addresses stay reserved, so none of them is ever given out again.
    if (--arena.in_use[page] == 0 && arena.next >= (page + 1) * kSlotsPerPage)
        VirtualFree(arena.base + page * kPageBytes, kPageBytes, MEM_DECOMMIT);
}

}  // namespace

GC NewGCRecord() {
    GCArena &arena = Arena();
    if (!PrepareSlot(arena)) return nullptr;
    const size_t slot = arena.next++;
    const size_t page = slot / kSlotsPerPage;
    GC gc = new (arena.base + slot * kSlotBytes) GCRecord();
    arena.live.push_back(true);  // capacity reserved: cannot throw
    if (arena.in_use.size() <= page) arena.in_use.push_back(0);
    ++arena.in_use[page];
    return gc;
}

GCRecord *LookupGC(GC gc) {
    const GCArena &arena = Arena();
    if (!gc || !IsSlotAddress(arena, gc)) return nullptr;
    return arena.live[SlotOf(arena, gc)] ? gc : nullptr;
}

void FreeGCRecord(GC gc) {
    GCArena &arena = Arena();
    if (LookupGC(gc)) EndRecord(arena, SlotOf(arena, gc));
}

// Slots number at most 2^25, so the numbers stay below 2^31 and clear of
// the font ids, which count up from 1.
constexpr XID kFirstContext = XID(1) << 30;

GContext GCContextOf(GC gc) {
    const GCArena &arena = Arena();
    return LookupGC(gc) ? GContext(kFirstContext + SlotOf(arena, gc)) : 0;
}

GC GCOfContext(XID context) {
    GCArena &arena = Arena();
    if (context < kFirstContext || context - kFirstContext >= arena.next) return nullptr;
    GC gc = reinterpret_cast<GC>(arena.base + size_t(context - kFirstContext) * kSlotBytes);
    return LookupGC(gc);
}

void ReleaseGCList() {
    GCArena &arena = Arena();
    for (size_t slot = 0; slot < arena.next; ++slot)
        if (arena.live[slot]) EndRecord(arena, slot);
}
