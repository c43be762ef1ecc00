# Makes the locale LOCALE (as pt_BR.UTF-8) under DIR with localedef, in the
# byte order ENDIAN (BIG_ENDIAN or LITTLE_ENDIAN) of the programs that will
# read it, for LOCPATH=DIR.
#
#   cmake -DLOCALEDEF=localedef -DLOCALE=pt_BR.UTF-8 -DDIR=... -DENDIAN=... -P make_locale.cmake
cmake_minimum_required(VERSION 3.25)
string(REGEX REPLACE "[.].*" "" name "${LOCALE}")
string(REGEX REPLACE ".*[.]" "" charmap "${LOCALE}")
set(order --little-endian)
if(ENDIAN STREQUAL "BIG_ENDIAN")
  set(order --big-endian)
endif()
file(REMOVE_RECURSE ${DIR}/${LOCALE})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${LOCALEDEF} ${order} -i ${name} -f ${charmap} ${DIR}/${LOCALE} RESULT_VARIABLE status
                OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR NOT EXISTS ${DIR}/${LOCALE}/LC_MESSAGES)
  message(FATAL_ERROR "localedef could not make ${LOCALE} (status ${status}):\n${said}")
endif()
