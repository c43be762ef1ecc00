# The packager's flags come after the project's own, each once, so that
# theirs win: the project configured for a hardened release, given CFLAGS,
# CXXFLAGS, CPPFLAGS and LDFLAGS in the environment as a packager gives
# them, both with CPPFLAGS apart and with it folded into CXXFLAGS already, as
# debhelper hands it over. The packager's optimisation level and fortify
# level are the ones in force, and their -z lazy undoes the project's -z now.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DGENERATOR=... -DC_COMPILER=...
#         -DCXX_COMPILER=... -DREADELF=... -P flags.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/run_command.cmake)
file(REMOVE_RECURSE ${WORK_DIR})

# The compile line of the library's source, as words.
function(library_compile_line build out_var)
  file(READ ${build}/compile_commands.json commands)
  string(JSON count LENGTH "${commands}")
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON file GET "${commands}" ${i} file)
    if(file MATCHES "src/student_deque\\.cpp$")
      string(JSON command GET "${commands}" ${i} command)
      separate_arguments(words UNIX_COMMAND "${command}")
      set(${out_var} "${words}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no compile line for src/student_deque.cpp in ${build}")
endfunction()

function(expect_once words flag)
  list(FILTER words INCLUDE REGEX "^${flag}$")
  list(LENGTH words count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${flag} is on the compile line ${count} times, not once")
  endif()
endfunction()

set(ENV{CFLAGS} "-O1")
set(ENV{CPPFLAGS} "-D_FORTIFY_SOURCE=1 -DPACKAGER_CPPFLAGS")
set(ENV{LDFLAGS} "-Wl,-z,lazy")
foreach(case apart folded)
  if(case STREQUAL "apart")
    set(ENV{CXXFLAGS} "-O1")
  else()
    set(ENV{CXXFLAGS} "-O1 $ENV{CPPFLAGS}")
  endif()
  set(build ${WORK_DIR}/${case})
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER}
      -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_BUILD_TYPE=Release -DSTUDENT_DEQUE_HARDEN=ON
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DSTUDENT_DEQUE_BUILD_TESTS=OFF -DSTUDENT_DEQUE_BUILD_DEMO=OFF
      -DSTUDENT_DEQUE_BUILD_STATIC=OFF)
  library_compile_line(${build} words)
  set(levels ${words})
  list(FILTER levels INCLUDE REGEX "^-O")
  list(POP_BACK levels level)
  if(NOT level STREQUAL "-O1")
    message(FATAL_ERROR "${case}: the optimisation in force is ${level}, not the packager's -O1: ${words}")
  endif()
  set(fortify ${words})
  list(FILTER fortify INCLUDE REGEX "_FORTIFY_SOURCE")
  if(NOT fortify STREQUAL "-D_FORTIFY_SOURCE=1")
    message(FATAL_ERROR "${case}: the fortify flags are [${fortify}], not the packager's alone")
  endif()
  expect_once("${words}" -DPACKAGER_CPPFLAGS)
  message(STATUS "${case}: ${words}")
endforeach()

run(${CMAKE_COMMAND} --build ${build} --target student_deque)
file(GLOB library ${build}/libstudent_deque.so.*.*)
run(${READELF} -d ${library})
if(last_output MATCHES "BIND_NOW|FLAGS_1.*NOW")
  message(FATAL_ERROR "the packager's -z lazy lost to the project's -z now:\n${last_output}")
endif()
