// X10's association tables, as Xlib keeps them: each bucket is the head of
// a circular doubly-linked list of the entries whose id falls in it. The
// tables are the caller's; no lock is needed for them.
#include "core/display_state.h"

#include <X11/X10.h>

#include <cstdlib>

namespace {

// The remainder is unsigned, so the index stays within 0 to size - 1: with size 8, id 21 lands in
// bucket 5. Callers rule out a size below 1 first, as it is the divisor.
XAssoc *BucketOf(XAssocTable *table, XID x_id) { return &table->buckets[x_id % unsigned(table->size)]; }

XAssoc *Find(Display *display, XAssocTable *table, XID x_id) {
    if (!table || !table->buckets || table->size < 1) return nullptr;
    XAssoc *head = BucketOf(table, x_id);
    // The walk ends on coming back to the head, which holds no association itself. Equal ids of
    // different displays share a bucket, so both must match.
    for (XAssoc *entry = head->next; entry && entry != head; entry = entry->next)
        if (entry->x_id == x_id && entry->display == display) return entry;
    return nullptr;
}

}  // namespace

extern "C" {

XAssocTable *XCreateAssocTable(int size) {
    if (size < 1) return nullptr;
    auto *table = static_cast<XAssocTable *>(std::malloc(sizeof(XAssocTable)));
    // calloc checks size x sizeof(XAssoc) for overflow itself.
    XAssoc *buckets = table ? static_cast<XAssoc *>(std::calloc(size_t(size), sizeof(XAssoc))) : nullptr;
    // Covers either allocation failing: table is null if the first did, and free accepts that.
    if (!buckets) {
        std::free(table);
        return nullptr;
    }
    // An empty bucket is a head linked to itself.
    for (int i = 0; i < size; ++i) buckets[i].next = buckets[i].prev = &buckets[i];
    table->buckets = buckets;
    table->size = size;
    return table;
}

char *XLookUpAssoc(Display *display, XAssocTable *table, XID x_id) {
    XAssoc *entry = Find(display, table, x_id);
    return entry ? entry->data : nullptr;
}

int XMakeAssoc(Display *display, XAssocTable *table, XID x_id, char *data) {
    if (!table || !table->buckets || table->size < 1) return 0;
    // A known pair only has its data replaced, so one delete is enough to remove an association.
    if (XAssoc *entry = Find(display, table, x_id)) {
        entry->data = data;
        return 1;
    }
    auto *entry = static_cast<XAssoc *>(std::malloc(sizeof(XAssoc)));
    if (!entry) return 0;
    XAssoc *head = BucketOf(table, x_id);
    *entry = XAssoc{head->next, head, display, x_id, data};
    // The old first entry is relinked while head->next still names it. In an empty bucket that is
    // the head itself, whose prev and next both end up at entry.
    head->next->prev = entry;
    head->next = entry;
    return 1;
}

int XDeleteAssoc(Display *display, XAssocTable *table, XID x_id) {
    XAssoc *entry = Find(display, table, x_id);
    if (!entry) return 1;
    entry->prev->next = entry->next;
    entry->next->prev = entry->prev;
    std::free(entry);
    return 1;
}

int XDestroyAssocTable(XAssocTable *table) {
    if (!table) return 1;
    for (int i = 0; table->buckets && i < table->size; ++i) {
        XAssoc *head = &table->buckets[i];
        for (XAssoc *entry = head->next; entry != head;) {
            // Read before the free, which takes the links with it. The data pointers are not
            // freed.
            XAssoc *next = entry->next;
            std::free(entry);
            entry = next;
        }
    }
    std::free(table->buckets);
    std::free(table);
    return 1;
}

}  // extern "C"
