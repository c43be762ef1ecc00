# Cross-compiles for 64-bit ARM (arm64) with Debian's cross compiler; the
# programs are run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triplet aarch64-linux-gnu)
set(qemu_arch aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
