# Cross-compiles for 64-bit big-endian IBM Z (s390x) with Debian's cross
# compiler; the programs are run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(triplet s390x-linux-gnu)
set(qemu_arch s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
