# Cross-compiles for another Linux architecture with Debian's cross compiler
# for one GNU triplet, with that architecture's libraries from /usr/<triplet>,
# and runs the programs under qemu-user. The caller names the two, as the
# presets do:
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake \
#         -DSTUDENT_DEQUE_CROSS_TRIPLET=aarch64-linux-gnu \
#         -DSTUDENT_DEQUE_CROSS_QEMU=aarch64 ...
set(CMAKE_SYSTEM_NAME Linux)
if(NOT STUDENT_DEQUE_CROSS_TRIPLET OR NOT STUDENT_DEQUE_CROSS_QEMU)
  message(FATAL_ERROR "linux-cross.cmake needs STUDENT_DEQUE_CROSS_TRIPLET (such as aarch64-linux-gnu) and "
                      "STUDENT_DEQUE_CROSS_QEMU (qemu-user's name for the architecture, such as aarch64)")
endif()
# The test compilations CMake makes read this file again, and need the two.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STUDENT_DEQUE_CROSS_TRIPLET STUDENT_DEQUE_CROSS_QEMU)
set(triplet ${STUDENT_DEQUE_CROSS_TRIPLET})
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${triplet}")

set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/qemu-run ${STUDENT_DEQUE_CROSS_QEMU} /usr/${triplet})
