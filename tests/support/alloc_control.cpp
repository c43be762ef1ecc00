#include "alloc_control.h"

#include <cstdlib>
#include <new>

namespace {
long attempts = 0;
long fail_first = 0; // 0: nothing fails
bool fail_later = false;
long live = 0;

void *take(std::size_t n) {
    void *p = std::malloc(n == 0 ? 1 : n);
    if (p != nullptr) {
        ++live;
    }
    return p;
}

void give_back(void *p) {
    if (p != nullptr) {
        --live;
        std::free(p);
    }
}
} // namespace

namespace alloc_control {
void fail_at(long n, bool and_after) {
    attempts = 0;
    fail_first = n;
    fail_later = and_after;
}
void allow_all() {
    attempts = 0;
    fail_first = 0;
}
long nothrow_attempts() { return attempts; }
long live_blocks() { return live; }
} // namespace alloc_control

void *operator new(std::size_t n) {
    void *p = take(n);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

void *operator new(std::size_t n, const std::nothrow_t & /*unused*/) noexcept {
    ++attempts;
    if (fail_first != 0 && (attempts == fail_first || (fail_later && attempts > fail_first))) {
        return nullptr;
    }
    return take(n);
}

void operator delete(void *p) noexcept { give_back(p); }
void operator delete(void *p, std::size_t /*unused*/) noexcept { give_back(p); }
void operator delete(void *p, const std::nothrow_t & /*unused*/) noexcept { give_back(p); }
