# The operations of the library, as the header declares them. The manual
# page's links and the symbols test take the names from here; the Debian
# symbols file gives each the version that brought it, and dpkg-gensymbols
# fails the package build while the two differ.
#
#   include(operations.cmake)   sets STUDENT_DEQUE_OPERATIONS, in the header's order
set(student_deque_header ${CMAKE_CURRENT_LIST_DIR}/../src/student_deque.h)
file(STRINGS ${student_deque_header} student_deque_declarations REGEX "^STUDENT_DEQUE_API .*\\(")
set(STUDENT_DEQUE_OPERATIONS "")
foreach(declaration IN LISTS student_deque_declarations)
  string(REGEX MATCH "([A-Za-z_][A-Za-z0-9_]*)\\(" student_deque_found "${declaration}")
  list(APPEND STUDENT_DEQUE_OPERATIONS ${CMAKE_MATCH_1})
endforeach()
if(STUDENT_DEQUE_OPERATIONS STREQUAL "")
  message(FATAL_ERROR "src/student_deque.h declares no operation")
endif()
