# The version, as the header states it: sets STUDENT_DEQUE_VERSION_MAJOR,
# _MINOR and _PATCH, and STUDENT_DEQUE_VERSION (all three, with dots). For
# the build before project(), and for the test scripts.
set(student_deque_header ${CMAKE_CURRENT_LIST_DIR}/../src/student_deque.h)
file(STRINGS ${student_deque_header} student_deque_version_lines
     REGEX "^#define STUDENT_DEQUE_VERSION_(MAJOR|MINOR|PATCH) [0-9]+$")
foreach(part MAJOR MINOR PATCH)
  string(REGEX MATCH "VERSION_${part} ([0-9]+)" student_deque_found "${student_deque_version_lines}")
  if(NOT student_deque_found)
    message(FATAL_ERROR "src/student_deque.h defines no STUDENT_DEQUE_VERSION_${part}")
  endif()
  set(STUDENT_DEQUE_VERSION_${part} ${CMAKE_MATCH_1})
endforeach()
set(STUDENT_DEQUE_VERSION
    ${STUDENT_DEQUE_VERSION_MAJOR}.${STUDENT_DEQUE_VERSION_MINOR}.${STUDENT_DEQUE_VERSION_PATCH})
