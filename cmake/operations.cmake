# The operations of the library: the header declares them, and
# abi/operations.txt gives each the version that brought it. The two must
# name the same operations. The manual page's links, the symbols test and the
# Debian symbols file take the names from here.
#
#   include(operations.cmake)   sets STUDENT_DEQUE_OPERATIONS (the header's
#                               order) and, for each, STUDENT_DEQUE_SINCE_<name>
set(student_deque_header ${CMAKE_CURRENT_LIST_DIR}/../src/student_deque.h)
set(student_deque_list ${CMAKE_CURRENT_LIST_DIR}/../abi/operations.txt)
file(STRINGS ${student_deque_header} student_deque_declarations REGEX "^STUDENT_DEQUE_API .*\\(")
set(STUDENT_DEQUE_OPERATIONS "")
foreach(declaration IN LISTS student_deque_declarations)
  string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)\\(" student_deque_found "${declaration}")
  list(APPEND STUDENT_DEQUE_OPERATIONS ${CMAKE_MATCH_1})
endforeach()

file(STRINGS ${student_deque_list} student_deque_entries REGEX "^[^#]")
set(student_deque_listed "")
foreach(entry IN LISTS student_deque_entries)
  if(NOT entry MATCHES "^([A-Za-z_][A-Za-z0-9_]*) +([0-9]+\\.[0-9]+\\.[0-9]+)$")
    message(FATAL_ERROR "abi/operations.txt: not '<operation> <version>': '${entry}'")
  endif()
  list(APPEND student_deque_listed ${CMAKE_MATCH_1})
  set(STUDENT_DEQUE_SINCE_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()

set(student_deque_declared ${STUDENT_DEQUE_OPERATIONS})
list(SORT student_deque_declared)
list(SORT student_deque_listed)
if(NOT student_deque_declared STREQUAL student_deque_listed)
  message(FATAL_ERROR "src/student_deque.h and abi/operations.txt name different operations:\n"
                      "  header: ${student_deque_declared}\n  list:   ${student_deque_listed}")
endif()
if(STUDENT_DEQUE_OPERATIONS STREQUAL "")
  message(FATAL_ERROR "src/student_deque.h declares no operation")
endif()
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${student_deque_list})
endif()
