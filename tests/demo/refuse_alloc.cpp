// Linked into a build of the demo over the module's test copy, so that the
// demo runs with no memory at all for the deque: every allocation the module
// makes is refused from before main starts.
#include "support/alloc_control.h"

namespace {
const bool refused = (alloc_control::fail_at(1, true), true);
} // namespace
