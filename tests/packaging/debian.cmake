# The Debian packaging states some facts of the project again, in the forms
# Debian's tools read; each must agree with the project's own (the version
# debian/changelog gives is checked with every other, by docs_facts):
#   debian/changelog             one entry, for the first upload
#   debian/*.symbols             the package and soname of the major version,
#                                a line for each of the header's operations,
#                                the last release's with a version no later
#                                than the header's, any other with the next
#                                release's
#   debian/copyright             the licence text is LICENSE's
#
#   cmake -DSOURCE_DIR=... -P debian.cmake
cmake_minimum_required(VERSION 3.25)
set(debian ${SOURCE_DIR}/debian)
include(${SOURCE_DIR}/cmake/version.cmake)
set(MAJOR ${STUDENT_DEQUE_VERSION_MAJOR})
set(version ${STUDENT_DEQUE_VERSION})
set(errors "")

file(STRINGS ${debian}/changelog headings REGEX "^[a-z]")
list(LENGTH headings entries)
if(NOT entries EQUAL 1)
  string(APPEND errors "debian/changelog has ${entries} entries; until the first upload it has one\n")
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
  # Each symbol's version is the release it came in. The last release's
  # operations are those its ABI recording exports (abi/ is recorded anew
  # at each release): each keeps a version of this major one no later than
  # the header's. Any other came after it, in the next release: the next
  # minor one while main is a snapshot, so that a program that calls it
  # asks for a library that has it.
  set(latest ${version})
  if(STUDENT_DEQUE_VERSION_SNAPSHOT)
    math(EXPR next "${STUDENT_DEQUE_VERSION_MINOR} + 1")
    set(latest ${MAJOR}.${next}.0)
  endif()
  set(recording ${SOURCE_DIR}/abi/libstudent_deque.so.${MAJOR}.abi)
  set(released "")
  if(EXISTS ${recording})
    file(STRINGS ${recording} recorded REGEX "<elf-symbol name='")
    foreach(line IN LISTS recorded)
      string(REGEX MATCH "<elf-symbol name='([^']+)'" found "${line}")
      list(APPEND released ${CMAKE_MATCH_1})
    endforeach()
  endif()
  file(STRINGS ${symbols_file} lines REGEX "^ ")
  # A line for each operation the header declares, and for nothing else.
  include(${SOURCE_DIR}/cmake/operations.cmake)
  set(listed "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^ ([A-Za-z_][A-Za-z0-9_]*)@" found "${line}")
    list(APPEND listed ${CMAKE_MATCH_1})
  endforeach()
  foreach(operation IN LISTS STUDENT_DEQUE_OPERATIONS)
    if(NOT operation IN_LIST listed)
      string(APPEND errors "debian/${package}.symbols has no line for ${operation}, which src/student_deque.h "
                           "declares\n")
    endif()
  endforeach()
  foreach(symbol IN LISTS listed)
    if(NOT symbol IN_LIST STUDENT_DEQUE_OPERATIONS)
      string(APPEND errors "debian/${package}.symbols names ${symbol}, which src/student_deque.h does not declare\n")
    endif()
  endforeach()
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^ ([A-Za-z_][A-Za-z0-9_]*)@" found "${line}")
    set(symbol ${CMAKE_MATCH_1})
    string(REGEX MATCH "[^ ]+$" since "${line}")
    if(symbol IN_LIST released)
      if(NOT since MATCHES "^${MAJOR}\\.[0-9]+\\.[0-9]+$" OR since VERSION_GREATER version)
        string(APPEND errors "debian/${package}.symbols gives [${line}]: ${symbol} came in a release no later "
                             "than ${version}, whose ABI recording exports it, and keeps that release's version\n")
      endif()
    elseif(NOT since STREQUAL latest)
      string(APPEND errors "debian/${package}.symbols gives [${line}]: ${symbol} is not in the last release "
                           "(${recording}), so it comes in the next one, ${latest}\n")
    endif()
  endforeach()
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
