# Runs a program with standard input from the null device and compares its
# whole standard output with a golden file, and its exit status with 0; run
# natively, it must also print nothing on standard error (an emulator such as
# wine may speak there for itself).
#
#   cmake -DEXE=... -DGOLDEN=... [-DEMULATOR=cmd|arg] [-DARGS=a|b] [-DWINDOWS=ON
#         [-DNO_COMMAND_PROCESSOR=ON]] -P check_output.cmake
#
# With WINDOWS the line ends are turned from CRLF into LF, and the golden
# file's last line, the pause prompt printed on other systems, gives way to
# the command processor's own; with NO_COMMAND_PROCESSOR the demo's pause
# finds none, and its output must end there, with status 0 all the same.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" args "${ARGS}")
string(REPLACE "|" ";" emulator "${EMULATOR}")
get_filename_component(exe_dir "${EXE}" DIRECTORY)
get_filename_component(exe_name "${EXE}" NAME)
set(command ${emulator} ${EXE} ${args})
if(WINDOWS AND NO_COMMAND_PROCESSOR)
  # The demo started by cmd with COMSPEC naming no program, so that its
  # pause finds no command processor.
  set(command ${emulator} cmd /c "set COMSPEC=C:\\nowhere\\cmd.exe&& ${exe_name}")
endif()
execute_process(
  COMMAND ${command}
  WORKING_DIRECTORY ${exe_dir}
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
  # With no command processor, nothing at all.
  set(pause_prompt "^Press any key to continue( \\. \\. \\. \n|\\.\\.\\. )$")
  if(NO_COMMAND_PROCESSOR)
    set(pause_prompt "^$")
  endif()
  if(NOT tail MATCHES "${pause_prompt}")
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
