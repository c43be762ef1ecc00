# Cross-compiles for 32-bit ARM with hardware floating point (armhf) with
# Debian's cross compiler; the programs are run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(triplet arm-linux-gnueabihf)
set(qemu_arch arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
