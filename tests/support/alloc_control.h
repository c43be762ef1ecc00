// Replaces the global operator new and delete of a test binary, so that a test
// can count the heap blocks in use and make a chosen nothrow allocation (the
// only kind the deque makes) fail.
#ifndef ALLOC_CONTROL_H
#define ALLOC_CONTROL_H

namespace alloc_control {

// Counting restarts; the n-th nothrow allocation from now (n >= 1) returns
// null, and with `and_after` every later one does too.
void fail_at(long n, bool and_after);

// Every allocation succeeds again; counting goes on.
void allow_all();

// Nothrow allocations attempted since the last fail_at or allow_all.
long nothrow_attempts();

// Blocks from the scalar operator new not yet deleted.
long live_blocks();

// Arms a failure for the lifetime of a scope, so that a failed assertion
// cannot leave gtest itself without memory.
class Scope {
  public:
    Scope(long n, bool and_after) { fail_at(n, and_after); }
    ~Scope() { allow_all(); }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;
};

} // namespace alloc_control

#endif
