// Linked into a build of the demo to run it with no memory at all for the
// deque: every nothrow allocation, the only kind the deque makes, is refused.
#include <new>

void *operator new(std::size_t /*unused*/, const std::nothrow_t & /*unused*/) noexcept {
    return nullptr;
}
