# The learner's program's messages, as xgettext finds them in its sources
# (each marked by traduz), written to POT; with CATALOGUES, msgcmp then
# checks that each catalogue translates every one of them, fuzzy or
# missing ones failing.
#
# cmake -DXGETTEXT=xgettext -DSOURCE_DIR=dir -DPOT=file [-DMSGCMP=msgcmp -DCATALOGUES=a.po;b.po] -P messages.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(SOURCE_DIR ${SOURCE_DIR} ABSOLUTE)
get_filename_component(POT ${POT} ABSOLUTE)
file(GLOB sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/explore/*.cpp)
list(SORT sources)
# Bugs in the messages go to the authors, at the address AUTHORS gives.
file(STRINGS ${SOURCE_DIR}/AUTHORS authors REGEX "<[^>]+>")
string(REGEX REPLACE ".*<([^>]+)>.*" "\\1" address "${authors}")
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --keyword=traduz --from-code=UTF-8 --add-comments=TRANSLATORS
          --package-name=student_deque --msgid-bugs-address=${address} --no-location --sort-output
          --output=${POT} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE status COMMAND_ERROR_IS_FATAL ANY)
foreach(catalogue IN LISTS CATALOGUES)
  execute_process(COMMAND ${MSGCMP} ${catalogue} ${POT} RESULT_VARIABLE status ERROR_VARIABLE said)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${catalogue} does not translate every message of the program:\n${said}")
  endif()
  message(STATUS "${catalogue} translates every message of the program")
endforeach()
