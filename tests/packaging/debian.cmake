# The Debian packaging states some facts of the project again, in the forms
# Debian's tools read; each must agree with the project's own:
#   debian/changelog             its newest version is the header's
#   debian/*.symbols             the package and soname of the major version
#   debian/copyright             the licence text is LICENSE's
#
#   cmake -DSOURCE_DIR=... -P debian.cmake
cmake_minimum_required(VERSION 3.25)
set(debian ${SOURCE_DIR}/debian)
include(${SOURCE_DIR}/cmake/version.cmake)
set(MAJOR ${STUDENT_DEQUE_VERSION_MAJOR})
set(version ${STUDENT_DEQUE_VERSION})
set(errors "")

file(STRINGS ${debian}/changelog first LIMIT_COUNT 1)
if(NOT first MATCHES "^student-deque \\(([0-9.]+)-[0-9]+\\) ")
  string(APPEND errors "debian/changelog: the first line is not 'student-deque (VERSION-REVISION) ...': ${first}\n")
elseif(NOT CMAKE_MATCH_1 STREQUAL version)
  string(APPEND errors "debian/changelog gives version ${CMAKE_MATCH_1}; the header's is ${version}\n")
endif()

# The symbols file of the library package named after the major version;
# dpkg-gensymbols checks its symbols against the library's (debian/rules).
set(package libstudent-deque${MAJOR})
set(symbols_file ${debian}/${package}.symbols)
if(NOT EXISTS ${symbols_file})
  string(APPEND errors "no ${symbols_file} for the header's major version ${MAJOR}\n")
else()
  file(STRINGS ${symbols_file} first LIMIT_COUNT 1)
  if(NOT first STREQUAL "libstudent_deque.so.${MAJOR} ${package} #MINVER#")
    string(APPEND errors "${symbols_file} does not start 'libstudent_deque.so.${MAJOR} ${package} #MINVER#'\n")
  endif()
endif()

# The licence: LICENSE from its permission notice on, and the copyright
# file's text of it, one leading space off and "." for an empty line.
file(READ ${SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*\n(Permission is hereby granted)" "\\1" licence "${licence}")
file(READ ${debian}/copyright copyright)
string(REGEX MATCH "\nLicense: Expat\n( Permission is hereby granted[^\n]*\n( [^\n]*\n)*)" found "${copyright}")
string(REGEX REPLACE "(^|\n) \\.\n" "\\1\n" text "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n) " "\\1" text "${text}")
if(NOT text STREQUAL licence)
  string(APPEND errors "debian/copyright's licence text is not LICENSE's:\n${text}\n")
endif()

if(errors)
  message(FATAL_ERROR "${errors}")
endif()
message(STATUS "debian/: version ${version}, the symbols of ${package}, the licence of LICENSE")
