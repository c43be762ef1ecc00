#include "alloc_control.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
long attempted = 0;
long fail_first = 0; // 0: nothing fails
bool fail_later = false;
long live = 0;

constexpr unsigned char fill_pattern = 0xA5;

// Each block carries its size in front and a guard behind, so that a write
// past the size asked for shows when the block is freed, on every
// architecture: where no padding follows the last field, as on 32-bit
// ones, a block one byte short is overrun by that field.
struct alignas(std::max_align_t) Header {
    std::size_t size;
};
constexpr std::size_t guard_size = 16;
constexpr unsigned char guard_pattern = 0x5A;

unsigned char *guard_of(Header *header) {
    return reinterpret_cast<unsigned char *>(header + 1) + header->size;
}
} // namespace

extern "C" void *alloc_control_malloc(std::size_t size) {
    ++attempted;
    if (fail_first != 0 && (attempted == fail_first || (fail_later && attempted > fail_first))) {
        return nullptr;
    }
    if (size > SIZE_MAX - sizeof(Header) - guard_size) {
        return nullptr;
    }
    auto *header = static_cast<Header *>(std::malloc(sizeof(Header) + size + guard_size));
    if (header == nullptr) {
        return nullptr;
    }
    ++live;
    header->size = size;
    std::memset(header + 1, fill_pattern, size);
    std::memset(guard_of(header), guard_pattern, guard_size);
    return header + 1;
}

extern "C" void alloc_control_free(void *block) {
    if (block == nullptr) {
        return;
    }
    Header *header = static_cast<Header *>(block) - 1;
    const unsigned char *guard = guard_of(header);
    for (std::size_t i = 0; i < guard_size; i++) {
        if (guard[i] != guard_pattern) {
            std::fprintf(stderr,
                         "alloc_control: a block of %zu bytes was written %zu bytes past its end\n",
                         header->size, i + 1);
            std::abort();
        }
    }
    --live;
    std::free(header);
}

namespace alloc_control {
void fail_at(long n, bool and_after) {
    attempted = 0;
    fail_first = n;
    fail_later = and_after;
}
void allow_all() {
    attempted = 0;
    fail_first = 0;
}
long attempts() { return attempted; }
long live_blocks() { return live; }
} // namespace alloc_control
