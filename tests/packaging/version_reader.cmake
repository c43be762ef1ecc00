# The version reader takes each part of the header's version whole, however
# many digits it has, and marks a snapshot's: a header of another version,
# beside a copy of the reader, gives that version.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P version_reader.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${SOURCE_DIR}/cmake/version.cmake DESTINATION ${WORK_DIR}/cmake)
foreach(version 1.10.0 12.3.45 0.0.100 2.0.1+snapshot)
  string(REGEX REPLACE "[+]snapshot$" "" numbers ${version})
  set(snapshot 0)
  if(NOT numbers STREQUAL version)
    set(snapshot 1)
  endif()
  string(REPLACE "." ";" parts ${numbers})
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 patch)
  file(WRITE ${WORK_DIR}/src/student_deque.h
       "#define STUDENT_DEQUE_VERSION_MAJOR ${major}\n#define STUDENT_DEQUE_VERSION_MINOR ${minor}\n"
       "#define STUDENT_DEQUE_VERSION_PATCH ${patch}\n#define STUDENT_DEQUE_VERSION_SNAPSHOT ${snapshot}\n")
  include(${WORK_DIR}/cmake/version.cmake)
  if(NOT STUDENT_DEQUE_VERSION STREQUAL numbers OR NOT STUDENT_DEQUE_VERSION_TEXT STREQUAL version)
    message(FATAL_ERROR "a header of version ${version} reads as ${STUDENT_DEQUE_VERSION_TEXT}")
  endif()
endforeach()
message(STATUS "the version reader takes every part whole")
