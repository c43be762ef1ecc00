// The allocator of the module's test copy: the tests link a copy of the
// module whose allocation and release come here, so that a test can count the
// module's heap blocks in use and refuse a chosen allocation. Every block is
// handed out filled with a non-zero pattern, so a field the module forgets to
// set shows up as garbage rather than as a lucky zero, and is checked when it
// is freed for a write past its end, which aborts the test.
#ifndef ALLOC_CONTROL_H
#define ALLOC_CONTROL_H

#include <cstddef>

extern "C" void *alloc_control_malloc(std::size_t size);
extern "C" void alloc_control_free(void *block);

namespace alloc_control {

// Counting restarts; the n-th allocation from now (n >= 1) returns null, and
// with `and_after` every later one does too.
void fail_at(long n, bool and_after);

// Every allocation succeeds again; counting goes on.
void allow_all();

// Allocations attempted since the last fail_at or allow_all.
long attempts();

// The module's blocks not yet released.
long live_blocks();

// Arms a failure for the lifetime of a scope, so that a failed assertion
// cannot leave the rest of the test without memory for the module.
class Scope {
  public:
    Scope(long n, bool and_after) { fail_at(n, and_after); }
    ~Scope() { allow_all(); }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

} // namespace alloc_control

#endif
