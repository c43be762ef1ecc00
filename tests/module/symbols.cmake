# Checks the symbols of the built library: it must need nothing of the C++
# runtime (no operator new or delete, no std:: names, no __cxa_ or __gxx_
# support, no unwinder or ARM unwinding personality), and a shared build must export the
# header's operations and nothing else.
#
#   cmake -DLIB=... -DTYPE=STATIC_LIBRARY|SHARED_LIBRARY -DNM=... -DOBJDUMP=...
#         -DMAJOR=<the version's major number> [-DWINDOWS=ON] -P symbols.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/operations.cmake)
set(operations ${STUDENT_DEQUE_OPERATIONS})

include(${CMAKE_CURRENT_LIST_DIR}/../support/run_command.cmake)

# Names the C++ runtime provides, with any leading underscores the platform
# adds taken away first. A name versioned by the C library is its own, as is
# the __cxa_finalize that every shared object takes from it.
function(check_needs_no_cxx_runtime names what)
  foreach(name IN LISTS names)
    if(name MATCHES "@GLIBC_")
      continue()
    endif()
    string(REGEX REPLACE "^_+" "" bare "${name}")
    if(bare MATCHES "^(Z|cxa_|gxx_|Unwind_|aeabi_unwind_cpp_)")
      message(FATAL_ERROR "${what} needs ${name}, a C++ runtime symbol")
    endif()
  endforeach()
  list(JOIN names " " text)
  message(STATUS "${what}: ${text}")
endfunction()

function(check_exports names)
  list(SORT names)
  set(want ${operations})
  list(SORT want)
  if(NOT names STREQUAL want)
    message(FATAL_ERROR "exported: [${names}]\nexpected exactly: [${want}]")
  endif()
  list(JOIN names " " text)
  message(STATUS "exported: ${text}")
endfunction()

if(WINDOWS AND TYPE STREQUAL "SHARED_LIBRARY")
  # A DLL lists what it imports and exports in its headers.
  run(${OBJDUMP} -p ${LIB})
  set(headers "${last_output}")
  string(REPLACE "\n" ";" lines "${headers}")
  set(imports "")
  set(exports "")
  set(section "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\tDLL Name: (.*)$")
      list(APPEND imports "${CMAKE_MATCH_1}")
      set(section imports)
    elseif(line MATCHES "Ordinal/Name Pointer")
      set(section exports)
    elseif(section STREQUAL "exports" AND line MATCHES "^\t\\[ *[0-9]+\\] ([^ ]+)$")
      list(APPEND exports "${CMAKE_MATCH_1}")
    elseif(section STREQUAL "imports" AND line MATCHES "^\t[0-9a-f]+\t *[0-9]+ +([^ ]+)")
      list(APPEND imports "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  foreach(dll IN LISTS imports)
    if(dll MATCHES "libstdc\\+\\+|libgcc")
      message(FATAL_ERROR "the DLL needs ${dll}")
    endif()
  endforeach()
  check_needs_no_cxx_runtime("${imports}" "imports")
  check_exports("${exports}")
  return()
endif()

if(TYPE STREQUAL "SHARED_LIBRARY")
  run(${NM} -D --undefined-only --format=posix ${LIB})
  set(undefined "${last_output}")
  run(${NM} -D --defined-only --format=posix ${LIB})
  set(defined "${last_output}")
  run(${OBJDUMP} -p ${LIB})
  set(dynamic "${last_output}")
  # The C library is the one dependency, whatever the compiler links by default.
  string(REGEX MATCHALL "NEEDED +[^\n]+" needed "${dynamic}")
  foreach(entry IN LISTS needed)
    if(NOT entry MATCHES "NEEDED +libc\\.so\\.[0-9]+$")
      message(FATAL_ERROR "the shared library needs more than the C library: ${needed}")
    endif()
  endforeach()
  message(STATUS "${needed}")
  # Programs linked against this library record its soname: it changes only
  # with an incompatible interface.
  string(REGEX MATCH "SONAME +[^\n]+" soname "${dynamic}")
  if(NOT soname MATCHES "SONAME +libstudent_deque\\.so\\.${MAJOR}$")
    message(FATAL_ERROR "the shared library's soname is [${soname}], not libstudent_deque.so.${MAJOR}")
  endif()
  message(STATUS "${soname}")
else()
  run(${NM} --undefined-only --format=posix ${LIB})
  set(undefined "${last_output}")
  set(defined "")
endif()

# posix format: "name type [value size]" a line; archive members add
# "member.o:" lines, which have no type and are skipped.
function(names_of text out_var)
  string(REPLACE "\n" ";" lines "${text}")
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+) [A-Za-z]( |$)")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

names_of("${undefined}" undefined_names)
check_needs_no_cxx_runtime("${undefined_names}" "undefined")
if(TYPE STREQUAL "SHARED_LIBRARY")
  names_of("${defined}" defined_names)
  check_exports("${defined_names}")
endif()
