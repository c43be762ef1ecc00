#include "alloc_control.h"

#include <cstdlib>
#include <cstring>

namespace {
long attempted = 0;
long fail_first = 0; // 0: nothing fails
bool fail_later = false;
long live = 0;

constexpr unsigned char fill_pattern = 0xA5;
} // namespace

extern "C" void *alloc_control_malloc(std::size_t size) {
    ++attempted;
    if (fail_first != 0 && (attempted == fail_first || (fail_later && attempted > fail_first))) {
        return nullptr;
    }
    void *block = std::malloc(size);
    if (block != nullptr) {
        ++live;
        std::memset(block, fill_pattern, size);
    }
    return block;
}

extern "C" void alloc_control_free(void *block) {
    if (block != nullptr) {
        --live;
        std::free(block);
    }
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
