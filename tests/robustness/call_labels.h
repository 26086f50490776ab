// What the executor's families share for a call's log line, and the one way
// a selector picks a member of a pool.
#pragma once

#include "call_list.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace robustness {

inline std::string Text(const char *format, ...) {
    char text[1024];
    va_list list;
    va_start(list, format);
    std::vsnprintf(text, sizeof text, format, list);
    va_end(list);
    return text;
}

inline const char *Ptr(bool non_null) { return non_null ? "ptr" : "NULL"; }

// The member the selector picks from pool, its handle given by handle, or
// NULL when the selector asks for none or the pool is empty; labelled as
// "kind pointer" or "NULL".
template <typename Pool, typename Handle>
auto PoolMember(int64_t selector, const Pool &pool, const char *kind, std::string *label, Handle handle)
    -> decltype(handle(pool[0])) {
    if (SelectorKind(selector) != kPoolMember || pool.empty()) {
        *label = "NULL";
        return nullptr;
    }
    auto member = handle(pool[SelectorValue(selector) % pool.size()]);
    *label = Text("%s %p", kind, static_cast<void *>(member));
    return member;
}

}  // namespace robustness
