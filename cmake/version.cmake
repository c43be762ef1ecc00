# The version, as the header states it: sets STUDENT_DEQUE_VERSION_MAJOR,
# _MINOR, _PATCH and _SNAPSHOT, STUDENT_DEQUE_VERSION (the three numbers,
# with dots, as CMake's version) and STUDENT_DEQUE_VERSION_TEXT, which is
# that for a release and that with +snapshot after it between releases, as
# the version is shown to users and tools. For the build before project(),
# and for the test scripts.
set(student_deque_header ${CMAKE_CURRENT_LIST_DIR}/../src/student_deque.h)
file(STRINGS ${student_deque_header} student_deque_version_lines
     REGEX "^#define STUDENT_DEQUE_VERSION_(MAJOR|MINOR|PATCH|SNAPSHOT) [0-9]+$")
foreach(part MAJOR MINOR PATCH SNAPSHOT)
  string(REGEX MATCH "VERSION_${part} ([0-9]+)" student_deque_found "${student_deque_version_lines}")
  if(NOT student_deque_found)
    message(FATAL_ERROR "src/student_deque.h defines no STUDENT_DEQUE_VERSION_${part}")
  endif()
  set(STUDENT_DEQUE_VERSION_${part} ${CMAKE_MATCH_1})
endforeach()
set(STUDENT_DEQUE_VERSION
    ${STUDENT_DEQUE_VERSION_MAJOR}.${STUDENT_DEQUE_VERSION_MINOR}.${STUDENT_DEQUE_VERSION_PATCH})
set(STUDENT_DEQUE_VERSION_TEXT ${STUDENT_DEQUE_VERSION})
if(STUDENT_DEQUE_VERSION_SNAPSHOT)
  string(APPEND STUDENT_DEQUE_VERSION_TEXT "+snapshot")
endif()
