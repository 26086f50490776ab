// A block of exactly `size` bytes that ends where a page the process may not
// touch begins, so that a read or write one byte past it faults at once, even
// without a sanitizer (Windows builds). For images whose data must be no
// longer than the layout's rules say.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstring>

namespace layer_test {

class GuardedBytes {
public:
    explicit GuardedBytes(size_t size) {
        const size_t page = 4096;
        total_ = (size + page - 1) / page * page + page;
        base_ = static_cast<char *>(VirtualAlloc(nullptr, total_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        if (!base_) return;
        DWORD old;
        VirtualProtect(base_ + total_ - page, page, PAGE_NOACCESS, &old);
        data_ = base_ + total_ - page - size;
        std::memset(data_, 0, size);
    }
    ~GuardedBytes() {
        if (base_) VirtualFree(base_, 0, MEM_RELEASE);
    }
    GuardedBytes(const GuardedBytes &) = delete;
    GuardedBytes &operator=(const GuardedBytes &) = delete;

    char *data() const { return data_; }
    unsigned char &operator[](size_t i) const { return reinterpret_cast<unsigned char *>(data_)[i]; }

private:
    char *base_ = nullptr;
    char *data_ = nullptr;
    size_t total_ = 0;
};

}  // namespace layer_test
