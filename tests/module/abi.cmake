# Compares the ABI of the shared library as built with the one recorded for
# its SOVERSION (abi/<soname>.abi), from the debug information: a change
# that could break a program built against the recorded library fails, such
# as a field of aluno changing type or an operation going away. Operations
# added are compatible and pass. A break needs a new SOVERSION, and with it
# a new recording.
#
#   cmake -DLIB=... -DSONAME=... -DHEADERS=... -DBASELINES=... -DWORK_DIR=...
#         -DABIDW=... -DABIDIFF=... [-DRECORD=ON] -P abi.cmake
#
# With RECORD the library's ABI becomes the recording for its SOVERSION.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../support/run_command.cmake)

set(baseline ${BASELINES}/${SONAME}.abi)
set(current ${WORK_DIR}/${SONAME}.abi)
file(MAKE_DIRECTORY ${WORK_DIR})
# Only the types of the public header.
run(${ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs --drop-undefined-syms --drop-private-types
    --headers-dir ${HEADERS} --out-file ${current} ${LIB})

if(RECORD)
  # The source's path is this machine's; its name is enough.
  file(READ ${current} abi)
  string(REGEX REPLACE " path='[^']*/([^'/]*)'" " path='\\1'" abi "${abi}")
  file(WRITE ${baseline} "${abi}")
  message(STATUS "recorded the ABI of ${SONAME} in ${baseline}")
  return()
endif()
if(NOT EXISTS ${baseline})
  message(FATAL_ERROR "no ABI is recorded for ${SONAME}: a new SOVERSION needs a recording in ${baseline} "
                      "(build the record_abi target of a shared debug build)")
endif()
execute_process(COMMAND ${ABIDIFF} --no-added-syms ${baseline} ${current} RESULT_VARIABLE status
                OUTPUT_VARIABLE report ERROR_VARIABLE report)
# A newer libabigail may not read a recording made by an older one: that is
# the tool's limit, not a change of the ABI, and the test says so and is
# skipped (the build's SKIP_REGULAR_EXPRESSION) rather than failing.
if(NOT status EQUAL 0 AND report MATCHES "incompatible format version")
  message(STATUS "this abidiff cannot read the recorded ABI ${baseline}: the ABI is not compared\n${report}")
  return()
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the ABI of ${SONAME} differs from ${baseline} (abidiff status ${status}):\n${report}")
endif()
message(STATUS "the ABI of ${SONAME} matches ${baseline}")
