# The names of the twelve operations, as the header declares them: the
# header is the one list, and the manual page's links and the symbols test
# take the names from it.
#
#   include(operations.cmake)   sets STUDENT_DEQUE_OPERATIONS
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../src/student_deque.h student_deque_declarations
     REGEX "^STUDENT_DEQUE_API .*\\(")
set(STUDENT_DEQUE_OPERATIONS "")
foreach(declaration IN LISTS student_deque_declarations)
  string(REGEX MATCH "([A-Za-z_]+)\\(" student_deque_found "${declaration}")
  list(APPEND STUDENT_DEQUE_OPERATIONS ${CMAKE_MATCH_1})
endforeach()
list(LENGTH STUDENT_DEQUE_OPERATIONS student_deque_count)
if(NOT student_deque_count EQUAL 12)
  message(FATAL_ERROR "the header declares ${student_deque_count} operations, not twelve: "
                      "${STUDENT_DEQUE_OPERATIONS}")
endif()
