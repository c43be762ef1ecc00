# Runs a program with standard input from the null device and compares its
# whole standard output with a golden file, and its exit status with 0; run
# natively, it must also print nothing on standard error (an emulator such as
# wine may speak there for itself).
#
#   cmake -DEXE=... -DGOLDEN=... [-DEMULATOR=cmd|arg] [-DARGS=a|b] [-DWINDOWS=ON]
#         -P check_output.cmake
#
# With WINDOWS the line ends are turned from CRLF into LF, and the golden
# file's last line, the pause prompt printed on other systems, gives way to
# the command processor's own.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(
  COMMAND ${emulator} ${EXE} ${args}
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status
  TIMEOUT 120)
file(READ "${GOLDEN}" expected)

if(WINDOWS)
  string(REPLACE "\r\n" "\n" out "${out}")
  string(REGEX REPLACE "Press any key to continue \\. \\. \\. \n$" "" expected "${expected}")
  string(LENGTH "${expected}" length)
  string(SUBSTRING "${out}" 0 ${length} head)
  string(SUBSTRING "${out}" ${length} -1 tail)
  # Exactly what the command processor prints, and nothing of the demo's
  # after it: cmd's prompt ends its line once a key comes, wine's does not.
  if(NOT tail MATCHES "^Press any key to continue( \\. \\. \\. \n|\\.\\.\\. )$")
    message(FATAL_ERROR "after the demo's output came [${tail}], not the command processor's pause prompt")
  endif()
  set(out "${head}")
endif()

if(NOT out STREQUAL expected)
  get_filename_component(name "${GOLDEN}" NAME_WE)
  set(actual "${CMAKE_CURRENT_BINARY_DIR}/${name}.actual.txt")
  file(WRITE "${actual}" "${out}")
  message(FATAL_ERROR "output differs from ${GOLDEN}; what was printed is in ${actual}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status was [${status}], not 0")
endif()
if(NOT EMULATOR AND NOT err STREQUAL "")
  message(FATAL_ERROR "standard error was not empty: [${err}]")
endif()
