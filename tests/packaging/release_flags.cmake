# The hardened release build, as the README promises it: the project's
# fortify level, stack protection, stack clash protection, -z relro and
# -z now by default, and the caller's CFLAGS, CXXFLAGS and LDFLAGS winning
# where they differ: the fortify level each language's flags give alone,
# with no redefinition warned of, and their -z lazy over -z now.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DC_COMPILER=...
#         -DCXX_COMPILER=... -DREADELF=... -P release_flags.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/run_command.cmake)
file(REMOVE_RECURSE ${WORK_DIR})

# Builds the shared library alone, hardened, with the caller's flags given;
# sets <prefix>_compile to the library source's compile line, as words,
# <prefix>_output to what the build printed, <prefix>_dynamic to readelf -d
# -l (the dynamic section and the program headers).
function(hardened_build prefix cflags cxxflags ldflags)
  set(ENV{CFLAGS} "${cflags}")
  set(ENV{CXXFLAGS} "${cxxflags}")
  set(ENV{LDFLAGS} "${ldflags}")
  set(build ${WORK_DIR}/${prefix})
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER}
      -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release -DSTUDENT_DEQUE_HARDEN=ON
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DSTUDENT_DEQUE_BUILD_TESTS=OFF -DSTUDENT_DEQUE_BUILD_DEMO=OFF
      -DSTUDENT_DEQUE_BUILD_STATIC=OFF)
  run(${CMAKE_COMMAND} --build ${build})
  set(${prefix}_output "${last_output}" PARENT_SCOPE)
  file(READ ${build}/compile_commands.json commands)
  string(JSON command GET "${commands}" 0 command)
  separate_arguments(words UNIX_COMMAND "${command}")
  set(${prefix}_compile "${words}" PARENT_SCOPE)
  file(GLOB library ${build}/libstudent_deque.so.*.*)
  run(${READELF} -d -l ${library})
  set(${prefix}_dynamic "${last_output}" PARENT_SCOPE)
endfunction()

function(expect what found wanted)
  if(NOT "${found}" STREQUAL "${wanted}")
    message(FATAL_ERROR "${what}: [${found}], not [${wanted}]")
  endif()
endfunction()

hardened_build(own "" "" "")
set(fortify ${own_compile})
list(FILTER fortify INCLUDE REGEX "_FORTIFY_SOURCE")
expect("the project's fortify flags" "${fortify}" "-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2")
# Each flag of the release hardening, on the compile line.
foreach(flag -fstack-protector-strong -fstack-clash-protection)
  if(NOT flag IN_LIST own_compile)
    message(FATAL_ERROR "no ${flag} on the compile line: ${own_compile}")
  endif()
endforeach()
# And in the library: -z now and -z relro.
if(NOT own_dynamic MATCHES "BIND_NOW|FLAGS_1[^\n]*NOW")
  message(FATAL_ERROR "the hardened library is not linked with -z now:\n${own_dynamic}")
endif()
if(NOT own_dynamic MATCHES "GNU_RELRO")
  message(FATAL_ERROR "the hardened library is not linked with -z relro:\n${own_dynamic}")
endif()

hardened_build(caller "-D_FORTIFY_SOURCE=1" "-D_FORTIFY_SOURCE=1" "-Wl,-z,lazy")
if(caller_dynamic MATCHES "BIND_NOW|FLAGS_1[^\n]*NOW")
  message(FATAL_ERROR "the caller's -z lazy lost to the project's -z now:\n${caller_dynamic}")
endif()

# The fortify flags on the library's (C++) compile line, given the caller's
# CFLAGS and CXXFLAGS: each language keeps a level its own flags give, even
# a bare -D_FORTIFY_SOURCE, and gets the project's where they give none.
# A row: name|CFLAGS|CXXFLAGS|the fortify flags wanted, space-separated.
set(fortify_cases
    "caller|-D_FORTIFY_SOURCE=1|-D_FORTIFY_SOURCE=1|-D_FORTIFY_SOURCE=1"
    "cxx_alone||-D_FORTIFY_SOURCE=1|-D_FORTIFY_SOURCE=1"
    "c_alone|-D_FORTIFY_SOURCE=1||-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2"
    "bare|-D_FORTIFY_SOURCE|-D_FORTIFY_SOURCE|-D_FORTIFY_SOURCE")
foreach(case IN LISTS fortify_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 cflags)
  list(GET fields 2 cxxflags)
  list(GET fields 3 wanted)
  separate_arguments(wanted UNIX_COMMAND "${wanted}")
  if(NOT name STREQUAL "caller")
    hardened_build(${name} "${cflags}" "${cxxflags}" "")
  endif()
  set(fortify ${${name}_compile})
  list(FILTER fortify INCLUDE REGEX "_FORTIFY_SOURCE")
  expect("the fortify flags with CFLAGS [${cflags}] and CXXFLAGS [${cxxflags}]" "${fortify}" "${wanted}")
  if(${name}_output MATCHES "redefined")
    message(FATAL_ERROR "with CFLAGS [${cflags}] and CXXFLAGS [${cxxflags}] a fortify level was warned of "
                        "as redefined:\n${${name}_output}")
  endif()
endforeach()
message(STATUS "hardened by default; the caller's fortify level for each language, and -z lazy, win")

# The path map, read back from the debug information of a build outside
# the sources (as a build inside them would hide a map that missed the
# build directory): the source file named relative to the tree, and
# neither directory anywhere.
set(ENV{CFLAGS} "")
set(ENV{CXXFLAGS} "")
set(ENV{LDFLAGS} "")
set(outside "$ENV{TMPDIR}")
if(NOT outside)
  set(outside /tmp)
endif()
string(RANDOM LENGTH 8 suffix)
set(mapped "${outside}/student_deque_mapped.${suffix}")
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${mapped} -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTUDENT_DEQUE_REPRODUCIBLE=ON
    -DSTUDENT_DEQUE_BUILD_TESTS=OFF -DSTUDENT_DEQUE_BUILD_DEMO=OFF -DSTUDENT_DEQUE_BUILD_STATIC=OFF)
run(${CMAKE_COMMAND} --build ${mapped})
file(GLOB library ${mapped}/libstudent_deque.so.*.*)
# The library's bytes, its debug information's among them, searched as hex
# digits, with no DWARF reader of one toolchain's.
file(READ ${library} bytes HEX)
file(REMOVE_RECURSE ${mapped})
function(holds text result)
  file(WRITE ${WORK_DIR}/needle "${text}")
  file(READ ${WORK_DIR}/needle needle HEX)
  string(FIND "${bytes}" "${needle}" at)
  if(at EQUAL -1)
    set(${result} OFF PARENT_SCOPE)
  else()
    set(${result} ON PARENT_SCOPE)
  endif()
endfunction()
holds("src/student_deque.cpp" named)
holds("/src/student_deque.cpp" rooted)
if(NOT named OR rooted)
  message(FATAL_ERROR "the debug information does not name the source as src/student_deque.cpp, relative")
endif()
foreach(directory ${SOURCE_DIR} ${mapped})
  holds("${directory}" found)
  if(found)
    message(FATAL_ERROR "the library's debug information holds ${directory}")
  endif()
endforeach()
message(STATUS "the source and build directories are mapped out of the debug information")
